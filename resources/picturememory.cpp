/*
 * Rounds picture lines up to whole 32-bit words.
 */
#include "resources/picturememory.h"

qsizetype pictureBytesPerLine(int width, QImage::Format format)
{
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    // Five RGB888 pixels: 120 bits, padded to 16 bytes.
    return ((qsizetype(width) * depth + 31) / 32) * 4;
}
