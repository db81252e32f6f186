/*
 * Holds the palette against a separately written table: each entry must be found by index, colour
 * and word, and near misses must find nothing. A miss by colour or word is a null pointer, so the
 * tests check for that before they read the entry.
 */
#include "model/palette.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An entry's position in the table is its palette index. Red is the low byte, as 0x0000FF for
// "Rot" shows.
struct Expected {
    TColor color;
    std::string word;  // Windows-1252 bytes
};

// Written out from the colours' RGB values, independently of the table under test.
const Expected expected[Palette::Count] = {
    {0x000000, "schwarz"}, {0x000080, "purpur"}, {0x008000, "gruen"}, {0x008080, "Ogruen"},
    {0x800000, "Navy"}, {0x800080, "Violett"}, {0x808000, "dBlau"}, {0xC0C0C0, "Grau"},
    {0x808080, "Antrazit"}, {0x0000FF, "Rot"}, {0x00FF00, "Hgr\xFCn"}, {0x00FFFF, "Gelb"},
    {0xFF0000, "Dublau"}, {0xFF00FF, "Pink"}, {0xFFFF00, "T\xFCrkis"}, {0xFFFFFF, "Wei\xDF"},
};

TEST(Palette, EveryEntryIsFoundByIndexColourAndWord)
{
    for (int i = 0; i < Palette::Count; ++i) {
        SCOPED_TRACE(i);
        const PaletteEntry& entry = Palette::byIndex(i);
        EXPECT_EQ(entry.index, i);
        EXPECT_EQ(entry.color, expected[i].color);
        EXPECT_EQ(entry.colorName, expected[i].word);

        const PaletteEntry* byColor = Palette::byColor(expected[i].color);
        ASSERT_NE(byColor, nullptr);
        EXPECT_EQ(byColor->index, i);
        const PaletteEntry* byWord = Palette::byWord(expected[i].word);
        ASSERT_NE(byWord, nullptr);
        EXPECT_EQ(byWord->index, i);
    }
}

TEST(Palette, WordLookupIsExact)
{
    using namespace std::string_literals;
    // The s suffix on "Rot\0" keeps the NUL; built from the plain literal, the string would end
    // before it and be "Rot", which is found.
    const std::string misses[] = {
        "",
        "Gruen",              // case
        "ROT",
        "rot",
        "Rot ",               // trailing blank
        " Rot",
        "Rot\r",
        "Ro",                 // prefix
        "Rot\0"s,             // length counts, even past a NUL
        "Anthrazit",
        "Weiss",
        "gr\xFCn",            // ü for ue
        "Hgr\xC3\xBCn",       // UTF-8
        "T\xC3\xBCrkis",
        "Wei\xC3\x9F",
        "Wei\xDF\xDF",
        "hgr\xFCn",
    };
    for (const std::string& word : misses)
        EXPECT_EQ(Palette::byWord(word), nullptr) << '"' << word << '"';
}

TEST(Palette, ColourLookupComparesAll32Bits)
{
    // With the top byte masked off, 0x01FFFFFF would match white and 0xFF000000 black. 0xC0C0C1 is
    // one off "Grau", so a nearest match fails too.
    for (TColor color : {0x01FFFFFFu, 0xFF000000u, 0xC0C0C1u, 0x000001u, 0x80000000u})
        EXPECT_EQ(Palette::byColor(color), nullptr) << std::hex << color;
}

}  // namespace
