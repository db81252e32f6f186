#include "mapfile/fileaccess.h"

#include "mapfile/mapfileerror.h"
#include "mapfile/win32/handle.h"
#include "mapfile/win32/openfile.h"
#include "mapfile/win32/paths.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>

namespace {

// False when fewer bytes were stored than asked (disk full, quota, I/O error).
bool writeAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), size, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// No room for the new bytes: the disk or the user's quota is full.
bool noRoom(DWORD error)
{
    return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL || error == ERROR_NOT_ENOUGH_QUOTA;
}

// A new file in a folder (a system path ending in a backslash), deleted again unless kept.
class Temporary {
public:
    explicit Temporary(const std::wstring& folder)
    {
        std::mt19937 random(std::random_device{}());
        for (int attempt = 0; attempt < 16; ++attempt) {
            char suffix[16];
            std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
            name_ = folder + L".zellora-" + std::wstring(suffix, suffix + 8);
            // No sharing: nobody else gets at the bytes before they are complete.
            handle_ = ::CreateFileW(name_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            error_ = ::GetLastError();
            if (handle_ != INVALID_HANDLE_VALUE || (error_ != ERROR_FILE_EXISTS && error_ != ERROR_ALREADY_EXISTS))
                break;
        }
        made_ = handle_ != INVALID_HANDLE_VALUE;
    }
    ~Temporary()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle_);
        if (made_ && !kept_)
            ::DeleteFileW(name_.c_str());
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    bool made() const { return made_; }
    // GetLastError() of the failed creation.
    DWORD error() const { return error_; }
    HANDLE handle() const { return handle_; }
    const std::wstring& name() const { return name_; }
    bool close()
    {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return ::CloseHandle(handle) != 0;
    }
    // Whatever has the name now stays.
    void keep() { kept_ = true; }

private:
    std::wstring name_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    DWORD error_ = 0;
    bool made_ = false;
    bool kept_ = false;
};

