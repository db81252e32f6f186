/*
 * Tests the step between a CellGrid and the lines of a drawing file in both directions.
 * BuildMapLines writes the region first and then one word for each of the 2500 cells, so cell i
 * stands at line index i + 1. LoadMapLines reads the same layout back, passes the region to a
 * callback and sets the cells. It checks the region line before it touches anything, and treats
 * missing or unknown words as cleared cells.
 */
#include "mapfile/mapfileerror.h"
#include "mapfile/maploader.h"
#include "model/tcolor.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// The low byte is red and the high byte blue, so 0x0000FF is red and 0xFF0000 blue.
constexpr TColor red = 0x0000FF;
constexpr TColor gray = 0x808080;

// Appends each text as a line of its own, Windows-1252 bytes included.
MapLines linesOf(const std::vector<std::string>& texts)
{
    MapLines lines;
    for (const std::string& t : texts)
        lines.append(t);
    return lines;
}

// Loads into a fresh grid, recording what SelectRegion was handed.
struct Loaded {
    CellGrid grid;
    std::vector<int> regions;

    explicit Loaded(const MapLines& lines)
    {
        // The callback records into regions, which is already constructed when the body runs.
        // Keeping a list also shows how often the callback was called.
        LoadMapLines(lines, grid, [this](int value) { regions.push_back(value); });
    }
};

TEST(BuildMapLines, EmptyDrawingIsRegionThenWhiteForEveryCell)
{
    const CellGrid grid;
    const MapLines lines = BuildMapLines(grid, -1);
    // One region line and 2500 cells. ASSERT ends the test here, because a wrong size would make
    // the loop below pointless.
    ASSERT_EQ(lines.size(), 2501u);
    EXPECT_EQ(lines[0], "-1");
    for (std::size_t i = 1; i < lines.size(); ++i)
        ASSERT_EQ(lines[i], "Wei\xDF") << i;
}

