#pragma once

#include "model/tcolor.h"

#include <array>
#include <string_view>

struct PaletteEntry {
    int index;
    TColor color;
    // The word a map file stores for this colour, as its Windows-1252 bytes.
    std::string_view colorName;
    // The colour's German name as a user reads or hears it, in UTF-8: the file word
    // spelled out ("Hellgrün" for "Hgrün").
    std::string_view displayName;
};

// The 16 drawing colours, in the order of the picker's swatches (row by row).
namespace Palette {

inline constexpr int Count = 16;
inline constexpr int WhiteIndex = 15;

inline constexpr std::array<PaletteEntry, Count> entries{{
    {0, 0x000000, "schwarz", "Schwarz"},
    {1, 0x000080, "purpur", "Purpur"},
    {2, 0x008000, "gruen", "Grün"},
    {3, 0x008080, "Ogruen", "Olivgrün"},
    {4, 0x800000, "Navy", "Marineblau"},
    {5, 0x800080, "Violett", "Violett"},
    {6, 0x808000, "dBlau", "Dunkelblau"},
    {7, 0xC0C0C0, "Grau", "Grau"},
    {8, 0x808080, "Antrazit", "Anthrazit"},
    {9, 0x0000FF, "Rot", "Rot"},
    {10, 0x00FF00, "Hgr\xFCn", "Hellgrün"},
    {11, 0x00FFFF, "Gelb", "Gelb"},
    {12, 0xFF0000, "Dublau", "Blau"},
    {13, 0xFF00FF, "Pink", "Pink"},
    {14, 0xFFFF00, "T\xFCrkis", "Türkis"},
    {15, 0xFFFFFF, "Wei\xDF", "Weiß"},
}};

// Index must lie from 0 to 15.
const PaletteEntry& byIndex(int index);
// The entry whose colour equals all 32 bits, or nullptr.
const PaletteEntry* byColor(TColor color);
// The entry whose word equals the bytes exactly, or nullptr.
const PaletteEntry* byWord(std::string_view bytes);

}  // namespace Palette
