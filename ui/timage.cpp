#include "timage.h"

#include "mappictures.h"

#include <QPainter>

#include <cstring>
#include <vector>

namespace {

// Nearest neighbour: each target pixel takes the source pixel under its centre, so whole
// rows and columns are dropped or repeated and nothing is blended. rowOf(y) gives source
// row y in 32-bit pixels; it is asked only for the rows that are used.
template <typename RowOf>
QImage scaleNearest(QSize source, QSize size, RowOf rowOf)
{
    QImage target = newPictureImage(size, QImage::Format_RGB32);
    const qint64 sw = source.width();
    const qint64 sh = source.height();
    const qint64 tw = size.width();
    const qint64 th = size.height();
    std::vector<int> columns(size.width());
    for (qint64 x = 0; x < tw; ++x)
        columns[x] = int((2 * x + 1) * sw / (2 * tw));

    int previousRow = -1;
    for (qint64 y = 0; y < th; ++y) {
        const int sourceRow = int((2 * y + 1) * sh / (2 * th));
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(int(y)));
        if (sourceRow == previousRow) {
            std::memcpy(out, target.constScanLine(int(y) - 1), size_t(target.bytesPerLine()));
            continue;
        }
        previousRow = sourceRow;
        const QRgb* in = rowOf(sourceRow);
        if (sw == tw) {
            std::memcpy(out, in, size_t(tw) * sizeof(QRgb));
            continue;
        }
        for (int x = 0; x < size.width(); ++x)
            out[x] = in[columns[x]];
    }
    return target;
}

// The picture scaled into the screen's 32-bit format, which makes every later paint a
// plain copy. Colour goes through Qt's vectorised conversion one used row at a time, so
// no full-size temporary is made.
QImage screenCopy(const QImage& picture, QSize size)
{
    if (picture.format() == QImage::Format_Grayscale8) {
        std::vector<QRgb> row(size_t(picture.width()));
        return scaleNearest(picture.size(), size, [&](int y) {
            const uchar* in = picture.constScanLine(y);
            for (size_t x = 0; x < row.size(); ++x)
                row[x] = qRgb(in[x], in[x], in[x]);
            return row.data();
        });
    }
    QImage row;
    return scaleNearest(picture.size(), size, [&](int y) {
        row = QImage(picture.constScanLine(y), picture.width(), 1, QImage::Format_RGB888)
                  .convertToFormat(QImage::Format_RGB32);
        return reinterpret_cast<const QRgb*>(row.constBits());
    });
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

TImage::TImage(QString name, QRect box, PictureFit fit, bool autoSize, MapPicture picture)
    : name_(std::move(name)), box_(box), fit_(fit), picture_(std::move(picture))
{
    if (autoSize)
        box_.setSize(picture_.size());
}

const QImage& TImage::scaled()
{
    if (scaled_.isNull())
        scaled_ = screenCopy(picture_.image(), drawnRect().size());
    return scaled_;
}

void TImage::paint(QPainter& painter, const QRect& dirty)
{
    if (!visible_)
        return;
    const QRect drawn = drawnRect();
    const QRect area = drawn & box_ & dirty;
    if (area.isEmpty())
        return;
    painter.drawImage(area.topLeft(), scaled(), area.translated(-drawn.topLeft()));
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
    std::vector<std::unique_ptr<TImage>> images;
    for (const StoredLayout& layout : layouts) {
        const QString name = QString::fromLatin1(layout.name);
        const PictureFit fit{.stretch = true, .proportional = true, .center = layout.center};
        images.push_back(std::make_unique<TImage>(name, layout.box, fit, layout.autoSize,
                                                  embeddedPicture(name)));
    }
    return images;
}
