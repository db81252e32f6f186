#pragma once

#include "resources/picturememory.h"

#include <QImage>
#include <QSize>

#include <cstddef>
#include <memory>
#include <stdexcept>

// Embedded picture bytes that libjpeg cannot read. The pictures ship with the program, so
// this is a fault of the build, never of the user's input.
class MapPictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One JPEG map picture stored in the program. Construction reads only the header, for
// the size; decoding is left to whoever needs the pixels, and nothing of it is kept here.
class MapPicture {
public:
    // The bytes are not copied and must outlive the picture (embedded resources do).
    // Throws MapPictureError when the header up to the frame's size cannot be read or the
    // picture is neither colour (three components) nor grey (one); the rest of the header is
    // checked when the picture is decoded.
    MapPicture(const unsigned char* data, std::size_t size);

    QSize size() const { return size_; }
    // Format_RGB888 for a colour picture, Format_Grayscale8 for a grey one.
    QImage::Format format() const { return grey_ ? QImage::Format_Grayscale8 : QImage::Format_RGB888; }

    // The whole picture at full size, in format(), into pixels, which must hold
    // size().height() lines of pictureBytesPerLine(); the image does not own them.
    // Throws MapPictureError when the data is damaged.
    QImage decodeInto(uchar* pixels) const;

private:
    friend class MapPictureLines;

    const unsigned char* data_;
    std::size_t bytes_;
    QSize size_;
    bool grey_ = false;
};

// A picture decoded one line at a time from the top, for whoever needs only a few lines
// at once; it may stop before the last.
class MapPictureLines {
public:
    // The picture must outlive the lines. Throws MapPictureError as MapPicture does.
    explicit MapPictureLines(const MapPicture& picture);
    MapPictureLines(const MapPictureLines&) = delete;
    MapPictureLines& operator=(const MapPictureLines&) = delete;
    ~MapPictureLines();

    // The next line, size().width() pixels in the picture's format(), into line. Throws
    // MapPictureError when the data is damaged.
    void read(uchar* line);

private:
    struct Decoder;
    std::unique_ptr<Decoder> decoder_;
};
