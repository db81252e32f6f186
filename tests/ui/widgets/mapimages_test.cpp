/*
 * Checks the embedded map pictures against one table of expected geometry. The first test compares
 * the name, box, drawn rectangle and visibility of each freshly made image with its row. The
 * second paints each image alone onto a blank map area and reads the pixels back to see where it
 * landed. Both pair images and rows by index, so the table must keep the order of makeMapImages().
 */
#include "resources/embeddedmaps.h"
#include "tests/resources/testjpeg.h"
#include "ui/widgets/timage.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Marks a pixel as not painted; a picture pixel of exactly this colour would be counted as a gap.
const QRgb untouched = qRgb(255, 0, 255);

struct StoredMap {
    const char* name;
    QRect box;
    // May be smaller than the box: sachsen leaves 761 - 627 = 134 rows free, half of them above,
    // hence top 67.
    QRect drawn;
};

// The five embedded pictures in stored order with their stored boxes; the rows the map
// area shows of each are exactly its drawn rectangle within 753 x 757.
const StoredMap storedMaps[] = {
    {"europa", {0, 0, 753, 808}, {0, 0, 753, 808}},
    {"welt", {-56, 136, 848, 465}, {-56, 136, 848, 465}},
    {"sachsen", {1, 0, 752, 761}, {1, 67, 752, 627}},
    {"deutschland", {0, -155, 785, 948}, {0, -155, 769, 948}},
    {"floeha", {-23, -44, 780, 861}, {-23, 121, 780, 530}},
};

TEST(MapImages, HaveTheStoredLayoutAndStartHidden)
{
    const auto images = makeMapImages();
    // Stops the test on a mismatch, since the loop indexes the table by the number of images.
    ASSERT_EQ(images.size(), std::size(storedMaps));
    for (size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(storedMaps[i].name);
        EXPECT_EQ(images[i]->name(), QLatin1String(storedMaps[i].name));
        EXPECT_EQ(images[i]->box(), storedMaps[i].box);
        EXPECT_EQ(images[i]->drawnRect(), storedMaps[i].drawn);
        EXPECT_FALSE(images[i]->isVisible());
    }
}

TEST(MapImages, EachCoversExactlyItsDrawnPartOfTheMapArea)
{
    const QRect mapArea(0, 0, 753, 757);
    const auto images = makeMapImages();
    for (size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(storedMaps[i].name);
        TImage& image = *images[i];
        image.setVisible(true);
        image.prepare();
        QImage target(mapArea.size(), QImage::Format_RGB32);
        target.fill(untouched);
        QPainter painter(&target);
        image.paint(painter, mapArea);
        painter.end();

        const QRect covered = storedMaps[i].drawn & mapArea;
        // Counts both paint outside the rectangle and gaps inside it, and reports them as one
        // failure per map.
        int wrong = 0;
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x)
                wrong += (target.pixel(x, y) != untouched) != covered.contains(x, y);
        EXPECT_EQ(wrong, 0) << "pixels outside " << covered.top() << ".." << covered.bottom();

        // The corners of the drawn part come from the picture's matching corners when
        // the picture is not cut there.
        const QByteArrayView jpeg = mapPictureJpeg(image.name());
        const QImage source = decodeWhole(MapPicture(reinterpret_cast<const uchar*>(jpeg.data()), size_t(jpeg.size())));
        if (covered.topLeft() == storedMaps[i].drawn.topLeft()) {
            EXPECT_EQ(target.pixel(covered.topLeft()), source.pixel(0, 0));
        }
        // Only sachsen gets here, ending at (752, 693); the other four run past the right or
        // bottom edge.
        if (covered.bottomRight() == storedMaps[i].drawn.bottomRight()) {
            EXPECT_EQ(target.pixel(covered.bottomRight()), source.pixel(source.width() - 1, source.height() - 1));
        }
    }
}

}  // namespace
