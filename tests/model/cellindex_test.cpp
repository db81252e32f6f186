#include "model/cellindex.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace {

TEST(CellIndex, RowsAndColumnsRunRowByRow)
{
    struct Case {
        int index, row, column;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{49, 0, 49}, Case{50, 1, 0}, Case{2450, 49, 0}, Case{2499, 49, 49}, Case{1234, 24, 34}}) {
        EXPECT_EQ(cellIndex::row(c.index), c.row) << c.index;
        EXPECT_EQ(cellIndex::column(c.index), c.column) << c.index;
        EXPECT_EQ(cellIndex::of(c.row, c.column), c.index) << c.index;
    }
}

TEST(CellIndex, CellRectangles)
{
    using cellIndex::Rect;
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
        const int right = r.left + r.width - 1;
        const int bottom = r.top + r.height - 1;
        ASSERT_EQ(cellIndex::at(r.left, r.top), i);
        ASSERT_EQ(cellIndex::at(right, r.top), i);
        ASSERT_EQ(cellIndex::at(r.left, bottom), i);
        ASSERT_EQ(cellIndex::at(right, bottom), i);
    }
}

}  // namespace
