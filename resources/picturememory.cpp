/*
 * Works out line lengths and turns a filled pixel buffer into its final image: the pixels are
 * tested for colour, packed if there is none, then the memory is trimmed and handed over. The
 * buffer must be completely filled beforehand.
 */
#include "resources/picturememory.h"

qsizetype pictureBytesPerLine(int width, QImage::Format format)
{
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    // Rounded up to whole 32-bit words: 5 RGB888 pixels are 120 bits, so 16 bytes. Widening first
    // keeps the product out of int range limits.
    return ((qsizetype(width) * depth + 31) / 32) * 4;
}

namespace {

bool allGrey(const uchar* pixels, QSize size, qsizetype bytesPerLine)
{
    for (int y = 0; y < size.height(); ++y) {
        const uchar* pixel = pixels + y * bytesPerLine;
        // Stops at the width, since the padding behind it may hold anything.
        for (int x = 0; x < size.width(); ++x, pixel += 3)
            if (pixel[0] != pixel[1] || pixel[0] != pixel[2])
                return false;
    }
    return true;
}

}  // namespace

QImage keptPicture(PictureMemory& memory, QSize size, QImage::Format format)
{
    qsizetype bytesPerLine = pictureBytesPerLine(size.width(), format);
    if (format == QImage::Format_RGB888 && allGrey(memory.data(), size, bytesPerLine)) {
        // Each grey byte lies at or before the colour pixel it comes from, which was
        // read before: rows and pixels in order can share the memory.
        const qsizetype greyBytesPerLine = pictureBytesPerLine(size.width(), QImage::Format_Grayscale8);
        uchar* pixels = memory.data();
        for (int y = 0; y < size.height(); ++y) {
            const uchar* in = pixels + y * bytesPerLine;
            uchar* out = pixels + y * greyBytesPerLine;
            for (int x = 0; x < size.width(); ++x)
                out[x] = in[3 * x];
        }
        format = QImage::Format_Grayscale8;
        bytesPerLine = greyBytesPerLine;
    }
    // Must precede intoImage(), which leaves the memory object without its data.
    memory.shrink(std::size_t(bytesPerLine) * std::size_t(size.height()));
    return memory.intoImage(size, bytesPerLine, format);
}
