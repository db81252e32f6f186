#include "mapfile/mapreader.h"

#include "mapfile/filedescriptor.h"
#include "mapfile/mapfileerror.h"
#include "mapfile/openfile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

MapLines ReadMapFile(const std::string& path)
{
    FileDescriptor file(openMapFile(path, O_RDONLY));
    if (!file.valid() || ::flock(file.get(), LOCK_SH | LOCK_NB) != 0)
        throw MapFileError::cannotOpen(path);

    // Read in chunks and stop at a NUL, so that neither the bytes after it nor a text
    // beyond the capacity are ever held.
    std::string text;
    struct stat st {};
    if (::fstat(file.get(), &st) == 0 && S_ISREG(st.st_mode))
        text.reserve(std::min<std::size_t>(st.st_size, MapLines::Capacity));
    std::array<char, 65536> chunk;
    for (;;) {
        const ssize_t n = ::read(file.get(), chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR)
            continue;
        // A directory opens, but cannot be read.
        if (n < 0)
            throw MapFileError::cannotOpen(path);
        if (n == 0)
            break;
        const auto size = static_cast<std::size_t>(n);
        const char* nul = static_cast<const char*>(std::memchr(chunk.data(), '\0', size));
        const std::size_t keep = nul ? static_cast<std::size_t>(nul - chunk.data()) : size;
        if (text.size() + keep > MapLines::Capacity)
            throw MapFileError::tooLarge();
        text.append(chunk.data(), keep);
        if (nul)
            break;
    }
    return MapLines(std::move(text));
}
