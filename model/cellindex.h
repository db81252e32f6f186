#pragma once

#include <optional>
#include <vector>

// Cells are numbered row by row: cellIndex = row * 50 + column, row 0 at the top.
namespace cellIndex {

inline constexpr int Columns = 50;
inline constexpr int Rows = 50;
inline constexpr int Count = Columns * Rows;
inline constexpr int Size = 15;  // pixels per side

// Where the grid starts inside the map area.
inline constexpr int GridLeft = 1;
inline constexpr int GridTop = 7;

struct Rect {
    int left, top, width, height;
    bool operator==(const Rect&) const = default;
};

constexpr int of(int row, int column) { return row * Columns + column; }
constexpr int row(int index) { return index / Columns; }
constexpr int column(int index) { return index % Columns; }

// The cell's square in map-area pixels.
Rect rect(int index);

// The cell under a point of the map area, or none in the strip the grid leaves free.
std::optional<int> at(int x, int y);

// A place in the rows and columns of cells, which go on past the grid's edges, so that
// every point has one.
struct Place {
    int column, row;
    bool operator==(const Place&) const = default;
};

// The place of the cell square that holds a point of the map area, inside the grid or not.
Place placeAt(int x, int y);

// The cells that a straight stroke from one place to another passes, in order: the places
// on the line between them, one step to a neighbour at a time, without `from` and with
// `to`, as far as they lie in the grid.
std::vector<int> cellsOnLine(Place from, Place to);

}  // namespace cellIndex
