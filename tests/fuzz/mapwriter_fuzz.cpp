// Builds a drawing from arbitrary bytes, saves it with WriteMapFile, opens it again with
// ReadMapFile and LoadMapLines, and checks that the drawing came back as far as the file
// format keeps it: marks come back without their colour, white cells come back transparent.

#include "mapfile/maploader.h"
#include "mapfile/mapreader.h"
#include "mapfile/mapwriter.h"
#include "model/palette.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <dirent.h>
#include <unistd.h>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void removeFolder();

// A folder of its own under TMPDIR, removed when the run ends.
const std::string& folder()
{
    static const std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "zellora-fuzz-XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr);
        return pattern;
    }();
    // Registered after path exists, so it runs before path is destroyed.
    static const bool removedAtExit = std::atexit(removeFolder) == 0;
    check(removedAtExit);
    return path;
}

void removeFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder(), ignored);
}

// Only the map file itself is in the folder: no temporary file stayed behind.
bool onlyTheMapFile()
{
    DIR* dir = ::opendir(folder().c_str());
    check(dir != nullptr);
    int others = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && name != "karte.txt")
            ++others;
    }
    ::closedir(dir);
    return others == 0;
}

// One byte per cell: bits 0-3 pick a palette colour, bits 4-5 what is done with it
// (nothing, paint, mark, paint then mark), bit 6 the mark "H" or "T", bit 7 paints again
// after the mark, as drag painting over a mark does.
void draw(CellGrid& grid, int index, std::uint8_t byte)
{
    const TColor color = Palette::byIndex(byte & 0x0F).color;
    const int action = (byte >> 4) & 3;
    if (action == 1 || action == 3)
        grid.PaintCell(index, color);
    if (action >= 2)
        grid.MarkCell(index, (byte & 0x40) ? "H" : "T");
    if (byte & 0x80)
        grid.PaintCell(index, color);
}

// What the file keeps of a cell.
Cell kept(const Cell& cell)
{
    if (!cell.Mark.empty())
        return Cell{clWhite, true, cell.Mark};
    if (cell.Color == clWhite)
        return Cell{};
    return Cell{cell.Color, false, ""};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // Byte 0: the region -1 to 5, and whether an old file is there to be replaced.
    const int region = data[0] % 7 - 1;
    const std::string path = folder() + "/karte.txt";
    if (data[0] & 0x80)
        ::unlink(path.c_str());

    CellGrid grid;
    for (std::size_t i = 1; i < size && i <= cellIndex::Count; ++i)
        draw(grid, static_cast<int>(i - 1), data[i]);

    const MapLines written = BuildMapLines(grid, region);
    WriteMapFile(path, written);
    check(onlyTheMapFile());

    const MapLines read = ReadMapFile(path);
    check(read.size() == written.size());
    for (std::size_t i = 0; i < written.size(); ++i)
        check(read[i] == written[i]);

    CellGrid loaded;
    int selected = -2;
    LoadMapLines(read, loaded, [&](int value) { selected = value; });
    check(selected == region);
    for (int i = 0; i < cellIndex::Count; ++i)
        check(loaded.cell(i) == kept(grid.cell(i)));
    return 0;
}
