// The steps of a save on Windows (fileaccess.h).
//
// - The path is UTF-8 and reaches Windows as UTF-16, absolute and with "\\?\" in front
//   (paths.h), so letters outside Windows-1252 and paths beyond 260 characters work.
// - The lock is the share mode: the target is opened for writing without FILE_SHARE_WRITE,
//   which fails while another program has it open for writing, or for reading without
//   sharing writing (as ReadMapFile does), and keeps them from opening it so until the
//   save ends.
// - A temporary file takes an existing file's place through ReplaceFileW, which keeps the
//   file's attributes, ACL, alternate data streams and creation time; so every file with
//   one name (nNumberOfLinks 1) is replaced, where a second hard link would keep the old
//   file. A new file takes its name as newfile.h tells. No folder is synced: the file
//   system journals the rename.
// - ReplaceFileW is refused where another program has the file open without
//   FILE_SHARE_DELETE, or the saver may not delete it; the file is then written in place.
// - Room is reserved with FileAllocationInfo, and then by SetEndOfFile at the new length,
//   which also allocates; a file system that grows files sparse (Wine on Linux) is one that
//   cannot reserve.
// - Read-only files (FILE_ATTRIBUTE_READONLY) are refused, and so is anything that is no
//   file on a disk (GetFileType: a named pipe, the console) and a device name as the last
//   part of the path (CON, PRN, AUX, COM1 to COM9, LPT1 to LPT9, with any extension, in any
//   case), which is never opened: writing to a port or a printer can wait for ever. NUL,
//   the null device, takes the save as /dev/null does.
#include "mapfile/fileaccess.h"

#include "mapfile/newfile.h"
#include "mapfile/win32/openfile.h"
#include "mapfile/win32/paths.h"

#include <algorithm>
#include <cstdint>

struct SaveFile {
    // A system path (paths.h); for the target, the file after every symbolic link, where
    // Windows could tell.
    std::wstring name;
    HANDLE handle = INVALID_HANDLE_VALUE;
    // True for a temporary file until it is put in place.
    bool removeOnClose = false;
};

