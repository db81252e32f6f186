#pragma once

#include "mapfile/maplines.h"
#include "model/cellgrid.h"

#include <functional>

// The 2,501 lines of the drawing: the region index, then one word per cell in cellIndex
// order, the cell's mark if it has one, else the word of its colour.
MapLines BuildMapLines(const CellGrid& grid, int regionIndex);

// The region that line 1 names, any integer; the file's region when it is 0 to 5. Throws
// MapFileError::notAnInteger when line 1 is not an integer, so a caller can check a file
// before it clears the drawing.
int ReadRegionLine(const MapLines& lines);

// Applies lines to a cleared grid: line 1 goes to SelectRegion as an integer, then each
// cell line that is a palette word or a mark sets that cell; any other line leaves its
// cell alone. Throws MapFileError::notAnInteger, before changing anything, when line 1
// is not an integer.
void LoadMapLines(const MapLines& lines, CellGrid& grid, const std::function<void(int)>& SelectRegion);
