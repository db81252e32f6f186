#include "cellgrid.h"

#include <gtest/gtest.h>

TEST(CellGrid, StartsWhiteTransparentUnmarked)
{
    CellGrid grid;
    for (int i = 0; i < cellIndex::Count; ++i)
        EXPECT_EQ(grid.cell(i), Cell{}) << i;
}
