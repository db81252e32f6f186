#include "resources/bundledfont.h"

#include "resources/systemfonts.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QResource>
#include <QStringList>

QString registerBundledFont()
{
    configureSystemFonts("Liberation Sans");
    QString family;
    for (const char* file : {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf"}) {
        // Handed to Qt where it lies in the program, stored uncompressed: read as a file it
        // would be copied whole onto the heap, and kept there.
        const QResource resource(QString::fromLatin1(file));
        if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
            return QString();
        const QStringList families = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size())));
        if (families.isEmpty())
            return QString();
        family = families.first();
    }
    return family;
}
