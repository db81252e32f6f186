/*
 * Searches the constant table from the front; returned references and pointers lead into it and
 * stay valid.
 */
#include "model/palette.h"

namespace Palette {

const PaletteEntry& byIndex(int index)
{
    // at() throws std::out_of_range for any other index.
    return entries.at(index);
}

const PaletteEntry* byColor(TColor color)
{
    for (const PaletteEntry& e : entries)
        if (e.color == color)
            return &e;
    return nullptr;
}

const PaletteEntry* byWord(std::string_view bytes)
{
    for (const PaletteEntry& e : entries)
        if (e.colorName == bytes)
            return &e;
    return nullptr;
}

}  // namespace Palette
