// What a kept picture holds: a colour picture all of whose pixels are grey becomes 8-bit
// grey in its own memory, with the same pixels; one coloured pixel keeps it in colour.

#include "resources/picturememory.h"

#include <QColor>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Odd widths: the lines of 24-bit and of 8-bit pictures are padded differently, so a
// rewrite that kept the colour layout would shift every line after the first.
QImage greyRamp(QSize size)
{
    QImage image(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int v = (x * 7 + y * 13) % 256;
            image.setPixelColor(x, y, QColor(v, v, v));
        }
    return image;
}

QImage kept(const QImage& picture)
{
    PictureMemory memory(std::size_t(picture.sizeInBytes()));
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(memory.data() + y * picture.bytesPerLine(), picture.constScanLine(y),
                    std::size_t(picture.bytesPerLine()));
    return keptPicture(memory, picture.size(), picture.format());
}

TEST(KeptPicture, AColourPictureOfGreyPixelsIsKeptInGreyWithTheSamePixels)
{
    for (const QSize size : {QSize(1, 1), QSize(5, 3), QSize(753, 7), QSize(1506, 4)}) {
        const QImage picture = greyRamp(size);
        const QImage grey = kept(picture);
        ASSERT_EQ(grey.format(), QImage::Format_Grayscale8) << size.width();
        EXPECT_EQ(grey.convertToFormat(QImage::Format_RGB32), picture.convertToFormat(QImage::Format_RGB32))
            << size.width();
    }
}

TEST(KeptPicture, OneColouredPixelKeepsTheColour)
{
    struct Case {
        QPoint at;
        QColor colour;
    };
    for (const Case& c : {Case{{0, 0}, QColor(12, 12, 13)}, Case{{4, 2}, QColor(200, 201, 200)},
                          Case{{2, 1}, QColor(0, 40, 40)}}) {
        QImage picture = greyRamp({5, 3});
        picture.setPixelColor(c.at, c.colour);
        const QImage colour = kept(picture);
        ASSERT_EQ(colour.format(), QImage::Format_RGB888) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(colour, picture);
    }
}

TEST(KeptPicture, AGreyPictureStaysAsItIs)
{
    QImage picture(7, 3, QImage::Format_Grayscale8);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            picture.scanLine(y)[x] = uchar(x * 30 + y);
    EXPECT_EQ(kept(picture), picture);
}

}  // namespace
