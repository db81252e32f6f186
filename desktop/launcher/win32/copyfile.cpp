#include "desktop/launcher/system.h"

#include "mapfile/newfile.h"

#include <windows.h>

namespace fs = std::filesystem;

namespace {

// The bytes of from in the open file target, on the disk; target is closed.
bool copyToDisk(const fs::path& from, HANDLE target)
{
    const HANDLE source = ::CreateFileW(from.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    bool copied = source != INVALID_HANDLE_VALUE;
    char buffer[65536];
    for (DWORD got = 0; copied;) {
        copied = ::ReadFile(source, buffer, sizeof buffer, &got, nullptr);
        if (!copied || got == 0)
            break;
        DWORD put = 0;
        copied = ::WriteFile(target, buffer, got, &put, nullptr) && put == got;
    }
    copied = copied && ::FlushFileBuffers(target);
    if (source != INVALID_HANDLE_VALUE)
        ::CloseHandle(source);
    return ::CloseHandle(target) && copied;
}

// The last way (newfile.h): the copy is written under its own name, made only where none
// is, and removed again when it could not be written whole.
bool copyUnderItsName(const fs::path& from, const fs::path& to)
{
    const HANDLE target = ::CreateFileW(to.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                        nullptr);
    if (target == INVALID_HANDLE_VALUE)
        return ::GetLastError() == ERROR_FILE_EXISTS || ::GetLastError() == ERROR_ALREADY_EXISTS;
    const bool written = copyToDisk(from, target);
    if (!written)
        ::DeleteFileW(to.c_str());
    return written;
}

}  // namespace

bool copyWithoutReplacing(const fs::path& from, const fs::path& to)
{
    const NewTemporary temporary = createTemporaryBeside(to);
    if (temporary.file == INVALID_HANDLE_VALUE)
        return false;
    const bool written = copyToDisk(from, temporary.file);
    const Placed placed = written ? placeWithoutReplacing(temporary.name, to) : Placed::refused;
    if (placed == Placed::done)
        return true;
    ::DeleteFileW(temporary.name.c_str());
    return written && (placed == Placed::taken || copyUnderItsName(from, to));
}
