#pragma once

#include "model/cell.h"
#include "model/cellindex.h"

#include <array>
#include <functional>
#include <string_view>

// The drawing: 2,500 cells in cellIndex order. Every write that changes a cell tells the
// listener (the view) that cell's index once; a write of the value a cell holds tells nothing.
class CellGrid {
public:
    using Listener = std::function<void(int cellIndex)>;

    void setListener(Listener listener) { listener_ = std::move(listener); }

    const Cell& cell(int index) const { return cells_[index]; }

    void PaintCell(int index, TColor color);
    void MarkCell(int index, std::string_view mark);
    void EraseCell(int index);
    void ClearAllCells();

    // Single field writes, for the map-file loader, which sets fields one by one.
    void setColor(int index, TColor color);
    void setTransparent(int index, bool transparent);
    void setMark(int index, std::string_view mark);

private:
    // Each returns whether the field changed.
    bool writeColor(Cell& cell, TColor color);
    bool writeTransparent(Cell& cell, bool transparent);
    bool writeMark(Cell& cell, std::string_view mark);
    void changed(int index, bool any);

    std::array<Cell, cellIndex::Count> cells_{};
    Listener listener_;
};
