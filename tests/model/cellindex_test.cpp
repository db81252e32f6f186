/*
 * Checks the arithmetic that ties a 50 x 50 grid of 15-pixel squares, its top left pixel at (1,
 * 7), to cell numbers, pixel rectangles and lines of cells. Fixed tables pin down the edges, and
 * two loops go on to the corners of every cell and to lines between chosen places. Mind the order
 * when reading the cases: of() takes row then column, whereas a Place holds column then row.
 */
#include "model/cellindex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

TEST(CellIndex, RowsAndColumnsRunRowByRow)
{
    struct Case {
        int index, row, column;
    };
    // The number is row * 50 + column, so 1234 splits into row 24 (1200) and column 34. Each case
    // is checked both ways, so of() has to undo row() and column().
    for (const Case& c : {Case{0, 0, 0}, Case{49, 0, 49}, Case{50, 1, 0}, Case{2450, 49, 0}, Case{2499, 49, 49}, Case{1234, 24, 34}}) {
        EXPECT_EQ(cellIndex::row(c.index), c.row) << c.index;
        EXPECT_EQ(cellIndex::column(c.index), c.column) << c.index;
        EXPECT_EQ(cellIndex::of(c.row, c.column), c.index) << c.index;
    }
}

TEST(CellIndex, CellRectangles)
{
    using cellIndex::Rect;
    // left is 1 + 15 * column and top is 7 + 15 * row: cell 2499, at row 49 and column 49, starts
    // at 1 + 735 = 736 and 7 + 735 = 742.
    EXPECT_EQ(cellIndex::rect(0), (Rect{1, 7, 15, 15}));
    EXPECT_EQ(cellIndex::rect(1), (Rect{16, 7, 15, 15}));
    EXPECT_EQ(cellIndex::rect(49), (Rect{736, 7, 15, 15}));
    EXPECT_EQ(cellIndex::rect(50), (Rect{1, 22, 15, 15}));
    EXPECT_EQ(cellIndex::rect(2450), (Rect{1, 742, 15, 15}));
    EXPECT_EQ(cellIndex::rect(2499), (Rect{736, 742, 15, 15}));
}

