/*
 * Streams a file through one fixed buffer under a shared flock that is tried once, not waited for;
 * the descriptor's owner drops the lock on return and on a throw.
 */
#include "mapfile/fileaccess.h"

#include "mapfile/mapfileerror.h"
#include "mapfile/posix/filedescriptor.h"
#include "mapfile/posix/openfile.h"

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>

void readFileChunks(const std::string& path, const std::function<bool(std::string_view chunk)>& take)
{
    FileDescriptor file(openMapFile(path, O_RDONLY));
    if (!file.valid() || ::flock(file.get(), LOCK_SH | LOCK_NB) != 0)
        throw MapFileError::cannotOpen(path);

    std::array<char, 65536> chunk;
    for (;;) {
        const ssize_t n = ::read(file.get(), chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR)
            continue;
        // A directory opens, but cannot be read.
        if (n < 0)
            throw MapFileError::cannotOpen(path);
        // The view points into chunk, which the next read overwrites, so take must copy what it
        // keeps.
        if (n == 0 || !take(std::string_view(chunk.data(), static_cast<std::size_t>(n))))
            return;
    }
}