// Puts the complete, closed temporary file in the place of the existing file target. The
// old file waits under a name of its own until the new one is in place, and is deleted
// then: without that name, a ReplaceFileW that fails half-way may leave neither file
// under target's name. False, with the old file in its place, where Windows refuses.
bool replaceWith(Temporary& temporary, const std::wstring& target)
{
    Temporary backup(folderOf(target));
    if (!backup.made()) {
        if (noRoom(backup.error()))
            throw MapFileError::writeFailed();
        return false;
    }
    backup.close();
    if (::ReplaceFileW(target.c_str(), temporary.name().c_str(), backup.name().c_str(), 0, nullptr, nullptr)) {
        temporary.keep();
        return true;
    }
    // The old file went to the backup name, the new one not into its place.
    if (::GetLastError() == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2
        && !::MoveFileExW(backup.name().c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
        // The old bytes are under that name only now: they stay.
        backup.keep();
        throw MapFileError::writeFailed();
    }
    return false;
}

// Writes the bytes to a temporary file beside target (a system path) and puts it in
// target's place: with ReplaceFileW over an existing file, which gives the new file the
// old one's attributes, ACL, alternate data streams and creation time, with MoveFileExW
// where there is none. False, with nothing changed, where that road is closed and the
// caller must write in place.
bool replaceThroughTemporary(const std::wstring& target, bool existing, std::string_view bytes)
{
    Temporary temporary(folderOf(target));
    if (!temporary.made()) {
        if (noRoom(temporary.error()))
            throw MapFileError::writeFailed();
        return false;
    }
    if (!writeAll(temporary.handle(), bytes) || !::FlushFileBuffers(temporary.handle()) || !temporary.close())
        throw MapFileError::writeFailed();
    if (existing)
        return replaceWith(temporary, target);
    // Not over a file that has appeared since: that is no file this save may replace.
    if (!::MoveFileExW(temporary.name().c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH))
        return false;
    temporary.keep();
    return true;
}

// Makes sure the file can take size bytes before any of its bytes change. Only a longer
// file needs more room; where a file system takes no FileAllocationInfo, the SetEndOfFile
// that follows reserves by growing the file, except where it grows files sparse (Wine on
// Linux).
void reserve(HANDLE file, std::uint64_t oldSize, std::size_t size)
{
    // An allocation below the file's length would cut the file.
    if (size <= oldSize)
        return;
    FILE_ALLOCATION_INFO allocation{};
    allocation.AllocationSize.QuadPart = static_cast<LONGLONG>(size);
    if (!::SetFileInformationByHandle(file, FileAllocationInfo, &allocation, sizeof allocation)
        && noRoom(::GetLastError()))
        throw MapFileError::writeFailed();
}

void writeInPlace(const std::string& path, HANDLE file, std::uint64_t oldSize, std::string_view bytes)
{
    reserve(file, oldSize, bytes.size());
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(bytes.size());
    // Cutting to the new length rather than to nothing keeps the clusters just reserved.
    if (!::SetFilePointerEx(file, end, nullptr, FILE_BEGIN) || !::SetEndOfFile(file)) {
        if (noRoom(::GetLastError()))
            throw MapFileError::writeFailed();
        throw MapFileError::cannotCreate(path);
    }
    const LARGE_INTEGER start{};
    if (!::SetFilePointerEx(file, start, nullptr, FILE_BEGIN) || !writeAll(file, bytes) || !::FlushFileBuffers(file))
        throw MapFileError::writeFailed();
}

void writeNewFile(const std::string& path, const std::wstring& target, std::string_view bytes)
{
    if (replaceThroughTemporary(target, false, bytes))
        return;
    // DELETE: a file this save made and could not fill goes again through this handle.
    Handle file(openDiskFile(target, GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE, CREATE_NEW));
    if (!file.valid() && noRoom(::GetLastError()))
        throw MapFileError::writeFailed();
    if (!file.valid())
        throw MapFileError::cannotCreate(path);
    try {
        writeInPlace(path, file.get(), 0, bytes);
    } catch (const MapFileError&) {
        // The file was not there before; a part of the drawing is no file to keep.
        FILE_DISPOSITION_INFO disposition{TRUE};
        ::SetFileInformationByHandle(file.get(), FileDispositionInfo, &disposition, sizeof disposition);
        throw;
    }
}

// The system path of the file itself, after every symbolic link; empty where Windows
// cannot tell.
std::wstring finalPath(HANDLE file)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = ::GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (size == 0)
            return {};
        if (size < path.size()) {
            path.resize(size);
            return path;
        }
        path.resize(size);
    }
}

std::uint64_t sizeOf(const BY_HANDLE_FILE_INFORMATION& info)
{
    return (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
}

}  // namespace

void writeWholeFile(const std::string& path, std::string_view bytes)
{
    const std::string device = deviceName(path);
    // The null device takes every byte and keeps none, as /dev/null does: nothing to open.
    if (device == "NUL")
        return;
    // Any other device is never opened: writing to a port or a printer can wait for ever.
    const std::wstring target = device.empty() ? systemPath(path) : std::wstring();
    if (target.empty())
        throw MapFileError::cannotCreate(path);

    // Opening the target for writing first is the test that it may be written at all (a
    // folder, a read-only file and a file open elsewhere fail here), and the lock: without
    // FILE_SHARE_WRITE no other program opens it for writing, nor for reading without
    // sharing writing as ReadMapFile does, until this handle closes. ReplaceFileW needs
    // the reading and deleting shared.
    Handle existing(openDiskFile(target, GENERIC_WRITE | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                 OPEN_EXISTING));
    if (!existing.valid()) {
        if (::GetLastError() != ERROR_FILE_NOT_FOUND)
            throw MapFileError::cannotCreate(path);
        writeNewFile(path, target, bytes);
        return;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    // Windows opens no read-only file for writing; Wine run as root does.
    if (!::GetFileInformationByHandle(existing.get(), &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY))
        throw MapFileError::cannotCreate(path);
    // A second hard link would keep the old file under its name.
    if (info.nNumberOfLinks == 1) {
        // Through a symbolic link the file it names is replaced, and the link stays.
        const std::wstring file = finalPath(existing.get());
        if (!file.empty() && replaceThroughTemporary(file, true, bytes))
            return;
    }
    writeInPlace(path, existing.get(), sizeOf(info), bytes);
}
