#include "model/cellindex.h"

#include <cstdlib>

namespace cellIndex {

Rect rect(int index)
{
    return {Size * column(index) + GridLeft, Size * row(index) + GridTop, Size, Size};
}

std::optional<int> at(int x, int y)
{
    const int gx = x - GridLeft;
    const int gy = y - GridTop;
    if (gx < 0 || gy < 0 || gx >= Columns * Size || gy >= Rows * Size)
        return std::nullopt;
    return of(gy / Size, gx / Size);
}

namespace {

// Rounds towards minus infinity, so that the squares left of and above the grid are as
// wide as the others.
int floorDiv(int a, int b)
{
    return a / b - (a % b < 0 ? 1 : 0);
}

bool inGrid(Place p)
{
    return p.column >= 0 && p.column < Columns && p.row >= 0 && p.row < Rows;
}

}  // namespace

Place placeAt(int x, int y)
{
    return {floorDiv(x - GridLeft, Size), floorDiv(y - GridTop, Size)};
}

// Bresenham's walk: one step along the longer axis each time, and one along the other
// where the line has gone half a cell off it.
std::vector<int> cellsOnLine(Place from, Place to)
{
    const int dx = std::abs(to.column - from.column);
    const int dy = -std::abs(to.row - from.row);
    const int stepX = from.column < to.column ? 1 : -1;
    const int stepY = from.row < to.row ? 1 : -1;
    int error = dx + dy;
    std::vector<int> cells;
    for (Place p = from; p != to;) {
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.column += stepX;
        }
        if (twice <= dx) {
            error += dx;
            p.row += stepY;
        }
        if (inGrid(p))
            cells.push_back(of(p.row, p.column));
    }
    return cells;
}

}  // namespace cellIndex
