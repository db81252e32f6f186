#include "mapwriter.h"

#include "filedescriptor.h"
#include "mapfileerror.h"
#include "openfile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string_view>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace {

std::string fileBytes(const MapLines& lines)
{
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bytes += lines[i];
        bytes += "\r\n";
    }
    return bytes;
}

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

// An unused file next to target, or -1. Created with 0666 rather than by mkstemp (0600),
// so that umask and default ACLs give a new map file the mode they would give the target.
int createTemporary(const std::string& target, std::string& name)
{
    std::mt19937 random(std::random_device{}());
    const std::string stem = folderOf(target) + "/.zellora-";
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
        name = stem + suffix;
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes the bytes to a temporary file and renames it over target. False when no
// temporary file could be made there, so the caller writes in place instead.
bool replaceThroughTemporary(const std::string& path, const std::string& target,
                             std::optional<mode_t> mode, std::string_view bytes)
{
    std::string name;
    FileDescriptor temporary(createTemporary(target, name));
    if (!temporary.valid())
        return false;
    const bool stored = (!mode || ::fchmod(temporary.get(), *mode) == 0)
        && writeAll(temporary.get(), bytes)
        && ::fsync(temporary.get()) == 0
        && temporary.close();
    if (!stored) {
        ::unlink(name.c_str());
        throw MapFileError::writeFailed();
    }
    if (::rename(name.c_str(), target.c_str()) != 0) {
        ::unlink(name.c_str());
        throw MapFileError::cannotCreate(path);
    }
    return true;
}

void writeInPlace(int fd, std::string_view bytes, bool regular)
{
    if (!writeAll(fd, bytes) || (regular && ::fsync(fd) != 0))
        throw MapFileError::writeFailed();
}

void writeNewFile(const std::string& path, std::string_view bytes)
{
    struct stat link {};
    // Only a dangling symbolic link is there: creating through it makes the file it names,
    // where a rename would replace the link itself.
    const bool danglingLink = ::lstat(path.c_str(), &link) == 0;
    if (!danglingLink && replaceThroughTemporary(path, path, std::nullopt, bytes))
        return;
    FileDescriptor file(openMapFile(path, O_WRONLY | O_CREAT | O_TRUNC, 0666));
    if (!file.valid() || ::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
        throw MapFileError::cannotCreate(path);
    writeInPlace(file.get(), bytes, true);
}

std::optional<std::string> realPath(const std::string& path)
{
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real)
        return std::nullopt;
    return std::string(real.get());
}

}  // namespace

void WriteMapFile(const std::string& path, const MapLines& lines)
{
    const std::string bytes = fileBytes(lines);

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

    const bool regular = S_ISREG(st.st_mode);
    if (regular) {
        // Through a symbolic link the file it names is replaced, and the link stays.
        const auto target = realPath(path);
        if (target && replaceThroughTemporary(path, *target, st.st_mode & 07777, bytes))
            return;
        if (::ftruncate(existing.get(), 0) != 0)
            throw MapFileError::cannotCreate(path);
    }
    writeInPlace(existing.get(), bytes, regular);
}
