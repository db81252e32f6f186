#pragma once

#include "tcolor.h"

#include <array>
#include <string_view>

struct PaletteEntry {
    int index;
    TColor color;
    // The word a map file stores for this colour, as its Windows-1252 bytes.
    std::string_view colorName;
    int row;
    int column;
};

// The 16 drawing colours, in the order of the picker's swatches (row by row).
namespace Palette {

inline constexpr int Count = 16;
inline constexpr int WhiteIndex = 15;

inline constexpr std::array<PaletteEntry, Count> entries{{
    {0, 0x000000, "schwarz", 0, 0},
    {1, 0x000080, "purpur", 0, 1},
    {2, 0x008000, "gruen", 0, 2},
    {3, 0x008080, "Ogruen", 0, 3},
    {4, 0x800000, "Navy", 1, 0},
    {5, 0x800080, "Violett", 1, 1},
    {6, 0x808000, "dBlau", 1, 2},
    {7, 0xC0C0C0, "Grau", 1, 3},
    {8, 0x808080, "Antrazit", 2, 0},
    {9, 0x0000FF, "Rot", 2, 1},
    {10, 0x00FF00, "Hgr\xFCn", 2, 2},
    {11, 0x00FFFF, "Gelb", 2, 3},
    {12, 0xFF0000, "Dublau", 3, 0},
    {13, 0xFF00FF, "Pink", 3, 1},
    {14, 0xFFFF00, "T\xFCrkis", 3, 2},
    {15, 0xFFFFFF, "Wei\xDF", 3, 3},
}};

// Index must lie from 0 to 15.
const PaletteEntry& byIndex(int index);
// The entry whose colour equals all 32 bits, or nullptr.
const PaletteEntry* byColor(TColor color);
// The entry whose word equals the bytes exactly, or nullptr.
const PaletteEntry* byWord(std::string_view bytes);

}  // namespace Palette
