#include "mapfile/fileaccess.h"

#include "mapfile/mapfileerror.h"
#include "mapfile/posix/filedescriptor.h"
#include "mapfile/posix/openfile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string_view>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

// False when fewer bytes were stored than asked (disk full, file size limit, I/O error).
bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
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

// No room for a new file: the disk or the quota is full.
bool noRoom(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

// A file next to target that is removed again unless it was renamed.
class Temporary {
public:
    // Created with 0666 rather than by mkstemp (0600), so that umask and default ACLs give
    // a new map file the mode they would give the target.
    explicit Temporary(const std::string& target)
    {
        std::mt19937 random(std::random_device{}());
        const std::string stem = folderOf(target) + "/.zellora-";
        for (int attempt = 0; attempt < 16; ++attempt) {
            char suffix[16];
            std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
            name_ = stem + suffix;
            fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0 || errno != EEXIST)
                break;
        }
        error_ = errno;
    }
    ~Temporary()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!renamed_ && made())
            ::unlink(name_.c_str());
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    bool made() const { return fd_ >= 0 || closed_; }
    // errno of the failed creation.
    int error() const { return error_; }
    int fd() const { return fd_; }
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        closed_ = true;
        return ::close(fd) == 0;
    }
    bool renameTo(const std::string& target)
    {
        renamed_ = ::rename(name_.c_str(), target.c_str()) == 0;
        return renamed_;
    }

private:
    std::string name_;
    int fd_ = -1;
    int error_ = 0;
    bool closed_ = false;
    bool renamed_ = false;
};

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

// Without this a power cut right after the rename can bring the old file back.
void syncFolder(const std::string& file)
{
    FileDescriptor folder(::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // EINVAL: a file system with nothing to sync for a folder.
    if (folder.valid() && ::fsync(folder.get()) != 0 && errno != EINVAL)
        throw MapFileError::writeFailed();
}

// Writes the bytes to a temporary file and renames it over target, giving it the owner,
// group and mode of old where there is an old file. False, with nothing changed, where
// that road is closed and the caller must write in place.
bool replaceThroughTemporary(const std::string& target, const struct stat* old, std::string_view bytes)
{
    Temporary temporary(target);
    if (!temporary.made()) {
        if (noRoom(temporary.error()))
            throw MapFileError::writeFailed();
        return false;
    }
    if (old && !takeOwnerAndMode(temporary.fd(), *old))
        return false;
    if (!writeAll(temporary.fd(), bytes) || ::fsync(temporary.fd()) != 0 || !temporary.close())
        throw MapFileError::writeFailed();
    if (!temporary.renameTo(target))
        return false;
    syncFolder(target);
    return true;
}

// Makes sure the file can take size bytes before any of its bytes change. False where
// the file system cannot reserve space at all.
bool reserve(int fd, std::size_t size)
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && size > limit.rlim_cur)
        throw MapFileError::writeFailed();
    if (size == 0)
        return true;
    // KEEP_SIZE: the reservation alone changes neither the length nor a byte of the file.
    int result;
    do
        result = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size));
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return true;
    if (errno == EOPNOTSUPP || errno == ENOSYS)
        return false;
    throw MapFileError::writeFailed();
}

void writeInPlace(const std::string& path, int fd, std::string_view bytes)
{
    // Cutting to the new length rather than to nothing keeps the blocks just reserved.
    const bool reserved = reserve(fd, bytes.size());
    if (::ftruncate(fd, reserved ? static_cast<off_t>(bytes.size()) : 0) != 0)
        throw MapFileError::cannotCreate(path);
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0)
        throw MapFileError::writeFailed();
}

void writeNewFile(const std::string& path, std::string_view bytes)
{
    struct stat link {};
    // Only a dangling symbolic link is there: creating through it makes the file it names,
    // where a rename would replace the link itself.
    const bool danglingLink = ::lstat(path.c_str(), &link) == 0;
    if (!danglingLink && replaceThroughTemporary(path, nullptr, bytes))
        return;
    FileDescriptor file(openMapFile(path, O_WRONLY | O_CREAT | (danglingLink ? 0 : O_EXCL), 0666));
    if (!file.valid() && noRoom(errno))
        throw MapFileError::writeFailed();
    if (!file.valid() || ::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
        throw MapFileError::cannotCreate(path);
    try {
        writeInPlace(path, file.get(), bytes);
    } catch (const MapFileError&) {
        // The file was not there before; a part of the drawing is no file to keep.
        if (const auto made = realPath(path))
            ::unlink(made->c_str());
        throw;
    }
}

// True when a temporary file renamed over the file would show everyone the same file
// with new bytes: no other name keeps the old inode, and no extended attributes (ACLs,
// labels) stay behind on it.
bool replaceable(int fd, const struct stat& st)
{
    const ssize_t attributes = ::flistxattr(fd, nullptr, 0);
    return st.st_nlink == 1 && (attributes == 0 || (attributes < 0 && errno == ENOTSUP));
}

}  // namespace

void writeWholeFile(const std::string& path, std::string_view bytes)
{
    // Opening the target for writing first is the test that it may be written at all;
    // a read-only file or a directory fails here, before anything changes.
    FileDescriptor existing(openMapFile(path, O_WRONLY));
    if (!existing.valid()) {
        if (errno != ENOENT)
            throw MapFileError::cannotCreate(path);
        writeNewFile(path, bytes);
        return;
    }
    struct stat st {};
    if (::flock(existing.get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(existing.get(), &st) != 0)
        throw MapFileError::cannotCreate(path);

    if (!S_ISREG(st.st_mode)) {
        if (!writeAll(existing.get(), bytes))
            throw MapFileError::writeFailed();
        return;
    }
    if (replaceable(existing.get(), st)) {
        // Through a symbolic link the file it names is replaced, and the link stays.
        const auto target = realPath(path);
        if (target && replaceThroughTemporary(*target, &st, bytes))
            return;
    }
    writeInPlace(path, existing.get(), bytes);
}
