/*
 * Tests the map format in both directions: a drawn grid is turned into lines, written, read back
 * and loaded into a second grid for comparison, while another test checks the written bytes
 * themselves. Each works in its own TempDir, so no file outlives it.
 */
#include "mapfile/maploader.h"
#include "mapfile/mapreader.h"
#include "mapfile/mapwriter.h"
#include "model/palette.h"
#include "tests/mapfile/testfiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MapFile, WriteThenReadGivesRegionColoursAndMarks)
{
    CellGrid drawn;
    for (int i = 0; i < cellIndex::Count; ++i) {
        // The remainder picks the case: 0 to 15 paint that palette entry, 16 to 18 set marks, 19
        // leaves the cell untouched. Cell 37 thus gets T.
        switch (i % 20) {
        case 16: drawn.MarkCell(i, "H"); break;
        case 17: drawn.MarkCell(i, "T"); break;
        case 18: drawn.MarkCell(i, "H"); drawn.PaintCell(i, 0x0000FF); break;
        case 19: break;
        default: drawn.PaintCell(i, Palette::byIndex(i % 20).color);  // white included
        }
    }
    TempDir dir;
    const std::string path = dir.file("karte.txt");
    WriteMapFile(path, BuildMapLines(drawn, 3));

    CellGrid loaded;
    // Differs from the 3 that is saved, so the test fails if the callback never runs.
    int region = -99;
    LoadMapLines(ReadMapFile(path), loaded, [&](int value) { region = value; });

    EXPECT_EQ(region, 3);
    for (int i = 0; i < cellIndex::Count; ++i) {
        const Cell& before = drawn.cell(i);
        const Cell& after = loaded.cell(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(after.Mark, before.Mark);
        if (before.Mark.empty()) {
            EXPECT_EQ(after.Color, before.Color);
            // Opaque white comes back transparent, like an empty cell.
            EXPECT_EQ(after.Transparent, before.Color == clWhite);
        } else {
            EXPECT_EQ(after, (Cell{clWhite, true, before.Mark}));
        }
    }
}

TEST(MapFile, SizesAndBytesOfWrittenFiles)
{
    TempDir dir;
    const std::string path = dir.file("karte.txt");

    CellGrid grid;
    WriteMapFile(path, BuildMapLines(grid, -1));
    const std::string empty = readBytes(path);
    // The region line takes 4 bytes and each of 2500 cells 6, its four-byte name plus \r\n: 4 +
    // 15000.
    EXPECT_EQ(empty.size(), 15004u);
    EXPECT_EQ(empty.substr(0, 10), "-1\r\nWei\xDF\r\n");
    EXPECT_EQ(empty.substr(empty.size() - 2), "\r\n");

    for (int i = 0; i < cellIndex::Count; ++i)
        grid.PaintCell(i, 0x808080);
    WriteMapFile(path, BuildMapLines(grid, -1));
    EXPECT_EQ(readBytes(path).size(), 25004u);

    for (int i = 0; i < cellIndex::Count; ++i)
        grid.MarkCell(i, "T");
    WriteMapFile(path, BuildMapLines(grid, 5));
    // A mark replaces the colour name in the file, leaving 3 bytes a cell: 3 + 2500 * 3.
    EXPECT_EQ(readBytes(path).size(), 7503u);

    grid.ClearAllCells();
    grid.PaintCell(1, 0x0000FF);
    grid.MarkCell(2, "H");
    grid.PaintCell(3, 0x00FF00);
    WriteMapFile(path, BuildMapLines(grid, 3));
    // Red sits in the low byte of a colour, so 0x0000FF is written as Rot.
    const std::string head = "3\r\nWei\xDF\r\nRot\r\nH\r\nHgr\xFCn\r\nWei\xDF\r\n";
    EXPECT_EQ(readBytes(path).substr(0, head.size()), head);
}

}  // namespace
