#include "tests/resources/testjpeg.h"
#include "ui/widgets/mapscale.h"
#include "ui/widgets/timage.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const QRgb untouched = qRgb(255, 0, 255);
constexpr PictureFit storedFitCentered{.stretch = true, .proportional = true, .center = true};

// A grey 32 x 16 picture of flat 8 x 8 blocks, which JPEG keeps unchanged, so every
// drawn pixel can be traced to the source pixel it came from.
class TImagePainting : public testing::Test {
protected:
    TImagePainting()
    {
        QImage blocks(32, 16, QImage::Format_Grayscale8);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x)
                blocks.scanLine(y)[x] = uchar(20 + ((y / 8) * 4 + x / 8) * 25);
        jpeg_ = encodeJpeg(blocks, {.quality = 100});
    }

    MapPicture picture() const
    {
        return MapPicture(reinterpret_cast<const uchar*>(jpeg_.constData()), size_t(jpeg_.size()));
    }

    static QImage paintInto(TImage& image, QSize area, const QRect& dirty)
    {
        QImage target(area, QImage::Format_RGB32);
        target.fill(untouched);
        image.prepare();
        QPainter painter(&target);
        image.paint(painter, dirty);
        return target;
    }

    QByteArray jpeg_;
};

// Doubled in both directions: every source pixel becomes a 2 x 2 square of exactly its
// value, with nothing blended at the block edges, and nothing outside the drawn rectangle.
TEST_F(TImagePainting, RepeatsWholeRowsAndColumnsInsideTheDrawnRectOnly)
{
    TImage image(QStringLiteral("test"), QRect(5, 7, 64, 64), storedFitCentered, false, picture());
    image.setVisible(true);
    const QRect drawn = image.drawnRect();
    ASSERT_EQ(drawn, QRect(5, 23, 64, 32));

    const QImage target = paintInto(image, {80, 100}, QRect(0, 0, 80, 100));
    const QImage& source = decodeWhole(picture());
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            const QRgb expected = drawn.contains(x, y)
                                      ? source.pixel((x - drawn.left()) / 2, (y - drawn.top()) / 2)
                                      : untouched;
            ASSERT_EQ(target.pixel(x, y), expected) << x << "," << y;
        }
    }
}

// Halved: of each pair of rows and columns one is dropped; what remains are whole
// source pixels of the right block.
TEST_F(TImagePainting, DropsWholeRowsAndColumnsWhenReducing)
{
    TImage image(QStringLiteral("test"), QRect(0, 0, 16, 16), storedFitCentered, false, picture());
    image.setVisible(true);
    ASSERT_EQ(image.drawnRect(), QRect(0, 4, 16, 8));

    const QImage target = paintInto(image, {16, 16}, QRect(0, 0, 16, 16));
    const QImage& source = decodeWhole(picture());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(target.pixel(x, y + 4), source.pixel((x / 4) * 8 + 4, (y / 4) * 8 + 4)) << x << "," << y;
    EXPECT_EQ(target.pixel(0, 3), untouched);
    EXPECT_EQ(target.pixel(0, 12), untouched);
}

// A cell's repaint draws the same pixels as a full paint there, and nothing elsewhere.
TEST_F(TImagePainting, PaintsOnlyTheDirtyRect)
{
    TImage image(QStringLiteral("test"), QRect(5, 7, 64, 64), storedFitCentered, false, picture());
    image.setVisible(true);
    const QImage full = paintInto(image, {80, 100}, QRect(0, 0, 80, 100));
    const QRect cell(16, 16, 15, 15);  // reaches above the drawn rectangle's top at 23
    const QImage part = paintInto(image, {80, 100}, cell);
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            ASSERT_EQ(part.pixel(x, y), cell.contains(x, y) ? full.pixel(x, y) : untouched) << x << "," << y;
}

TEST_F(TImagePainting, ClipsToItsBox)
{
    // Neither stretched nor proportional: drawn at its own 32 x 16, wider than the box.
    TImage image(QStringLiteral("test"), QRect(2, 2, 16, 16), PictureFit{}, false, picture());
    image.setVisible(true);
    const QImage target = paintInto(image, {40, 20}, QRect(0, 0, 40, 20));
    EXPECT_EQ(target.pixel(17, 10), decodeWhole(picture()).pixel(15, 8));
    EXPECT_EQ(target.pixel(18, 10), untouched);
}

