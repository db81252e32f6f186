#include "desktop/launcher/system.h"

#include "mapfile/newfile.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool copyBytes(int from, int to)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, buffer + done, static_cast<std::size_t>(got - done));
            if (put > 0)
                done += put;
            else if (put == 0 || errno != EINTR)
                return false;
        }
    }
}

// The bytes of from in the open file target, on the disk; target is closed.
bool copyToDisk(const fs::path& from, int target)
{
    const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    bool copied = source >= 0 && copyBytes(source, target) && ::fsync(target) == 0;
    if (source >= 0)
        ::close(source);
    copied = ::close(target) == 0 && copied;
    return copied;
}

// The last way (newfile.h): the copy is written under its own name, made only where none
// is, and removed again when it could not be written whole.
bool copyUnderItsName(const fs::path& from, const fs::path& to)
{
    const int target = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (target < 0)
        return errno == EEXIST;
    const bool written = copyToDisk(from, target);
    if (!written)
        ::unlink(to.c_str());
    return written;
}

}  // namespace

bool copyWithoutReplacing(const fs::path& from, const fs::path& to)
{
    const NewTemporary temporary = createTemporaryBeside(to);
    if (temporary.file < 0)
        return false;
    const bool written = copyToDisk(from, temporary.file);
    const Placed placed = written ? placeWithoutReplacing(temporary.name, to) : Placed::refused;
    if (placed == Placed::done)
        return true;
    ::unlink(temporary.name.c_str());
    return written && (placed == Placed::taken || copyUnderItsName(from, to));
}