namespace {

// No room for the new bytes: the disk or the user's quota is full.
bool noRoom(DWORD error)
{
    return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL || error == ERROR_NOT_ENOUGH_QUOTA;
}

Step refusedOrFailed(DWORD error)
{
    return noRoom(error) ? Step::failed : Step::refused;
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

}  // namespace

void CloseSaveFile::operator()(SaveFile* file) const
{
    if (file->handle != INVALID_HANDLE_VALUE)
        ::CloseHandle(file->handle);
    if (file->removeOnClose)
        ::DeleteFileW(file->name.c_str());
    delete file;
}

Target openTarget(const std::string& path)
{
    const std::string device = deviceName(path);
    if (device == "NUL") {
        SaveFilePtr null(new SaveFile{L"\\\\.\\NUL"});
        null->handle = ::CreateFileW(null->name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
        if (null->handle == INVALID_HANDLE_VALUE)
            return {};
        return {Found::device, std::move(null)};
    }
    SaveFilePtr file(new SaveFile{device.empty() ? systemPath(path) : std::wstring()});
    if (file->name.empty())
        return {};
    // ReplaceFileW needs the reading and deleting shared.
    file->handle = openDiskFile(file->name, GENERIC_WRITE | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                OPEN_EXISTING);
    if (file->handle == INVALID_HANDLE_VALUE)
        return {::GetLastError() == ERROR_FILE_NOT_FOUND ? Found::nothing : Found::refused, std::move(file)};
    BY_HANDLE_FILE_INFORMATION info{};
    // Windows opens no read-only file for writing; Wine run as root does.
    if (!::GetFileInformationByHandle(file->handle, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY))
        return {};
    // Through a symbolic link the file it names is replaced, and the link stays.
    const std::wstring final = finalPath(file->handle);
    if (!final.empty())
        file->name = final;
    return {Found::file, std::move(file), !final.empty() && info.nNumberOfLinks == 1};
}

Made makeTemporary(const SaveFile& target)
{
    const NewTemporary made = createTemporaryBeside(target.name);
    if (made.file == INVALID_HANDLE_VALUE)
        return {refusedOrFailed(::GetLastError()), nullptr};
    return {Step::done, SaveFilePtr(new SaveFile{made.name.native(), made.file, true})};
}

Made createFile(const SaveFile& target)
{
    // CREATE_NEW follows a symbolic link and makes the missing file it names. DELETE: a
    // file this save made and could not fill goes again through this handle.
    SaveFilePtr file(new SaveFile{target.name});
    file->handle = openDiskFile(target.name, GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE, CREATE_NEW);
    if (file->handle == INVALID_HANDLE_VALUE)
        return {refusedOrFailed(::GetLastError()), nullptr};
    return {Step::done, std::move(file)};
}

bool writeAll(SaveFile& file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file.handle, bytes.data(), size, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

bool flushToDisk(SaveFile& file)
{
    return ::FlushFileBuffers(file.handle);
}

bool closeNow(SaveFile& file)
{
    const HANDLE handle = file.handle;
    file.handle = INVALID_HANDLE_VALUE;
    return ::CloseHandle(handle);
}

Step reserveRoom(SaveFile& file, std::size_t size)
{
    LARGE_INTEGER length{};
    // An allocation below the file's length would cut the file, and only a longer file
    // needs more room.
    if (!::GetFileSizeEx(file.handle, &length) || size <= static_cast<std::uint64_t>(length.QuadPart))
        return Step::done;
    FILE_ALLOCATION_INFO allocation{};
    allocation.AllocationSize.QuadPart = static_cast<LONGLONG>(size);
    // Where a file system takes no FileAllocationInfo, setLength reserves by growing the
    // file.
    if (!::SetFileInformationByHandle(file.handle, FileAllocationInfo, &allocation, sizeof allocation)
        && noRoom(::GetLastError()))
        return Step::failed;
    return Step::done;
}

Step setLength(SaveFile& file, std::size_t size)
{
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    if (!::SetFilePointerEx(file.handle, end, nullptr, FILE_BEGIN) || !::SetEndOfFile(file.handle))
        return refusedOrFailed(::GetLastError());
    // The bytes that follow go to the start.
    const LARGE_INTEGER start{};
    return ::SetFilePointerEx(file.handle, start, nullptr, FILE_BEGIN) ? Step::done : Step::failed;
}

PutInPlace putInPlace(SaveFile& temporary, const SaveFile& target)
{
    if (target.handle == INVALID_HANDLE_VALUE) {
        if (placeWithoutReplacing(temporary.name, target.name) != Placed::done)
            return {Replaced::refused};
        temporary.removeOnClose = false;
        return {Replaced::done};
    }
    // The old file waits under a name of its own until the new one is in place, and is
    // deleted then (a program that still has it open keeps it until it lets go). Without
    // that name, a ReplaceFileW that fails half-way may leave neither file under target's
    // name.
    const auto [made, backup] = makeTemporary(target);
    // Nothing has changed yet: a file that cannot be replaced so is written in place.
    if (made != Step::done)
        return {Replaced::refused};
    closeNow(*backup);
    if (::ReplaceFileW(target.name.c_str(), temporary.name.c_str(), backup->name.c_str(), 0, nullptr, nullptr)) {
        temporary.removeOnClose = false;
        return {Replaced::done};
    }
    // The old file went to the backup name, the new one not into its place.
    if (::GetLastError() == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2
        && !::MoveFileExW(backup->name.c_str(), target.name.c_str(), MOVEFILE_WRITE_THROUGH)) {
        // Neither is at the name now: both stay where they are, the complete new drawing
        // and the old one, and the user is told where.
        backup->removeOnClose = false;
        temporary.removeOnClose = false;
        return {Replaced::keptBoth, shownPath(target.name), shownPath(temporary.name), shownPath(backup->name)};
    }
    return {Replaced::refused};
}

bool syncFolder(const SaveFile&)
{
    // The file system journals the rename.
    return true;
}

void removeMade(SaveFile& made)
{
    FILE_DISPOSITION_INFO disposition{TRUE};
    ::SetFileInformationByHandle(made.handle, FileDispositionInfo, &disposition, sizeof disposition);
}
