#pragma once

#include "resources/mappicture.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// JPEG pictures made at test time with libjpeg's compressor, so that no picture has to
// be checked in for the tests.

struct JpegOptions {
    bool subsample2x2 = false;  // otherwise every colour component at full resolution
    int restartRows = 0;        // restart marker every this many MCU rows; 0 for none
    int quality = 90;
};

// A Format_Grayscale8 image becomes a grey JPEG; anything else a three-component one.
QByteArray encodeJpeg(const QImage& image, const JpegOptions& options = {});

// Something like an outline map: white ground, a dark frame and dark wavy lines.
QImage standInMap(QSize size, bool grey, unsigned seed);

// The whole picture decoded by the program's own decoder, in memory of the image's own.
QImage decodeWhole(const MapPicture& picture);
