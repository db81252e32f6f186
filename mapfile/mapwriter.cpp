#include "mapfile/mapwriter.h"

#include "mapfile/fileaccess.h"

void WriteMapFile(const std::string& path, const MapLines& lines)
{
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bytes += lines[i];
        bytes += "\r\n";
    }
    writeWholeFile(path, bytes);
}
