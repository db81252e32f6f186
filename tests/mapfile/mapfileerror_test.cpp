/*
 * Checks the German messages of MapFileError and the conversion of Windows-1252 bytes to UTF-8.
 * Both tests run through a table of inputs with the exact text expected; the two subjects meet in
 * notAnInteger, whose message shows a Windows-1252 line as UTF-8.
 */
#include "mapfile/cp1252.h"
#include "mapfile/mapfileerror.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MapFileError, GermanTextsWithTheirPlaceholdersFilledIn)
{
    struct Case {
        MapFileError error;
        std::string text;
    };
    const Case cases[] = {
        {MapFileError::cannotOpen("/home/anna/Karte.txt"), "Datei /home/anna/Karte.txt kann nicht ge\u00F6ffnet werden"},
        {MapFileError::cannotCreate("Vorlage 1.txt"), "Datei Vorlage 1.txt kann nicht erstellt werden"},
        // Paths are put in as passed, already UTF-8 on this system.
        {MapFileError::cannotOpen("Fl\u00F6ha.txt"), "Datei Fl\u00F6ha.txt kann nicht ge\u00F6ffnet werden"},
        {MapFileError::writeFailed(), "Stream-Schreibfehler"},
        {MapFileError::notReplaced("C:\\Karten\\karte.txt", "C:\\Karten\\.zellora-1a2b3c4d", "C:\\Karten\\.zellora-5e6f7a8b"),
         "Datei C:\\Karten\\karte.txt kann nicht ersetzt werden: die neue Karte liegt in C:\\Karten\\.zellora-1a2b3c4d, "
         "die alte in C:\\Karten\\.zellora-5e6f7a8b"},
        {MapFileError::tooLarge(), "Text \u00FCberschreitet Memo-Kapazit\u00E4t"},
        {MapFileError::notAnInteger(""), "'' ist kein g\u00FCltiger Integerwert"},
        {MapFileError::notAnInteger("3 "), "'3 ' ist kein g\u00FCltiger Integerwert"},
        // The line is Windows-1252 and appears converted.
        {MapFileError::notAnInteger("Wei\xDF"), "'Wei\u00DF' ist kein g\u00FCltiger Integerwert"},
    };
    // what() gives a C string; as a std::string its characters are compared, not its address.
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.error.what()), c.text);
}

TEST(Cp1252, ConvertsEveryRangeToUtf8)
{
    struct Case {
        std::string bytes;
        std::string utf8;
    };
    // The rows take both sides of the limits: 7F stays one byte, 80 becomes three (E2 82 AC) and
    // FF two (C3 BF). In a new row, mind that a \x escape takes in each hex digit after it, so the
    // text that follows must not start with 0 to 9 or a to f.
    const Case cases[] = {
        {"", ""},
        {"Rot 3$", "Rot 3$"},
        {"\x7F", "\x7F"},
        {"\x80", "\u20AC"},
        {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},
        {"\x8A\x9F", "\u0160\u0178"},
        {"\x93\x94\x96", "\u201C\u201D\u2013"},
        {"\x99", "\u2122"},
        {"\xA0\xA9", "\u00A0\u00A9"},
        {"Hgr\xFCn T\xFCrkis Wei\xDF", "Hgr\u00FCn T\u00FCrkis Wei\u00DF"},
        {"\xFF", "\u00FF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cp1252ToUtf8(c.bytes), c.utf8) << c.utf8;
}

}  // namespace
