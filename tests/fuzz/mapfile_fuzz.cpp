// Feeds arbitrary bytes through ReadMapFile and LoadMapLines and checks them against a
// plain reference splitter and against a save-and-load of the loaded drawing.

#include "mapfile/mapfileerror.h"
#include "mapfile/mapinteger.h"
#include "mapfile/maploader.h"
#include "mapfile/mapreader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// The line rules written out the slow way: NUL ends the text, CR LF / CR / LF end a line.
std::vector<std::string> referenceLines(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find('\0'));
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            open = false;
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            line += c;
            open = true;
        }
    }
    if (open)
        lines.push_back(line);
    return lines;
}

// The bytes live in a memory file, reached through its /proc path like any file.
struct MemoryFile {
    int fd = ::memfd_create("karte", MFD_CLOEXEC);
    std::string path = "/proc/self/fd/" + std::to_string(fd);
};

const MemoryFile& memoryFile()
{
    static const MemoryFile file;
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const MemoryFile& file = memoryFile();
    check(::ftruncate(file.fd, 0) == 0);
    check(::pwrite(file.fd, data, size, 0) == static_cast<ssize_t>(size));
    const MapLines lines = ReadMapFile(file.path);

    const std::vector<std::string> expected =
        referenceLines(std::string_view(reinterpret_cast<const char*>(data), size));
    check(lines.size() == expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        check(lines[i] == std::string_view(expected[i]).substr(0, MapLines::MaxLineLength));
    check(lines[expected.size()].empty());

    CellGrid grid;
    int region = 0;
    int calls = 0;
    try {
        LoadMapLines(lines, grid, [&](int value) { region = value; ++calls; });
    } catch (const MapFileError&) {
        check(!parseMapInteger(lines[0]) && calls == 0);
        for (int i = 0; i < cellIndex::Count; ++i)
            check(grid.cell(i) == Cell{});
        return 0;
    }
    check(calls == 1);
    for (int i = 0; i < cellIndex::Count; ++i) {
        const Cell& cell = grid.cell(i);
        check(!cell.Transparent || cell.Color == clWhite);
        check(cell.Mark.empty() || (cell.Transparent && cell.Color == clWhite));
    }

    // What was loaded, saved again, loads the same.
    CellGrid again;
    int regionAgain = 0;
    LoadMapLines(BuildMapLines(grid, region), again, [&](int value) { regionAgain = value; });
    check(regionAgain == region);
    for (int i = 0; i < cellIndex::Count; ++i)
        check(again.cell(i) == grid.cell(i));
    return 0;
}
