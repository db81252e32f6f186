/*
 * Converts between the drawing and its lines of text. Position 0 carries the region and position i
 * + 1 carries cell i, in both directions. Loading goes through the region check first, then
 * matches each word against the palette and the marks.
 */
#include "mapfile/maploader.h"

#include "mapfile/mapfileerror.h"
#include "mapfile/mapinteger.h"
#include "model/palette.h"

#include <string>

MapLines BuildMapLines(const CellGrid& grid, int regionIndex)
{
    MapLines lines;
    lines.append(std::to_string(regionIndex));
    for (int i = 0; i < cellIndex::Count; ++i) {
        const Cell& cell = grid.cell(i);
        // A mark takes the cell's only line, so the colour of a marked cell is not saved.
        if (!cell.Mark.empty())
            lines.append(cell.Mark);
        else
            lines.append(Palette::byColor(cell.Color)->colorName);  // cells hold palette colours only
    }
    return lines;
}

int ReadRegionLine(const MapLines& lines)
{
    const auto region = parseMapInteger(lines[0]);
    if (!region)
        throw MapFileError::notAnInteger(lines[0]);
    return *region;
}

void LoadMapLines(const MapLines& lines, CellGrid& grid, const std::function<void(int)>& SelectRegion)
{
    SelectRegion(ReadRegionLine(lines));

    for (int i = 0; i < cellIndex::Count; ++i) {
        // Past the last line the word is empty, so a short file needs no length check here.
        const std::string_view word = lines[i + 1];
        if (const PaletteEntry* entry = Palette::byWord(word)) {
            // White is what a cleared cell holds already, and it stays transparent.
            if (entry->index != Palette::WhiteIndex)
                grid.setTransparent(i, false);
            grid.setColor(i, entry->color);
        } else if (word == "T" || word == "H") {
            grid.setMark(i, word);
        }
    }
}