// Only the part inside the area is kept, and it is the same part of the same scaling:
// inside the area every pixel equals the unclipped picture's, outside nothing is drawn.
TEST_F(TImagePainting, AreaCutsThePictureWithoutMovingIt)
{
    const struct {
        const char* name;
        QRect box;
        PictureFit fit;
        QRect area;
    } cases[] = {
        {"reduced", QRect(-3, -2, 24, 24), storedFitCentered, QRect(4, 5, 9, 4)},
        {"enlarged", QRect(-7, -5, 64, 64), storedFitCentered, QRect(3, 16, 30, 25)},
        {"own size", QRect(-9, -1, 32, 16), PictureFit{}, QRect(0, 0, 15, 11)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TImage whole(QStringLiteral("test"), c.box, c.fit, false, picture());
        TImage cut(QStringLiteral("test"), c.box, c.fit, false, picture(), c.area);
        whole.setVisible(true);
        cut.setVisible(true);
        const QImage expected = paintInto(whole, {60, 60}, QRect(0, 0, 60, 60));
        const QImage got = paintInto(cut, {60, 60}, QRect(0, 0, 60, 60));
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                ASSERT_EQ(got.pixel(x, y), c.area.contains(x, y) ? expected.pixel(x, y) : untouched) << x << "," << y;
    }
}

// The picture is decoded once, for the first paint; later paints, also after it was
// hidden and shown again, draw from the kept copy alone.
TEST_F(TImagePainting, LaterPaintsNeedNoDecoding)
{
    TImage image(QStringLiteral("test"), QRect(0, 0, 16, 16), storedFitCentered, false, picture());
    image.setVisible(true);
    const QImage first = paintInto(image, {16, 16}, QRect(0, 0, 16, 16));
    jpeg_.fill('\0');  // the bytes the picture reads from: nothing could be decoded now
    image.setVisible(false);
    image.setVisible(true);
    EXPECT_EQ(paintInto(image, {16, 16}, QRect(0, 0, 16, 16)), first);
    EXPECT_EQ(paintInto(image, {16, 16}, QRect(3, 5, 7, 2)).pixel(4, 6), first.pixel(4, 6));
}

// A picture whose data turns out damaged only when decoded: preparing it reports the
// error, and the paints that follow draw nothing and throw nothing, as they run inside
// the map area's paint.
TEST_F(TImagePainting, ADamagedPictureFailsToPrepareAndThenDrawsNothing)
{
    const QByteArray whole = encodeJpeg(standInMap({64, 64}, false, 2));
    const QByteArray cut = whole.left(whole.size() / 2);
    TImage image(QStringLiteral("test"), QRect(0, 0, 64, 64), storedFitCentered, false,
                 MapPicture(reinterpret_cast<const uchar*>(cut.constData()), size_t(cut.size())));
    image.setVisible(true);
    EXPECT_THROW(image.prepare(), MapPictureError);

    QImage target(64, 64, QImage::Format_RGB32);
    target.fill(untouched);
    QPainter painter(&target);
    image.paint(painter, QRect(0, 0, 64, 64));
    painter.end();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(target.pixel(x, y), untouched) << x << "," << y;
    // Nothing was kept of the failed attempt: the next one fails again.
    EXPECT_THROW(image.prepare(), MapPictureError);
}

TEST_F(TImagePainting, HiddenDrawsNothing)
{
    TImage image(QStringLiteral("test"), QRect(0, 0, 32, 16), storedFitCentered, false, picture());
    const QImage target = paintInto(image, {32, 16}, QRect(0, 0, 32, 16));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(target.pixel(x, y), untouched);
}

TEST(TImage, AutoSizeGivesTheBoxThePictureSize)
{
    const QByteArray jpeg = encodeJpeg(standInMap({30, 20}, false, 1));
    TImage image(QStringLiteral("test"), QRect(-4, 9, 100, 100), storedFitCentered, true,
                 MapPicture(reinterpret_cast<const uchar*>(jpeg.constData()), size_t(jpeg.size())));
    EXPECT_EQ(image.box(), QRect(-4, 9, 30, 20));
    EXPECT_EQ(image.drawnRect(), QRect(-4, 9, 30, 20));
}

// A window moved to a screen of another scale: the copy is made again for the new cells,
// the same to the pixel as one made for them from the start, not the old copy stretched.
TEST(TImage, ACopyForOtherCellsIsMadeAgainForThem)
{
    const struct {
        int before;
        int after;
    } cases[] = {{15, 22}, {15, 11}, {22, 15}, {22, 30}, {18, 20}};
    const QByteArray jpeg = encodeJpeg(standInMap({120, 90}, false, 7), {.quality = 95});
    const auto makeImage = [&] {
        TImage image(QStringLiteral("test"), QRect(3, 2, 120, 90), storedFitCentered, true,
                     MapPicture(reinterpret_cast<const uchar*>(jpeg.constData()), size_t(jpeg.size())));
        image.setVisible(true);
        return image;
    };
    const auto painted = [](const TImage& image, int cellPixels) {
        const QSize area = MapScale(qreal(cellPixels) / cellIndex::Size).toMapPixels(QRect(0, 0, 130, 100)).size();
        QImage target(area, QImage::Format_RGB32);
        target.fill(untouched);
        QPainter painter(&target);
        image.paint(painter, target.rect(), cellPixels);
        return target;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " then " << c.after);
        TImage moved = makeImage();
        moved.prepare(c.before);
        moved.prepare(c.after);
        TImage fresh = makeImage();
        fresh.prepare(c.after);
        EXPECT_TRUE(painted(moved, c.after) == painted(fresh, c.after));
    }
}

