#include "desktop/launcher/system.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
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

// The bytes of from in the open file target, on the disk.
bool copyToDisk(const fs::path& from, int target)
{
    const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return false;
    const bool copied = copyBytes(source, target) && ::fsync(target) == 0;
    ::close(source);
    return copied;
}

// The bytes of from in a new temporary file beside to; its path, or "" when it could not
// be written whole (nothing of it is left then).
std::string temporaryCopy(const fs::path& from, const fs::path& to)
{
    std::string temporary = (to.parent_path() / ("." + to.filename().native() + ".XXXXXX")).native();
    const int target = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (target < 0)
        return "";
    // mkostemp makes the file for its owner alone; the copy gets the mode a saved map
    // file gets.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    bool written = ::fchmod(target, 0666 & ~mask) == 0 && copyToDisk(from, target);
    written = ::close(target) == 0 && written;
    if (written)
        return temporary;
    ::unlink(temporary.c_str());
    return "";
}

// The last way, where a name can be given neither by a link nor by a rename: the copy is
// written under its own name, made only where none is, and removed again when it could
// not be written whole.
bool copyUnderItsName(const fs::path& from, const fs::path& to)
{
    const int target = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (target < 0)
        return errno == EEXIST;
    bool written = copyToDisk(from, target);
    written = ::close(target) == 0 && written;
    if (!written)
        ::unlink(to.c_str());
    return written;
}

}  // namespace

// link() gives the copy its name atomically and fails where the name is taken; unlike a
// rename without replacing, it works on NFS too, where school homes often are. Where
// there are no hard links (vfat, exFAT, many FUSE and GVfs mounts) renameat2 does the
// same, and where that is unknown too, an exclusive create.
bool copyWithoutReplacing(const fs::path& from, const fs::path& to)
{
    const std::string temporary = temporaryCopy(from, to);
    if (temporary.empty())
        return false;
    if (::link(temporary.c_str(), to.c_str()) == 0 || errno == EEXIST) {
        ::unlink(temporary.c_str());
        return true;
    }
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    const bool taken = errno == EEXIST;
    ::unlink(temporary.c_str());
    return taken || copyUnderItsName(from, to);
}
