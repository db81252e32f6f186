#pragma once

#include <QByteArrayView>
#include <QString>

// The five map pictures travel inside the program as JPEG files stored
// uncompressed in Qt's resource system under ":/maps/<name>.jpg", and each
// drawn at twice the size under ":/maps/2x/<name>.jpg".
// Returns the raw JPEG bytes of the picture called name ("europa", "welt",
// "sachsen", "deutschland" or "floeha"), or an empty view for any other name.
QByteArrayView mapPictureJpeg(const QString& name);
// The same for the picture at twice the size.
QByteArrayView mapPictureJpeg2x(const QString& name);
