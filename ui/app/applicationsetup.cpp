#include "ui/app/applicationsetup.h"

#include "desktop/programidentity.h"
#include "resources/bundledfont.h"
#ifndef Q_OS_WIN
#include "ui/app/fusionstyle.h"
#endif
#include "ui/widgets/accessibility.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyle>
#include <QTranslator>

void setUpApplication(QApplication& app)
{
#ifdef Q_OS_WIN
    // The classic style on Windows 11 too: the layout's captions fit its controls, while
    // Qt 6.8's windows11 style leaves "Hoch eintragen "H"" two pixels too little room.
    QApplication::setStyle(QStringLiteral("windowsvista"));
#else
    // Where the desktop leaves Qt its own Fusion style, that style without what costs the
    // start and never shows (ui/app/fusionstyle.h).
    if (QApplication::style()->name() == QLatin1StringView("fusion"))
        QApplication::setStyle(new FusionStyle);
#endif
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* translator = new QTranslator(&app);
    // Named outright: finding the file for a locale first asks the locale for its languages
    // and their variants, code that the start would otherwise run for no other reason.
    if (translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);

    // Qt's own choice of sans face stands in only where the font database refused the
    // program's face.
    const QString family = registerBundledFont();
    QFont font = family.isEmpty() ? QApplication::font() : QFont(family);
    font.setPixelSize(11);
    // Hinted only vertically, so that the advances are the face's own at every scale and
    // on every platform's FreeType engine, whatever the desktop's hinting.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    app.setFont(font);
    setProgramIdentity(app);
    installAccessibility();
}
