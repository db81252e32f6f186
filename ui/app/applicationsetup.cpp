/*
 * Sets the application-wide locale, translator, font, identity and accessibility, which windows
 * built later pick up.
 */
#include "ui/app/applicationsetup.h"

#include "desktop/programidentity.h"
#include "ui/widgets/accessibility.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void setUpApplication(QApplication& app)
{
    // Must come before the load below, where QLocale() yields this default.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The application owns the translator, which has to outlive this function to stay in use.
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);

#ifdef Q_OS_WIN
    // Where the system lacks it, Qt's own choice of sans face stands in.
    QFont font = QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif")) ? QFont(QStringLiteral("MS Sans Serif"))
                                                                            : QApplication::font();
#else
    QFont font(QStringLiteral("Liberation Sans"));
#endif
    // Pixels rather than points keep the size independent of the font DPI.
    font.setPixelSize(11);
    app.setFont(font);
    setProgramIdentity(app);
    installAccessibility();
}