TEST(CellIndex, HitTestAtGridEdgesAndOutside)
{
    struct Case {
        int x, y;
        std::optional<int> cell;
    };
    // The last pixel of column 49 is 736 + 14 = 750, so x = 751 is outside. Points just left of or
    // above the grid catch division that rounds toward zero: x = 0 gives -1 / 15, which C++
    // truncates to 0 and so would pass for column 0.
    const Case cases[] = {
        {1, 7, 0}, {15, 21, 0}, {16, 7, 1}, {1, 22, 50},
        {750, 7, 49}, {1, 756, 2450}, {750, 756, 2499}, {736, 742, 2499}, {735, 741, 2448},
        {0, 7, std::nullopt}, {1, 6, std::nullopt}, {0, 0, std::nullopt},
        {751, 100, std::nullopt}, {752, 756, std::nullopt}, {750, 757, std::nullopt},
        {-1, 100, std::nullopt}, {100, -15, std::nullopt}, {-14, 7, std::nullopt},
        {INT_MAX, INT_MAX, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cellIndex::at(c.x, c.y), c.cell) << "(" << c.x << ", " << c.y << ")";
}

TEST(CellIndex, EveryCornerOfEveryCellHitsThatCell)
{
    for (int i = 0; i < cellIndex::Count; ++i) {
        const cellIndex::Rect r = cellIndex::rect(i);
        // Width counts pixels, so the last one inside cell 0 is 1 + 15 - 1 = 15; x = 16 belongs to
        // cell 1.
        const int right = r.left + r.width - 1;
        const int bottom = r.top + r.height - 1;
        ASSERT_EQ(cellIndex::at(r.left, r.top), i);
        ASSERT_EQ(cellIndex::at(right, r.top), i);
        ASSERT_EQ(cellIndex::at(r.left, bottom), i);
        ASSERT_EQ(cellIndex::at(right, bottom), i);
    }
}

// Places go on past the grid with squares of the same size; inside it they name the cell
// under the point.
TEST(CellIndex, PlacesOfPointsInsideAndOutsideTheGrid)
{
    using cellIndex::Place;
    struct Case {
        int x, y;
        Place place;
    };
    // Left of and above the grid the division must round down: x = -14 gives -15 / 15 = -1, but x
    // = -15 gives -16 / 15, which has to become -2.
    const Case cases[] = {
        {1, 7, {0, 0}},      {15, 21, {0, 0}},     {16, 7, {1, 0}},      {750, 756, {49, 49}},
        {0, 7, {-1, 0}},     {1, 6, {0, -1}},      {-14, -8, {-1, -1}},  {-15, -9, {-2, -2}},
        {751, 757, {50, 50}}, {765, 771, {50, 50}}, {766, 772, {51, 51}}, {300, 3, {19, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        const Place p = cellIndex::placeAt(c.x, c.y);
        EXPECT_EQ(p, c.place) << p.column << "," << p.row;
        const std::optional<int> cell = cellIndex::at(c.x, c.y);
        // Where at() finds a cell, it must be the one placeAt() names.
        EXPECT_EQ(cell, cell ? std::optional<int>(cellIndex::of(p.row, p.column)) : std::nullopt);
    }
}

TEST(CellIndex, LinesAlongTheAxesAndDiagonals)
{
    using cellIndex::of;
    using cellIndex::Place;
    struct Case {
        const char* name;
        Place from, to;
        std::vector<int> cells;
    };
    // The starting place is left out and the end place included, so a line without length is
    // empty. Cells come in the order of travel, and places off the grid are dropped: "across a
    // corner" runs over (0, 0) to (1, -1) and keeps just the first.
    const Case cases[] = {
        {"no move", {7, 7}, {7, 7}, {}},
        {"one step", {7, 7}, {8, 7}, {of(7, 8)}},
        {"right", {5, 10}, {9, 10}, {of(10, 6), of(10, 7), of(10, 8), of(10, 9)}},
        {"left", {9, 10}, {5, 10}, {of(10, 8), of(10, 7), of(10, 6), of(10, 5)}},
        {"up", {3, 12}, {3, 9}, {of(11, 3), of(10, 3), of(9, 3)}},
        {"down and right", {0, 0}, {3, 3}, {of(1, 1), of(2, 2), of(3, 3)}},
        {"up and left", {49, 49}, {46, 46}, {of(48, 48), of(47, 47), of(46, 46)}},
        {"from the left strip", {-3, 5}, {2, 5}, {of(5, 0), of(5, 1), of(5, 2)}},
        {"out past the right edge", {47, 3}, {55, 3}, {of(3, 48), of(3, 49)}},
        {"across a corner from outside", {-1, 1}, {1, -1}, {of(0, 0)}},
        {"wholly outside", {-5, -5}, {60, -1}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cellIndex::cellsOnLine(c.from, c.to), c.cells) << c.name;

    std::vector<int> row10;
    for (int column = 0; column < cellIndex::Columns; ++column)
        row10.push_back(of(10, column));
    EXPECT_EQ(cellIndex::cellsOnLine({-2, 10}, {52, 10}), row10) << "through the whole grid";
}

// Every line between places of the grid: one cell for each step along the longer axis, each
// a neighbour of the one before, never more than half a cell off the straight line, and
// ending in the place it goes to.
TEST(CellIndex, LinesStepToNeighboursAndStayOnTheStraightLine)
{
    using cellIndex::Place;
    // Both edges, their neighbours and the middle: 49 places, so 2401 ordered pairs, among them
    // each place to itself.
    const int coordinates[] = {0, 1, 3, 17, 24, 48, 49};
    std::vector<Place> places;
    for (int column : coordinates)
        for (int row : coordinates)
            places.push_back({column, row});
    for (const Place from : places) {
        for (const Place to : places) {
            SCOPED_TRACE(testing::Message() << "(" << from.column << "," << from.row << ") to (" << to.column << ","
                                            << to.row << ")");
            const std::vector<int> cells = cellIndex::cellsOnLine(from, to);
            const int dx = to.column - from.column;
            const int dy = to.row - from.row;
            const int steps = std::max(std::abs(dx), std::abs(dy));
            // Both ends are in the grid, so no step is dropped. This has to be an ASSERT because
            // the loop indexes cells by step. With from equal to to, steps is 0 and the loop,
            // which divides by it, doesn't run.
            ASSERT_EQ(int(cells.size()), steps);
            Place previous = from;
            for (int i = 0; i < steps; ++i) {
                const Place p{cellIndex::column(cells[size_t(i)]), cellIndex::row(cells[size_t(i)])};
                ASSERT_LE(std::abs(p.column - previous.column), 1) << "step " << i;
                ASSERT_LE(std::abs(p.row - previous.row), 1) << "step " << i;
                // Where the straight line is at this step along the longer axis.
                const double t = double(i + 1) / steps;
                // From (1, 0) to (3, 1) the first of two steps has t = 0.5, which puts the line at
                // column 2, row 0.5; row 0 and row 1 both pass. The 1e-9 absorbs rounding in t.
                const double lineColumn = from.column + t * dx;
                const double lineRow = from.row + t * dy;
                // Half a cell is a tie, which either side may take.
                ASSERT_LE(std::abs(p.column - lineColumn), 0.5 + 1e-9) << "step " << i;
                ASSERT_LE(std::abs(p.row - lineRow), 0.5 + 1e-9) << "step " << i;
                previous = p;
            }
            EXPECT_EQ(previous, to);
        }
    }
}

}  // namespace
