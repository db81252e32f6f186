#include "model/cellindex.h"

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

}  // namespace cellIndex
