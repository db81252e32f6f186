#pragma once

#include <QImage>
#include <QSize>

#include <cstddef>
#include <stdexcept>

// Embedded picture bytes that libjpeg cannot read. The pictures ship with the program, so
// this is a fault of the build, never of the user's input.
class MapPictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Pixel memory for map pictures, taken from the system for itself and aligned so that the
// system may back it with huge pages: touching megabytes of fresh small pages for the
// first time can cost more than decoding the picture itself. Whatever is freed goes back
// to the system at once, so a picture that is dropped leaves no memory behind.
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

// One JPEG map picture stored in the program. Construction reads only the header, for
// the size; decoding is left to whoever needs the pixels, and nothing of it is kept here.
class MapPicture {
public:
    // The bytes are not copied and must outlive the picture (embedded resources do).
    // Throws MapPictureError when the header cannot be read or the picture is neither
    // colour (three components) nor grey (one).
    MapPicture(const unsigned char* data, std::size_t size);

    QSize size() const { return size_; }
    // Format_RGB888 for a colour picture, Format_Grayscale8 for a grey one.
    QImage::Format format() const { return grey_ ? QImage::Format_Grayscale8 : QImage::Format_RGB888; }

    // The whole picture at full size, in format(), into pixels, which must hold
    // size().height() lines of pictureBytesPerLine(); the image does not own them.
    // Throws MapPictureError when the data is damaged.
    QImage decodeInto(uchar* pixels) const;
    // The same into memory of the image's own.
    QImage decode() const;

private:
    const unsigned char* data_;
    std::size_t bytes_;
    QSize size_;
    bool grey_ = false;
};
