#include "mapfile/mapfileerror.h"
#include "mapfile/maploader.h"
#include "mapfile/mapreader.h"
#include "tests/mapfile/testfiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

std::string joined(const std::vector<std::string>& lines, const std::string& end)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + end;
    return text;
}

std::vector<std::string> linesOf(const MapLines& lines)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        out.emplace_back(lines[i]);
    return out;
}

std::vector<Cell> cellsOf(const CellGrid& grid)
{
    std::vector<Cell> cells;
    for (int i = 0; i < cellIndex::Count; ++i)
        cells.push_back(grid.cell(i));
    return cells;
}

// A drawing's lines with some of each kind of word.
std::vector<std::string> sampleLines()
{
    std::vector<std::string> lines{"4"};
    // Eight words repeat over the cells. The high bytes are single CP1252 letters, and the empty
    // word gives lines with nothing between two line ends.
    const std::string words[] = {"Rot", "Wei\xDF", "H", "Hgr\xFCn", "T", "", "T\xFCrkis", "Gelb"};
    for (int i = 0; i < cellIndex::Count; ++i)
        lines.push_back(words[i % std::size(words)]);
    return lines;
}

class ReadMapFileTest : public testing::Test {
protected:
    // Overwrites the fixture's file, so path still holds these bytes after the call. An error from
    // the reader passes through to the test.
    MapLines read(const std::string& bytes)
    {
        writeBytes(path, bytes);
        return ReadMapFile(path);
    }

    std::string readError(const std::string& target)
    {
        return errorOf([&] { ReadMapFile(target); });
    }

    TempDir dir;
    // Must stay declared after dir: members are initialized in that order, and this one calls
    // dir.file.
    const std::string path = dir.file("karte.txt");
};

TEST_F(ReadMapFileTest, EveryLineEndReadsLikeCrLf)
{
    const std::vector<std::string> lines = sampleLines();
    for (const std::string end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(end));
        EXPECT_EQ(linesOf(read(joined(lines, end))), lines);
        std::string unterminated = joined(lines, end);
        // Takes off just the last line end. The last word is not empty (2499 % 8 = 3, the fourth
        // word), so the number of lines must stay the same.
        unterminated.resize(unterminated.size() - end.size());
        EXPECT_EQ(linesOf(read(unterminated)), lines);
    }
}

TEST_F(ReadMapFileTest, LfCrShiftsTheFollowingCells)
{
    std::vector<std::string> lines{"0", "Rot", "Gelb", "Pink"};
    lines.resize(2501, "Grau");
    lines[2500] = "Navy";
    std::string bytes = joined(lines, "\r\n");
    bytes.replace(bytes.find("Rot\r\n"), 5, "Rot\n\r");

    CellGrid grid;
    LoadMapLines(read(bytes), grid, [](int) {});
    EXPECT_EQ(grid.cell(0).Color, 0x0000FFu);
    EXPECT_EQ(grid.cell(1), Cell{});              // the empty line between LF and CR
    EXPECT_EQ(grid.cell(2).Color, 0x00FFFFu);     // "Gelb", meant for cell 1
    EXPECT_EQ(grid.cell(3).Color, 0xFF00FFu);
    EXPECT_EQ(grid.cell(2499).Color, 0xC0C0C0u);  // "Navy" of the last cell is not read
}

