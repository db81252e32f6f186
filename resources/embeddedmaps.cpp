#include "resources/embeddedmaps.h"

#include <QResource>

namespace {

QByteArrayView embeddedJpeg(QLatin1StringView folder, const QString& name)
{
    // A name is a plain file name: with a separator (Qt reads a backslash as one on
    // Windows) it could reach into the other set of pictures.
    if (name.contains(u'/') || name.contains(u'\\'))
        return {};
    const QResource resource(folder + name + QLatin1StringView(".jpg"));
    // Stored with rcc's compression off, so data() is the JPEG file itself.
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    return QByteArrayView(resource.data(), resource.size());
}

} // namespace

QByteArrayView mapPictureJpeg(const QString& name)
{
    return embeddedJpeg(QLatin1StringView(":/maps/"), name);
}

QByteArrayView mapPictureJpeg2x(const QString& name)
{
    return embeddedJpeg(QLatin1StringView(":/maps/2x/"), name);
}
