#include "resources/bundledfont.h"

#include <QFontDatabase>
#include <QStringList>

QString registerBundledFont()
{
    QString family;
    for (const char* file : {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf"}) {
        const QStringList families = QFontDatabase::applicationFontFamilies(
            QFontDatabase::addApplicationFont(QString::fromLatin1(file)));
        if (families.isEmpty())
            return QString();
        family = families.first();
    }
    return family;
}
