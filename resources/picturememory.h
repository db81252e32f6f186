#pragma once

#include <QImage>
#include <QSize>

#include <cstddef>

// Pixel memory for map pictures, taken from the system for itself. On Linux it is aligned
// so that the system may back it with huge pages: touching megabytes of fresh small pages
// for the first time can cost more than decoding the picture itself. Whatever is freed
// goes back to the system at once, so a picture that is dropped leaves no memory behind.
// One implementation per system: picturememory_posix.cpp, picturememory_win32.cpp.
class PictureMemory {
public:
    // Uninitialised; throws std::bad_alloc when the system has no memory to give.
    explicit PictureMemory(std::size_t bytes);
    PictureMemory(const PictureMemory&) = delete;
    PictureMemory& operator=(const PictureMemory&) = delete;
    ~PictureMemory();

    uchar* data() const { return data_; }
    // Gives back everything past the first bytes.
    void shrink(std::size_t bytes);
    // An image over the memory, which from then on belongs to the image.
    QImage intoImage(QSize size, qsizetype bytesPerLine, QImage::Format format);

private:
    uchar* data_;
    std::size_t length_;
};

// Bytes per line of an image of that width and format, as QImage lays it out.
qsizetype pictureBytesPerLine(int width, QImage::Format format);

// The picture of `size` pixels in `format` (Format_RGB888 or Format_Grayscale8) at the
// start of the memory, as the image that keeps it; the memory it does not need goes back
// to the system. A colour picture whose every pixel is grey, as the maps are, is rewritten
// in place as 8-bit grey: the same pixels in a third of the room.
QImage keptPicture(PictureMemory& memory, QSize size, QImage::Format format);
