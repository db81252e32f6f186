// The application's font with only the program's faces visible (tests/ui/ownfaces.h): the
// program's own Liberation Sans in both styles, 11 pixels high, and the face's own
// advances on a desktop that hints fully.
#include "tests/ui/ownfaces.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>

#include <gtest/gtest.h>

namespace {

struct Style {
    const char* name;
    bool bold;
};

const Style styles[] = {{"Regular", false}, {"Bold", true}};

QFont applicationFont(const Style& style)
{
    QFont font = QApplication::font();
    font.setBold(style.bold);
    return font;
}

TEST(ApplicationFont, IsTheProgramsOwnFaceInBothStyles)
{
    for (const Style& style : styles) {
        SCOPED_TRACE(style.name);
        const QFont font = applicationFont(style);
        const QFontInfo face(font);
        EXPECT_EQ(face.family().toStdString(), "Liberation Sans");
        EXPECT_EQ(face.pixelSize(), 11);
        const QRawFont own(programFaceFile(QString::fromLatin1(style.name)), 11);
        ASSERT_TRUE(own.isValid());
        const QRawFont drawn = QRawFont::fromFont(font);
        EXPECT_EQ(drawn.styleName().toStdString(), style.name);
        // The font header holds the file's checksum and dates: a bold drawn from the
        // regular face has the regular one's.
        EXPECT_EQ(drawn.fontTable("head").toHex().toStdString(), own.fontTable("head").toHex().toStdString());
    }
}

TEST(ApplicationFont, KeepsTheFacesOwnAdvancesWhateverTheDesktopsHinting)
{
    const QString texts[] = {QStringLiteral("Hoch eintragen \"H\""), QStringLiteral("ziehend Zeichnen"),
                             QStringLiteral("Alles Löschen"), QStringLiteral("- Deutschland")};
    for (const Style& style : styles) {
        const QFont font = applicationFont(style);
        QFont unhinted = font;
        unhinted.setHintingPreference(QFont::PreferNoHinting);
        QFont fullyHinted = font;
        fullyHinted.setHintingPreference(QFont::PreferFullHinting);
        bool hintingMovesAdvances = false;
        for (const QString& text : texts) {
            SCOPED_TRACE(testing::Message() << style.name << " \"" << text.toStdString() << "\"");
            const qreal own = QFontMetricsF(unhinted).horizontalAdvance(text);
            EXPECT_DOUBLE_EQ(QFontMetricsF(font).horizontalAdvance(text), own);
            hintingMovesAdvances |= QFontMetricsF(fullyHinted).horizontalAdvance(text) != own;
        }
        // Else this desktop's hinting could not show the difference.
        EXPECT_TRUE(hintingMovesAdvances) << style.name;
    }
}

}  // namespace
