#include "mapfile/mapreader.h"

#include "mapfile/fileaccess.h"
#include "mapfile/mapfileerror.h"

MapLines ReadMapFile(const std::string& path)
{
    // Taken in chunks and stopped at a NUL, so that neither the bytes after it nor a text
    // beyond the capacity are ever held.
    std::string text;
    readFileChunks(path, [&text](std::string_view chunk) {
        const std::size_t nul = chunk.find('\0');
        const std::string_view kept = chunk.substr(0, nul);
        if (text.size() + kept.size() > MapLines::Capacity)
            throw MapFileError::tooLarge();
        text += kept;
        return nul == std::string_view::npos;
    });
    return MapLines(std::move(text));
}
