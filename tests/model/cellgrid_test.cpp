/*
 * Tests the cell grid's operations for two things at once: the state a cell ends in and whether
 * the listener hears of it. A table drives the single-cell operations, each on a fresh grid whose
 * listener records the reported indexes. Separate tests cover the starting state, clearing the
 * whole grid and a grid with no listener.
 */
#include "model/cellgrid.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Red is the lowest byte of a TColor, blue the highest.
constexpr TColor red = 0x0000FF;
constexpr TColor lime = 0x00FF00;

TEST(CellGrid, StartsWhiteTransparentUnmarked)
{
    CellGrid grid;
    for (int i = 0; i < cellIndex::Count; ++i)
        EXPECT_EQ(grid.cell(i), Cell{}) << i;
}

// A grid that records which cells its listener was told about.
struct RecordedGrid {
    CellGrid grid;
    std::vector<int> reported;

    RecordedGrid()
    {
        // The listener keeps this object's address, so a RecordedGrid must stay where it was
        // built.
        grid.setListener([this](int index) { reported.push_back(index); });
    }
};

struct OperationCase {
    std::string name;
    std::function<void(CellGrid&)> before;  // not recorded
    std::function<void(CellGrid&)> operation;
    // Colour, transparency and mark, in that order; {} is a fresh cell: white, transparent,
    // unmarked.
    Cell after;
    bool reported;
};

// In rows of 50, as the neighbour check assumes, this is row 24, column 34 counted from 0, so it
// has all eight neighbours.
const int cell = 1234;

// PaintCell makes a cell opaque and keeps its mark, while MarkCell also resets the colour to
// white. That is why EraseMarkedOverColour marks first and paints second. The set functions change
// one field and leave the others. An operation that changes nothing reports nothing.
const OperationCase operationCases[] = {
    {"PaintFreshCell", [](CellGrid&) {}, [](CellGrid& g) { g.PaintCell(cell, red); }, {red, false, ""}, true},
    {"PaintSameColourAgain", [](CellGrid& g) { g.PaintCell(cell, red); }, [](CellGrid& g) { g.PaintCell(cell, red); }, {red, false, ""}, false},
    {"PaintOtherColour", [](CellGrid& g) { g.PaintCell(cell, red); }, [](CellGrid& g) { g.PaintCell(cell, lime); }, {lime, false, ""}, true},
    {"PaintKeepsMark", [](CellGrid& g) { g.MarkCell(cell, "H"); }, [](CellGrid& g) { g.PaintCell(cell, red); }, {red, false, "H"}, true},
    {"PaintWhiteIsOpaque", [](CellGrid&) {}, [](CellGrid& g) { g.PaintCell(cell, clWhite); }, {clWhite, false, ""}, true},
    {"MarkFreshCell", [](CellGrid&) {}, [](CellGrid& g) { g.MarkCell(cell, "T"); }, {clWhite, false, "T"}, true},
    {"MarkLosesColour", [](CellGrid& g) { g.PaintCell(cell, red); }, [](CellGrid& g) { g.MarkCell(cell, "H"); }, {clWhite, false, "H"}, true},
    {"MarkReplacesMark", [](CellGrid& g) { g.MarkCell(cell, "H"); }, [](CellGrid& g) { g.MarkCell(cell, "T"); }, {clWhite, false, "T"}, true},
    {"MarkSameAgain", [](CellGrid& g) { g.MarkCell(cell, "T"); }, [](CellGrid& g) { g.MarkCell(cell, "T"); }, {clWhite, false, "T"}, false},
    {"EraseFreshCell", [](CellGrid&) {}, [](CellGrid& g) { g.EraseCell(cell); }, {}, false},
    {"ErasePainted", [](CellGrid& g) { g.PaintCell(cell, red); }, [](CellGrid& g) { g.EraseCell(cell); }, {}, true},
    {"EraseMarkedOverColour", [](CellGrid& g) { g.MarkCell(cell, "H"); g.PaintCell(cell, lime); }, [](CellGrid& g) { g.EraseCell(cell); }, {}, true},
    {"EraseOpaqueWhite", [](CellGrid& g) { g.PaintCell(cell, clWhite); }, [](CellGrid& g) { g.EraseCell(cell); }, {}, true},
    {"SetColour", [](CellGrid&) {}, [](CellGrid& g) { g.setColor(cell, red); }, {red, true, ""}, true},
    {"SetSameColour", [](CellGrid&) {}, [](CellGrid& g) { g.setColor(cell, clWhite); }, {}, false},
    {"SetOpaque", [](CellGrid&) {}, [](CellGrid& g) { g.setTransparent(cell, false); }, {clWhite, false, ""}, true},
    {"SetSameTransparent", [](CellGrid&) {}, [](CellGrid& g) { g.setTransparent(cell, true); }, {}, false},
    {"SetMarkLeavesCellTransparent", [](CellGrid&) {}, [](CellGrid& g) { g.setMark(cell, "H"); }, {clWhite, true, "H"}, true},
    {"SetSameMark", [](CellGrid& g) { g.setMark(cell, "H"); }, [](CellGrid& g) { g.setMark(cell, "H"); }, {clWhite, true, "H"}, false},
};

class CellOperation : public testing::TestWithParam<OperationCase> {};

TEST_P(CellOperation, ChangesTheCellAndReportsIt)
{
    const OperationCase& c = GetParam();
    RecordedGrid r;
    c.before(r.grid);
    // Drops what the preparation reported, so only the operation counts.
    r.reported.clear();

    c.operation(r.grid);

    EXPECT_EQ(r.grid.cell(cell), c.after);
    // Compares the whole list, so a second report of the same cell fails too.
    EXPECT_EQ(r.reported, c.reported ? std::vector<int>{cell} : std::vector<int>{});
    for (int neighbour : {cell - 51, cell - 50, cell - 49, cell - 1, cell + 1, cell + 49, cell + 50, cell + 51})
        EXPECT_EQ(r.grid.cell(neighbour), Cell{}) << neighbour;
}

// The names become part of the test names, so each must be unique and without spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(CellGrid, CellOperation, testing::ValuesIn(operationCases),
                         [](const auto& info) { return info.param.name; });

TEST(CellGrid, ClearAllCellsRestoresStartAndReportsEachChangedCellOnce)
{
    RecordedGrid r;
    r.grid.PaintCell(0, red);
    r.grid.MarkCell(49, "H");
    r.grid.MarkCell(50, "T");
    r.grid.PaintCell(50, lime);
    r.grid.PaintCell(1000, clWhite);
    r.grid.setMark(2498, "T");  // transparent with a mark, as a loaded cell can be
    r.grid.setColor(2499, red);
    r.reported.clear();

    r.grid.ClearAllCells();

    for (int i = 0; i < cellIndex::Count; ++i)
        ASSERT_EQ(r.grid.cell(i), Cell{}) << i;
    // Ascending order, with 50 listed once although it was both marked and painted. Cell 1000 is
    // there because opaque white differs from a fresh cell.
    EXPECT_EQ(r.reported, (std::vector<int>{0, 49, 50, 1000, 2498, 2499}));

    // Every cell is fresh by now, so a second clearing has nothing to report.
    r.reported.clear();
    r.grid.ClearAllCells();
    EXPECT_TRUE(r.reported.empty());
}

TEST(CellGrid, WorksWithoutListener)
{
    CellGrid grid;
    // Both calls change the cell and would report it, so each meets the unset listener.
    grid.PaintCell(0, red);
    grid.ClearAllCells();
    EXPECT_EQ(grid.cell(0), Cell{});
}

}  // namespace