// Which picture a map is drawn from for cells of k device pixels: its own up to k = 15,
// the embedded one at twice the size from k = 16 on. The box, laid out as the world map's,
// holds a flat red stand-in of the world map's size, while the double-size picture it
// finds by its name is the real world map, dark lines on white: a copy made from the
// stand-in is red all over, one made from the double-size picture nowhere.
TEST(TImageSource, TheDoubleSizePictureAboveFifteenDevicePixelsPerCell)
{
    const struct {
        int cellPixels;
        bool doubleSize;
    } cases[] = {{13, false}, {14, false}, {15, false}, {16, true}, {18, true}, {20, true},
                 {22, true},  {29, true},  {30, true},  {31, true}, {45, true}};
    QImage flat(848, 465, QImage::Format_RGB888);
    flat.fill(QColor(200, 30, 30));
    const QByteArray standIn = encodeJpeg(flat, {.quality = 100});
    const QRect mapArea(0, 0, 753, 757);
    const QRect shown(0, 136, 753, 465);  // the world map's box within the map area

    for (const auto& c : cases) {
        SCOPED_TRACE(c.cellPixels);
        TImage image(QStringLiteral("welt"), QRect(-56, 136, 848, 465), storedFitCentered, true,
                     MapPicture(reinterpret_cast<const uchar*>(standIn.constData()), size_t(standIn.size())),
                     mapArea);
        image.setVisible(true);
        image.prepare(c.cellPixels);
        const MapScale scale(qreal(c.cellPixels) / cellIndex::Size);
        QImage target(scale.toMapPixels(mapArea).size(), QImage::Format_RGB32);
        target.fill(untouched);
        QPainter painter(&target);
        image.paint(painter, target.rect(), c.cellPixels);
        painter.end();

        const QRect shownPixels = scale.toMapPixels(shown);
        qint64 red = 0;
        for (int y = shownPixels.top(); y <= shownPixels.bottom(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(target.constScanLine(y));
            for (int x = shownPixels.left(); x <= shownPixels.right(); ++x)
                red += std::abs(qRed(line[x]) - 200) <= 8 && qGreen(line[x]) <= 45 && qBlue(line[x]) <= 45;
        }
        const double redShare = double(red) / (qint64(shownPixels.width()) * shownPixels.height());
        if (c.doubleSize)
            EXPECT_LT(redShare, 0.01) << "drawn from the picture at its own size";
        else
            EXPECT_GT(redShare, 0.99) << "drawn from the picture at twice the size";
    }
}

}  // namespace
