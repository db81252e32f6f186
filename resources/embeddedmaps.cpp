#include "resources/embeddedmaps.h"

#include <QResource>

QByteArrayView mapPictureJpeg(const QString& name)
{
    const QResource resource(QStringLiteral(":/maps/%1.jpg").arg(name));
    // Stored with rcc's compression off, so data() is the JPEG file itself.
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    return QByteArrayView(resource.data(), resource.size());
}
