#include "resources/embeddedmaps.h"

#include <QResource>

namespace {

QByteArrayView embeddedJpeg(const QString& path)
{
    const QResource resource(path);
    // Stored with rcc's compression off, so data() is the JPEG file itself.
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    return QByteArrayView(resource.data(), resource.size());
}

}  // namespace

QByteArrayView mapPictureJpeg(const QString& name)
{
    return embeddedJpeg(QStringLiteral(":/maps/%1.jpg").arg(name));
}

QByteArrayView mapPictureJpeg2x(const QString& name)
{
    return embeddedJpeg(QStringLiteral(":/maps/2x/%1.jpg").arg(name));
}
