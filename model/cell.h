#pragma once

#include "model/tcolor.h"

#include <string>

// One square of the drawing. A transparent cell is always white; its mark is "", "H" or "T".
struct Cell {
    TColor Color = clWhite;
    bool Transparent = true;
    std::string Mark;

    bool operator==(const Cell&) const = default;
};