TEST(BuildMapLines, RegionIsWrittenInDecimal)
{
    const CellGrid grid;
    const std::pair<int, std::string> cases[] = {
        {-1, "-1"}, {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    };
    for (const auto& [region, line] : cases)
        EXPECT_EQ(BuildMapLines(grid, region)[0], line);
}

TEST(BuildMapLines, CellsInIndexOrderAsMarkOrColourWord)
{
    CellGrid grid;
    grid.PaintCell(1, red);
    grid.MarkCell(2, "H");
    grid.PaintCell(3, 0x00FF00);
    grid.MarkCell(49, "T");
    grid.PaintCell(49, gray);       // a mark over a colour is written as the mark
    grid.PaintCell(50, clWhite);    // opaque white is written like an empty cell
    grid.PaintCell(2499, 0xFFFF00);

    const MapLines lines = BuildMapLines(grid, 3);
    EXPECT_EQ(lines[0], "3");
    EXPECT_EQ(lines[1], "Wei\xDF");
    EXPECT_EQ(lines[2], "Rot");
    EXPECT_EQ(lines[3], "H");
    EXPECT_EQ(lines[4], "Hgr\xFCn");
    EXPECT_EQ(lines[50], "T");
    EXPECT_EQ(lines[51], "Wei\xDF");
    EXPECT_EQ(lines[2500], "T\xFCrkis");
}

TEST(BuildMapLines, EveryPaletteColourGetsItsWord)
{
    // The file's words as bytes, written out rather than taken from the palette.
    const std::pair<TColor, std::string> words[] = {
        {0x000000, "schwarz"}, {0x000080, "purpur"}, {0x008000, "gruen"}, {0x008080, "Ogruen"},
        {0x800000, "Navy"}, {0x800080, "Violett"}, {0x808000, "dBlau"}, {0xC0C0C0, "Grau"},
        {0x808080, "Antrazit"}, {0x0000FF, "Rot"}, {0x00FF00, "Hgr\xFCn"}, {0x00FFFF, "Gelb"},
        {0xFF0000, "Dublau"}, {0xFF00FF, "Pink"}, {0xFFFF00, "T\xFCrkis"}, {0xFFFFFF, "Wei\xDF"},
    };
    CellGrid grid;
    // Colour i goes into cell i, so its word is found in line i + 1.
    for (int i = 0; i < static_cast<int>(std::size(words)); ++i)
        grid.PaintCell(i, words[i].first);
    const MapLines lines = BuildMapLines(grid, 0);
    for (std::size_t i = 0; i < std::size(words); ++i)
        EXPECT_EQ(lines[i + 1], words[i].second) << i;
}

struct RegionCase {
    std::string line;
    int value;
};

// Test names show the input itself.
void PrintTo(const RegionCase& c, std::ostream* os)
{
    *os << testing::PrintToString(c.line);
}

class LoadRegion : public testing::TestWithParam<RegionCase> {};

// Every integer goes to SelectRegion as it stands; the selector decides what is out of range.
TEST_P(LoadRegion, HandsLineOneToSelectRegion)
{
    const Loaded loaded(linesOf({GetParam().line, "Rot"}));
    // Exactly one entry: the region is handed over once and unchanged, even 1000 or -5.
    EXPECT_EQ(loaded.regions, std::vector<int>{GetParam().value});
    // The word after the region line must still be read, whatever the region's value.
    EXPECT_EQ(loaded.grid.cell(0).Color, red);
}

INSTANTIATE_TEST_SUITE_P(LoadMapLines, LoadRegion, testing::Values(
    RegionCase{"3", 3}, RegionCase{"  3", 3}, RegionCase{"0x3", 3}, RegionCase{"5", 5}, RegionCase{"-1", -1},
    RegionCase{"7", 7}, RegionCase{"-5", -5}, RegionCase{"1000", 1000}, RegionCase{"$FFFFFFFF", -1},
    RegionCase{"-2147483648", INT32_MIN}
));

TEST(LoadMapLines, InvalidRegionLineFailsBeforeChangingAnything)
{
    // Messages are UTF-8; line 1 is Windows-1252 and shows converted.
    const std::pair<std::string, std::string> cases[] = {
        {"", "'' ist kein g\u00FCltiger Integerwert"},
        {"3 ", "'3 ' ist kein g\u00FCltiger Integerwert"},
        {"-$3", "'-$3' ist kein g\u00FCltiger Integerwert"},
        {"Wei\xDF", "'Wei\u00DF' ist kein g\u00FCltiger Integerwert"},
    };
    for (const auto& [first, message] : cases) {
        // A fresh grid for each text, so that one case cannot affect the next.
        CellGrid grid;
        std::vector<int> told;
        // Set before loading, so any cell changed on the way to the error would be recorded.
        grid.setListener([&](int i) { told.push_back(i); });
        bool selected = false;
        try {
            // The two words after the bad line are valid and would change cells 0 and 1 if loading
            // went on.
            LoadMapLines(linesOf({first, "Rot", "H"}), grid, [&](int) { selected = true; });
            // Unlike FAIL, this does not leave the test, so the remaining checks and texts still
            // run.
            ADD_FAILURE() << "no error for '" << first << "'";
        } catch (const MapFileError& e) {
            EXPECT_EQ(e.what(), message);
        }
        EXPECT_FALSE(selected);
        EXPECT_TRUE(told.empty());
    }
}

TEST(LoadMapLines, EmptyListFailsWithEmptyLine)
{
    CellGrid grid;
    bool selected = false;
    try {
        LoadMapLines(MapLines(), grid, [&](int) { selected = true; });
        ADD_FAILURE() << "no error";
    } catch (const MapFileError& e) {
        EXPECT_STREQ(e.what(), "'' ist kein g\u00FCltiger Integerwert");
    }
    EXPECT_FALSE(selected);
}

struct WordCase {
    std::string word;
    Cell cell;
};

// Test names show the input itself.
void PrintTo(const WordCase& c, std::ostream* os)
{
    *os << testing::PrintToString(c.word);
}

class LoadWord : public testing::TestWithParam<WordCase> {};

TEST_P(LoadWord, SetsTheCellTheWordNames)
{
    // The word stands between two yellow cells. An unknown one must clear its own cell only,
    // without ending the load or shifting the words behind it.
    const Loaded loaded(linesOf({"0", "Gelb", GetParam().word, "Gelb"}));
    EXPECT_EQ(loaded.grid.cell(1), GetParam().cell);
    EXPECT_EQ(loaded.grid.cell(0), (Cell{0x00FFFF, false, ""}));
    EXPECT_EQ(loaded.grid.cell(2), (Cell{0x00FFFF, false, ""}));
}

// The default cell: white, transparent and without a mark. Expected for white as well as for words
// that are not recognised.
const Cell cleared{};

// Words match byte for byte. Case, blanks at either end and UTF-8 spelling all count as
// differences, so "rot", "Rot " and the UTF-8 form of a word with an umlaut clear the cell.
INSTANTIATE_TEST_SUITE_P(LoadMapLines, LoadWord, testing::Values(
    WordCase{"Rot", {red, false, ""}},
    WordCase{"schwarz", {0x000000, false, ""}},
    WordCase{"Antrazit", {gray, false, ""}},
    WordCase{"Grau", {0xC0C0C0, false, ""}},
    WordCase{"Hgr\xFCn", {0x00FF00, false, ""}},
    WordCase{"T\xFCrkis", {0xFFFF00, false, ""}},
    WordCase{"Wei\xDF", cleared},              // white stays transparent
    WordCase{"T", {clWhite, true, "T"}},       // a mark leaves the cell transparent
    WordCase{"H", {clWhite, true, "H"}},
    WordCase{"", cleared},
    WordCase{"rot", cleared},
    WordCase{"ROT", cleared},
    WordCase{"Rot ", cleared},
    WordCase{" H", cleared},
    WordCase{"h", cleared},
    WordCase{"HH", cleared},
    WordCase{"Hgr\xC3\xBCn", cleared},         // UTF-8
    WordCase{"Wei\xC3\x9F", cleared},
    WordCase{"Weiss", cleared},
    WordCase{"0", cleared}
));

TEST(LoadMapLines, ShortListLeavesTheRestCleared)
{
    // Only the region is given, so each cell reads a line past the end, which is empty and
    // therefore clears it.
    const Loaded loaded(linesOf({"3"}));
    EXPECT_EQ(loaded.regions, std::vector<int>{3});
    for (int i = 0; i < cellIndex::Count; ++i)
        ASSERT_EQ(loaded.grid.cell(i), Cell{}) << i;
}

TEST(LoadMapLines, LinesAfter2501AreNotRead)
{
    std::vector<std::string> texts(2501, "Rot");
    texts[0] = "1";
    // resize fills only the new places, so "H" stands at indexes 2501 to 2599 and the 2500 colour
    // words stay. Had one of these lines been read into a cell, its mark would show below.
    texts.resize(2600, "H");
    const Loaded loaded(linesOf(texts));
    for (int i = 0; i < cellIndex::Count; ++i)
        ASSERT_EQ(loaded.grid.cell(i), (Cell{red, false, ""})) << i;
}

TEST(LoadMapLines, FirstAndLastCellLines)
{
    // All lines start out empty, and only the region and the words of the two outermost cells are
    // filled in.
    std::vector<std::string> texts(2501);
    texts[0] = "2";
    texts[1] = "Pink";
    texts[2500] = "Dublau";
    const Loaded loaded(linesOf(texts));
    EXPECT_EQ(loaded.grid.cell(0).Color, 0xFF00FFu);
    // Index 2500 is the last line that is read and belongs to cell 2499.
    EXPECT_EQ(loaded.grid.cell(2499).Color, 0xFF0000u);
    EXPECT_EQ(loaded.grid.cell(1), Cell{});
}

}  // namespace