TEST_F(ReadMapFileTest, NulEndsTheText)
{
    std::vector<std::string> lines{"1"};
    lines.resize(20, "Rot");
    std::string bytes = joined(lines, "\r\n");
    const std::size_t line10 = 3 + 8 * 5;  // after "1" and eight lines "Rot", each with CR LF
    ASSERT_EQ(bytes.substr(line10, 5), "Rot\r\n");
    // The s suffix keeps the NUL and the "t" behind it; as a plain C string the literal would end
    // at "Ro".
    bytes.replace(line10, 3, "Ro\0t"s);

    // Needs this-> because the new variable read already hides the method in its own initializer.
    const MapLines read = this->read(bytes);
    ASSERT_EQ(read.size(), 10u);
    EXPECT_EQ(read[9], "Ro");
    EXPECT_EQ(read[8], "Rot");

    CellGrid grid;
    LoadMapLines(read, grid, [](int) {});
    EXPECT_EQ(grid.cell(7).Color, 0x0000FFu);
    // Cell 8 gets the cut "Ro", which sets no colour; cell 9 has no line at all.
    EXPECT_EQ(grid.cell(8), Cell{});
    EXPECT_EQ(grid.cell(9), Cell{});
}

TEST_F(ReadMapFileTest, FileOf2600LinesLoadsLikeItsFirst2501)
{
    std::vector<std::string> lines = sampleLines();
    lines.resize(2600, "Pink");
    const MapLines read = this->read(joined(lines, "\r\n"));
    EXPECT_EQ(read.size(), 2600u);

    CellGrid longer;
    LoadMapLines(read, longer, [](int) {});
    // Drops the 99 lines from index 2501 on, leaving the region and 2500 cells.
    lines.resize(2501);
    CellGrid exact;
    LoadMapLines(this->read(joined(lines, "\r\n")), exact, [](int) {});
    EXPECT_EQ(cellsOf(longer), cellsOf(exact));
}

TEST_F(ReadMapFileTest, LongLineIsCutWhenReadButStaysOneLine)
{
    const MapLines read = this->read("3\r\n" + std::string(5000, 'R') + "\r\nRot\r\n");
    ASSERT_EQ(read.size(), 3u);
    // The other 904 characters are dropped and do not turn up as a line of their own.
    EXPECT_EQ(read[1], std::string(4096, 'R'));
    EXPECT_EQ(read[2], "Rot");
}

TEST_F(ReadMapFileTest, ShortFiles)
{
    EXPECT_EQ(read("").size(), 0u);
    EXPECT_EQ(linesOf(read("3")), std::vector<std::string>{"3"});
    EXPECT_EQ(linesOf(read("\0Rot\r\n"s)), std::vector<std::string>{});
}

TEST_F(ReadMapFileTest, EmptyFileFailsOnTheRegionLine)
{
    CellGrid grid;
    try {
        LoadMapLines(read(""), grid, [](int) {});
        FAIL() << "no error";
    } catch (const MapFileError& e) {
        EXPECT_STREQ(e.what(), "'' ist kein g\u00FCltiger Integerwert");
    }
}

TEST_F(ReadMapFileTest, CapacityIsTheTextBeforeNul)
{
    EXPECT_EQ(read(std::string(MapLines::Capacity, '\n')).size(), MapLines::Capacity);
    // Relies on the line above having left a file of exactly Capacity bytes at path.
    EXPECT_EQ(readError(path), "");
    // Written directly, since read would throw out of the test here.
    writeBytes(path, std::string(MapLines::Capacity + 1, '\n'));
    EXPECT_EQ(readError(path), "Text \u00FCberschreitet Memo-Kapazit\u00E4t");
    // Only the 3 bytes before the NUL count towards the capacity, however much follows.
    EXPECT_EQ(read("5\r\n"s + '\0' + std::string(MapLines::Capacity + 1, '\n')).size(), 1u);
}

TEST_F(ReadMapFileTest, MissingFileOrDirectoryCannotBeOpened)
{
    const std::string missing = dir.file("fehlt.txt");
    EXPECT_EQ(readError(missing), "Datei " + missing + " kann nicht ge\u00F6ffnet werden");
    const std::string folder = utf8(dir.path());
    EXPECT_EQ(readError(folder), "Datei " + folder + " kann nicht ge\u00F6ffnet werden");
    EXPECT_EQ(readError(""), "Datei  kann nicht ge\u00F6ffnet werden");
}

}  // namespace
