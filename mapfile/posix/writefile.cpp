// The steps of a save on Linux (fileaccess.h).
//
// - The lock is flock(LOCK_EX), which readers taking LOCK_SH (as ReadMapFile does) and
//   other writers respect.
// - A temporary file is renamed over an existing file, and the folder synced after. It
//   stands for the file only where it can be the same file to everyone who looks: one name
//   (no other hard link), no extended attributes (ACLs are stored as such), an owner and
//   group the saver may give it, and the permission bits copied. The rename is refused for
//   a foreign file in a sticky folder, a bind-mounted file and across file systems.
// - A new file takes its name as newfile.h tells; a file system that has no way for it
//   gets the new file made in place.
// - Room is reserved with fallocate, and the file size limit checked.
// - A FIFO or a socket is opened without waiting (openfile.h) and refused, as is every
//   device but the memory devices that discard or refuse the bytes at once.
#include "mapfile/fileaccess.h"

#include "mapfile/newfile.h"
#include "mapfile/posix/filedescriptor.h"
#include "mapfile/posix/openfile.h"

#include <cerrno>
#include <cstdlib>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

struct SaveFile {
    // Where the file is; for a file opened or made through symbolic links, where they lead.
    std::string name;
    int fd = -1;
    // True for a temporary file until it is put in place.
    bool removeOnClose = false;
    // The target as it was opened: owner, group and mode for its replacement.
    struct stat opened {};
};

namespace {

// No room for a new file or its bytes: the disk or the quota is full.
bool noRoom(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

Step refusedOrFailed(int error)
{
    return noRoom(error) ? Step::failed : Step::refused;
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::optional<std::string> realPath(const std::string& path)
{
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real)
        return std::nullopt;
    return std::string(real.get());
}

// True when no extended attributes (ACLs, labels) would stay behind on the old inode.
bool withoutAttributes(int fd)
{
    const ssize_t attributes = ::flistxattr(fd, nullptr, 0);
    return attributes == 0 || (attributes < 0 && errno == ENOTSUP);
}

// /dev/null, /dev/zero and /dev/full, which keep nothing and never wait. A terminal can
// hold a write back (flow control, a stopped output), a port waits for its line, and a
// disk would take the drawing over what it holds.
bool takesBytesAtOnce(const struct stat& device)
{
    const unsigned memoryDevices = 1;
    const unsigned null = 3, zero = 5, full = 7;
    const unsigned minor = ::minor(device.st_rdev);
    return S_ISCHR(device.st_mode) && ::major(device.st_rdev) == memoryDevices
        && (minor == null || minor == zero || minor == full);
}

// Gives the new file the old one's owner, group and permission bits. False where the
// saver may not give them (a foreign owner, a group the saver is not in).
bool takeOwnerAndMode(int fd, const struct stat& old)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return false;
    // fchown first: it clears set-user-ID and set-group-ID bits that fchmod then restores.
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

}  // namespace

void CloseSaveFile::operator()(SaveFile* file) const
{
    if (file->fd >= 0)
        ::close(file->fd);
    if (file->removeOnClose)
        ::unlink(file->name.c_str());
    delete file;
}

Target openTarget(const std::string& path)
{
    SaveFilePtr file(new SaveFile{path});
    file->fd = openMapFile(path, O_WRONLY);
    if (file->fd < 0)
        return {errno == ENOENT ? Found::nothing : Found::refused, std::move(file)};
    if (::flock(file->fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(file->fd, &file->opened) != 0)
        return {};
    // FIFOs and sockets were refused by openMapFile.
    if (!S_ISREG(file->opened.st_mode)) {
        if (!takesBytesAtOnce(file->opened))
            return {};
        return {Found::device, std::move(file)};
    }
    // Through a symbolic link the file it names is replaced, and the link stays.
    const auto real = realPath(path);
    if (real)
        file->name = *real;
    const bool replaceable = real && file->opened.st_nlink == 1 && withoutAttributes(file->fd);
    return {Found::file, std::move(file), replaceable};
}

Made makeTemporary(const SaveFile& target)
{
    const NewTemporary made = createTemporaryBeside(target.name);
    if (made.file < 0)
        return {refusedOrFailed(errno), nullptr};
    SaveFilePtr temporary(new SaveFile{made.name.native(), made.file, true});
    if (target.fd >= 0 && !takeOwnerAndMode(temporary->fd, target.opened))
        return {Step::refused, nullptr};
    return {Step::done, std::move(temporary)};
}

Made createFile(const SaveFile& target)
{
    // O_EXCL makes no file through a symbolic link; without it, open makes the missing
    // file a link names, as Windows' CREATE_NEW does.
    struct stat link {};
    const bool throughLink = ::lstat(target.name.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
    SaveFilePtr file(new SaveFile{target.name});
    file->fd = openMapFile(target.name, O_WRONLY | O_CREAT | (throughLink ? 0 : O_EXCL), 0666);
    if (file->fd < 0)
        return {refusedOrFailed(errno), nullptr};
    if (const auto made = realPath(target.name))
        file->name = *made;
    if (::flock(file->fd, LOCK_EX | LOCK_NB) != 0)
        return {Step::refused, nullptr};
    return {Step::done, std::move(file)};
}

bool writeAll(SaveFile& file, std::string_view bytes)
{
    // The descriptor is new, so its offset is the start of the file: setLength leaves it.
    while (!bytes.empty()) {
        const ssize_t n = ::write(file.fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool flushToDisk(SaveFile& file)
{
    return ::fsync(file.fd) == 0;
}

bool closeNow(SaveFile& file)
{
    const int fd = file.fd;
    file.fd = -1;
    return ::close(fd) == 0;
}

Step reserveRoom(SaveFile& file, std::size_t size)
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && size > limit.rlim_cur)
        return Step::failed;
    if (size == 0)
        return Step::done;
    // KEEP_SIZE: the reservation alone changes neither the length nor a byte of the file.
    int result;
    do
        result = ::fallocate(file.fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size));
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return Step::done;
    return errno == EOPNOTSUPP || errno == ENOSYS ? Step::refused : Step::failed;
}

Step setLength(SaveFile& file, std::size_t size)
{
    return ::ftruncate(file.fd, static_cast<off_t>(size)) == 0 ? Step::done : refusedOrFailed(errno);
}

PutInPlace putInPlace(SaveFile& temporary, const SaveFile& target)
{
    // A rename replaces what is at the name, a symbolic link itself rather than the file it
    // names. A new file replaces nothing, and where the file system has no way for that,
    // it is made in place.
    const bool placed = target.fd >= 0
        ? ::rename(temporary.name.c_str(), target.name.c_str()) == 0
        : placeWithoutReplacing(temporary.name, target.name) == Placed::done;
    if (!placed)
        return {Replaced::refused};
    temporary.removeOnClose = false;
    return {Replaced::done};
}

bool syncFolder(const SaveFile& target)
{
    FileDescriptor folder(::open(folderOf(target.name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // EINVAL: a file system with nothing to sync for a folder.
    return !folder.valid() || ::fsync(folder.get()) == 0 || errno == EINVAL;
}

void removeMade(SaveFile& made)
{
    ::unlink(made.name.c_str());
}
