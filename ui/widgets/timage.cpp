#include "ui/widgets/timage.h"

#include "resources/embeddedmaps.h"
#include "resources/smoothcopy.h"
#include "ui/widgets/cellgridview.h"
#include "ui/widgets/mapscale.h"

#include <QPainter>

#include <cstring>
#include <vector>

namespace {

// Nearest neighbour: each target pixel takes the source pixel under its centre, so whole
// rows and columns are dropped or repeated and nothing is blended. The picture (colour
// RGB888 or grey) is scaled to `drawn` and only its part `part` (in drawn coordinates) is
// written, in the source's format, to `out`. Rows and pixels are written in order, each
// read before it is written, and a target pixel never lies after its source pixel where
// the picture is not enlarged; so `out` may then be the source's own memory.
void scaleNearest(const QImage& source, QSize drawn, QRect part, uchar* out, qsizetype outBytesPerLine)
{
    const int bytesPerPixel = source.depth() / 8;
    const qint64 sw = source.width();
    const qint64 sh = source.height();
    std::vector<int> columns(size_t(part.width()));
    for (int x = 0; x < part.width(); ++x)
        columns[size_t(x)] = int((2 * qint64(part.left() + x) + 1) * sw / (2 * qint64(drawn.width()))) * bytesPerPixel;
    const uchar* pixels = source.constBits();
    for (int y = 0; y < part.height(); ++y) {
        const qint64 sourceRow = (2 * qint64(part.top() + y) + 1) * sh / (2 * qint64(drawn.height()));
        const uchar* in = pixels + sourceRow * source.bytesPerLine();
        uchar* row = out + y * outBytesPerLine;
        if (drawn.width() == sw) {
            std::memmove(row, in + columns[0], size_t(part.width() * bytesPerPixel));
        } else if (bytesPerPixel == 1) {
            for (int x = 0; x < part.width(); ++x)
                row[x] = in[columns[size_t(x)]];
        } else {
            for (int x = 0; x < part.width(); ++x) {
                const uchar* pixel = in + columns[size_t(x)];
                const uchar r = pixel[0], g = pixel[1], b = pixel[2];
                row[3 * x] = r;
                row[3 * x + 1] = g;
                row[3 * x + 2] = b;
            }
        }
    }
}

// The shown part of the picture, scaled, in the picture's own format or grey
// (keptPicture). The picture is decoded into memory that then holds the copy, and
// whatever the copy does not need goes back to the system: only the copy stays, and no
// fresh memory is touched for it.
QImage shownCopy(const MapPicture& picture, QSize drawn, QRect part)
{
    const QImage::Format format = picture.format();
    const qsizetype decodedBytesPerLine = pictureBytesPerLine(picture.size().width(), format);
    const qsizetype copyBytesPerLine = pictureBytesPerLine(part.width(), format);
    const std::size_t copyBytes = std::size_t(copyBytesPerLine) * std::size_t(part.height());
    PictureMemory memory(std::size_t(decodedBytesPerLine) * std::size_t(picture.size().height()));
    const QImage decoded = picture.decodeInto(memory.data());
    if (drawn.width() > picture.size().width() || drawn.height() > picture.size().height()) {
        // An enlarged picture needs more room than its source: the copy gets its own.
        PictureMemory copy(copyBytes);
        scaleNearest(decoded, drawn, part, copy.data(), copyBytesPerLine);
        return keptPicture(copy, part.size(), format);
    }
    scaleNearest(decoded, drawn, part, memory.data(), copyBytesPerLine);
    return keptPicture(memory, part.size(), format);
}

struct StoredLayout {
    const char* name;
    QRect box;
    bool autoSize;
    bool center;
};

MapPicture embeddedPicture(const QString& name)
{
    const QByteArrayView jpeg = mapPictureJpeg(name);
    if (jpeg.isEmpty())
        throw MapPictureError("Kartenbild fehlt oder ist gepackt: " + name.toStdString());
    return MapPicture(reinterpret_cast<const unsigned char*>(jpeg.data()), std::size_t(jpeg.size()));
}

}  // namespace

TImage::TImage(QString name, QRect box, PictureFit fit, bool autoSize, MapPicture picture, QRect area)
    : name_(std::move(name)), box_(box), fit_(fit), picture_(std::move(picture))
{
    if (autoSize)
        box_.setSize(picture_.size());
    shown_ = drawnRect() & box_;
    if (area.isValid())
        shown_ &= area;
}

void TImage::prepare(int cellPixels)
{
    if (shown_.isEmpty() || (!copy_.isNull() && copyCellPixels_ == cellPixels))
        return;
    const QRect drawn = drawnRect();
    if (cellPixels == cellIndex::Size) {
        copy_ = shownCopy(picture_, drawn.size(), shown_.translated(-drawn.topLeft()));
        copyRect_ = shown_;
    } else {
        const MapScale scale(qreal(cellPixels) / cellIndex::Size);
        const QRect drawnMap = scale.toMapPixels(drawn);
        const QRect shownMap = scale.toMapPixels(shown_);
        const QByteArrayView doubleSize = cellPixels > cellIndex::Size ? mapPictureJpeg2x(name_) : QByteArrayView();
        const MapPicture source = doubleSize.isEmpty() ? picture_
                                                       : MapPicture(reinterpret_cast<const uchar*>(doubleSize.data()),
                                                                    std::size_t(doubleSize.size()));
        copy_ = smoothCopy(source, drawnMap.size(), shownMap.translated(-drawnMap.topLeft()));
        copyRect_ = shownMap;
    }
    copyCellPixels_ = cellPixels;
}

void TImage::paint(QPainter& painter, const QRect& dirty, int cellPixels) const
{
    if (!visible_ || copy_.isNull())
        return;
    if (cellPixels == copyCellPixels_) {
        const QRect target = copyRect_ & dirty;
        if (!target.isEmpty())
            painter.drawImage(target.topLeft(), copy_, target.translated(-copyRect_.topLeft()));
        return;
    }
    const QRect target = MapScale(qreal(cellPixels) / cellIndex::Size).toMapPixels(shown_);
    painter.save();
    painter.setClipRect(dirty, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, copy_);
    painter.restore();
}

std::vector<std::unique_ptr<TImage>> makeMapImages()
{
    static const StoredLayout layouts[] = {
        {"europa", {0, 0, 753, 808}, true, false},
        {"welt", {-56, 136, 848, 465}, true, true},
        {"sachsen", {1, 0, 752, 761}, false, true},
        {"deutschland", {0, -155, 785, 948}, false, false},
        {"floeha", {-23, -44, 780, 861}, false, true},
    };
    // Nothing of a picture outside the map area is ever shown.
    const QRect mapArea(QPoint(0, 0), CellGridView::AreaSize);
    std::vector<std::unique_ptr<TImage>> images;
    for (const StoredLayout& layout : layouts) {
        const QString name = QString::fromLatin1(layout.name);
        const PictureFit fit{.stretch = true, .proportional = true, .center = layout.center};
        images.push_back(std::make_unique<TImage>(name, layout.box, fit, layout.autoSize,
                                                  embeddedPicture(name), mapArea));
    }
    return images;
}
