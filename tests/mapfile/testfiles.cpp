/*
 * Supplies what the map file tests share: a sample drawing with its bytes, TempDir's lookups, raw
 * file access and helpers for error texts. Paths travel as UTF-8 strings, and fromUtf8 converts
 * them just before the file system is used.
 */
#include "tests/mapfile/testfiles.h"

#include "mapfile/mapfileerror.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

MapLines sampleLines()
{
    MapLines lines;
    for (const char* line : {"3", "Wei\xDF", "Rot", "H", "Hgr\xFCn"})
        lines.append(line);
    return lines;
}

// Must stay in step with sampleLines, each line followed by \r\n; ß and ü are the single bytes DF
// and FC.
const std::string sampleBytes = "3\r\nWei\xDF\r\nRot\r\nH\r\nHgr\xFCn\r\n";
const std::string oldBytes = "5\r\nGelb\r\nGelb\r\nGelb\r\nGelb\r\nGelb\r\nGelb\r\n";

std::string TempDir::file(const std::string& name) const
{
    return utf8(path_ / fromUtf8(name));
}

std::vector<std::string> TempDir::entries() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        names.push_back(utf8(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

std::string utf8(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path fromUtf8(const std::string& path)
{
    // The char8_t string makes the path constructor read UTF-8; plain char would be taken in the
    // system's native encoding.
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(fromUtf8(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here exposes errors on buffered bytes, which the stream's destructor would swallow.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

std::string readBytes(const std::string& path)
{
    std::ifstream in(fromUtf8(path), std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string errorOf(const std::function<void()>& body)
{
    try {
        body();
    } catch (const MapFileError& e) {
        return e.what();
    }
    return "";
}

std::string withPath(std::string text, const std::string& path)
{
    const auto at = text.find("%s");
    // Only the first %s is replaced; a text without one, such as writeFailed, comes back
    // unchanged.
    if (at != std::string::npos)
        text.replace(at, 2, path);
    return text;
}
