// The smoothed copy of a part of a picture, against a plain reference of the same rule:
// each target pixel the mean of the source pixels under it, weighted by the area of each
// that it covers, computed here exactly, straight from the decoded picture.

#include "resources/smoothcopy.h"
#include "tests/resources/testjpeg.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

int channelsOf(const QImage& image)
{
    return image.format() == QImage::Format_Grayscale8 ? 1 : 3;
}

// Target pixel (x, y) of the picture scaled to `drawn`, one channel. Lengths are counted
// in 1/drawn of a source pixel, so that they are whole numbers and a mean that ends in
// one half is exactly that.
double reference(const QImage& source, QSize drawn, int x, int y, int channel)
{
    const qint64 sw = source.width(), sh = source.height(), dw = drawn.width(), dh = drawn.height();
    const qint64 left = x * sw, right = left + sw, top = y * sh, bottom = top + sh;
    const int channels = channelsOf(source);
    qint64 sum = 0;
    for (qint64 row = top / dh; row * dh < bottom; ++row) {
        const qint64 height = std::min(bottom, (row + 1) * dh) - std::max(top, row * dh);
        for (qint64 column = left / dw; column * dw < right; ++column) {
            const qint64 width = std::min(right, (column + 1) * dw) - std::max(left, column * dw);
            sum += width * height * source.constScanLine(int(row))[column * channels + channel];
        }
    }
    return double(sum) / double(sw * sh);
}

MapPicture pictureOf(const QByteArray& jpeg)
{
    return MapPicture(reinterpret_cast<const uchar*>(jpeg.constData()), size_t(jpeg.size()));
}

struct Difference {
    int largest = 0;  // in whole steps, after rounding the reference
    double offShare = 0;  // of the values not equal to the rounded reference
};

Difference differenceOver(const QImage& copy, const QImage& source, QSize drawn, QRect part)
{
    Difference d;
    const int channels = channelsOf(source);
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            for (int c = 0; c < channels; ++c) {
                const double expected = reference(source, drawn, part.left() + x, part.top() + y, c);
                const int got = copy.constScanLine(y)[x * channels + c];
                const int off = std::abs(got - int(std::lround(expected)));
                d.largest = std::max(d.largest, off);
                d.offShare += off > 0;
            }
    d.offShare /= double(part.width()) * part.height() * channels;
    return d;
}

TEST(SmoothCopy, EachPixelIsTheMeanOfWhatItCovers)
{
    const struct {
        const char* name;
        QSize source;
        bool grey;
        QSize drawn;
        QRect part;
    } cases[] = {
        {"same size", {40, 30}, false, {40, 30}, {0, 0, 40, 30}},
        {"reduced by 1.3 (Germany at 200 %)", {52, 39}, false, {40, 30}, {3, 2, 30, 25}},
        {"reduced by 1.6, grey (Flöha at 200 %)", {64, 48}, true, {40, 30}, {0, 0, 40, 30}},
        {"reduced by 3.5, many pixels under one", {70, 35}, false, {20, 10}, {0, 0, 20, 10}},
        {"enlarged by 1.5", {20, 16}, false, {30, 24}, {5, 4, 20, 16}},
        {"enlarged by 2.25, grey", {16, 12}, true, {36, 27}, {0, 0, 36, 27}},
        {"enlarged by 2", {16, 12}, false, {32, 24}, {3, 1, 28, 22}},
        {"part at the far corner", {52, 39}, false, {40, 30}, {25, 18, 15, 12}},
        {"one pixel", {52, 39}, true, {40, 30}, {39, 29, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray jpeg = encodeJpeg(standInMap(c.source, c.grey, 7));
        const MapPicture picture = pictureOf(jpeg);
        const QImage copy = smoothCopy(picture, c.drawn, c.part);
        ASSERT_EQ(copy.format(), c.grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
        ASSERT_EQ(copy.size(), c.part.size());
        const Difference difference = differenceOver(copy, decodeWhole(picture), c.drawn, c.part);
        // Off by one at most, and only where the program's float shares, not exact like the
        // reference's, tip a mean that lies near a half to the other side.
        EXPECT_LE(difference.largest, 1);
        EXPECT_LT(difference.offShare, 0.01);
    }
}

// At its own size the copy is the decoded picture itself, to the byte.
TEST(SmoothCopy, AtTheOwnSizeCopiesThePixels)
{
    for (const bool grey : {false, true}) {
        SCOPED_TRACE(grey ? "grey" : "colour");
        const QByteArray jpeg = encodeJpeg(standInMap({48, 40}, grey, 3));
        const MapPicture picture = pictureOf(jpeg);
        const QRect part(7, 5, 33, 30);
        EXPECT_EQ(smoothCopy(picture, picture.size(), part), decodeWhole(picture).copy(part));
    }
}

// An empty part, also of an empty drawn size, is an empty copy: nothing to decode, so
// not even damaged data fails it.
TEST(SmoothCopy, AnEmptyPartIsANullImage)
{
    const QByteArray whole = encodeJpeg(standInMap({64, 256}, false, 5));
    const QByteArray cut = whole.left(whole.size() / 2);
    const struct {
        QSize drawn;
        QRect part;
    } cases[] = {{{32, 128}, {0, 100, 0, 28}}, {{32, 128}, {4, 100, 28, 0}}, {{32, 128}, {}}, {{0, 0}, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.part.x() << "," << c.part.y() << " " << c.part.width() << "x"
                                        << c.part.height() << " of " << c.drawn.width() << "x" << c.drawn.height());
        QImage copy;
        EXPECT_NO_THROW(copy = smoothCopy(pictureOf(cut), c.drawn, c.part));
        EXPECT_TRUE(copy.isNull());
    }
}

// Decoding stops after the last line the part needs: a picture damaged further down
// gives its top part, and damage inside the part is reported.
TEST(SmoothCopy, DecodesOnlyDownToThePart)
{
    const QByteArray whole = encodeJpeg(standInMap({64, 256}, false, 5));
    const QByteArray cut = whole.left(whole.size() / 2);
    const QRect top(0, 0, 32, 16);
    const QImage expected = smoothCopy(pictureOf(whole), {32, 128}, top);
    EXPECT_EQ(smoothCopy(pictureOf(cut), {32, 128}, top), expected);
    EXPECT_THROW(smoothCopy(pictureOf(cut), {32, 128}, QRect(0, 100, 32, 28)), MapPictureError);
}

}  // namespace
