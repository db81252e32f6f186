#pragma once

#include <QByteArrayView>
#include <QString>

// The five map pictures travel inside the program as JPEG files stored
// uncompressed in Qt's resource system under ":/maps/<name>.jpg".
// Returns the raw JPEG bytes of the picture called name ("europa", "welt",
// "sachsen", "deutschland" or "floeha"), or an empty view for any other name.
QByteArrayView mapPictureJpeg(const QString& name);

// The same picture at twice the size, ":/maps/2x/<name>.jpg", for screens with more
// device pixels per cell; an empty view for any other name.
QByteArrayView mapPictureJpeg2x(const QString& name);
