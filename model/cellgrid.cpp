/*
 * Changes cells and reports the changes. The public methods write through helpers that compare
 * before they assign, and pass the combined result to changed, which calls the listener before the
 * write returns. An index must lie from 0 to cellIndex::Count - 1, as cells_[index] does not check
 * it.
 */
#include "model/cellgrid.h"

bool CellGrid::writeColor(Cell& cell, TColor color)
{
    if (cell.Color == color)
        return false;
    cell.Color = color;
    return true;
}

bool CellGrid::writeTransparent(Cell& cell, bool transparent)
{
    if (cell.Transparent == transparent)
        return false;
    cell.Transparent = transparent;
    return true;
}

bool CellGrid::writeMark(Cell& cell, std::string_view mark)
{
    if (cell.Mark == mark)
        return false;
    cell.Mark = mark;
    return true;
}

void CellGrid::changed(int index, bool any)
{
    // Calling an empty std::function throws, so without a listener the cells change silently.
    if (any && listener_)
        listener_(index);
}

// The field orders below are the ones the drawing tools have always used; a listener
// sees the finished cell either way, since it is told once, after the last write.

void CellGrid::PaintCell(int index, TColor color)
{
    Cell& c = cells_[index];
    bool any = writeColor(c, color);
    // With || instead of |=, a changed colour would skip this write.
    any |= writeTransparent(c, false);
    changed(index, any);
}

void CellGrid::MarkCell(int index, std::string_view mark)
{
    Cell& c = cells_[index];
    bool any = writeColor(c, clWhite);
    any |= writeMark(c, mark);
    any |= writeTransparent(c, false);
    changed(index, any);
}

void CellGrid::EraseCell(int index)
{
    Cell& c = cells_[index];
    bool any = writeColor(c, clWhite);
    any |= writeMark(c, "");
    any |= writeTransparent(c, true);
    changed(index, any);
}

void CellGrid::ClearAllCells()
{
    // If three cells differ from the empty state, the listener is called three times.
    for (int i = 0; i < cellIndex::Count; ++i) {
        Cell& c = cells_[i];
        bool any = writeColor(c, clWhite);
        any |= writeTransparent(c, true);
        any |= writeMark(c, "");
        changed(i, any);
    }
}

void CellGrid::setColor(int index, TColor color)
{
    // Transparent stays as it is, so a loader that sets both fields may cause two calls.
    changed(index, writeColor(cells_[index], color));
}

void CellGrid::setTransparent(int index, bool transparent)
{
    changed(index, writeTransparent(cells_[index], transparent));
}

void CellGrid::setMark(int index, std::string_view mark)
{
    changed(index, writeMark(cells_[index], mark));
}
