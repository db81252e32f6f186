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

// A new image of the given size and format, uninitialised. Its pixels lie in memory the
// system may back with huge pages: touching megabytes of fresh small pages for the first
// time can cost more than decoding the picture itself.
QImage newPictureImage(QSize size, QImage::Format format);

// One JPEG map picture stored in the program. Construction reads only the header, for
// the size; the first call of image() decodes the whole picture at full size and keeps
// it, so later calls cost nothing.
class MapPicture {
public:
    // The bytes are not copied and must outlive the picture (embedded resources do).
    // Throws MapPictureError when the header cannot be read or the picture is neither
    // colour (three components) nor grey (one).
    MapPicture(const unsigned char* data, std::size_t size);

    QSize size() const { return size_; }

    // Format_RGB888 for a colour picture, Format_Grayscale8 for a grey one.
    // Throws MapPictureError when the data is damaged.
    const QImage& image();

private:
    const unsigned char* data_;
    std::size_t bytes_;
    QSize size_;
    bool grey_ = false;
    QImage image_;
};
