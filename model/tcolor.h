#pragma once

#include <cstdint>

// A colour as the map file and the palette know it: $00BBGGRR, red in the low byte.
using TColor = std::uint32_t;

inline constexpr TColor clWhite = 0xFFFFFF;
