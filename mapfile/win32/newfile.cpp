/*
 * Creates the temporary file and later moves it to its final name, leaving the test for an
 * existing entry to Windows in both steps. The error code decides between retrying, taken and
 * refused.
 */
#include "mapfile/newfile.h"

#include <cwchar>
#include <random>
#include <string>

#include <windows.h>

namespace fs = std::filesystem;

NewTemporary createTemporaryBeside(const fs::path& path)
{
    const std::wstring& full = path.native();
    // Either separator ends the folder part; with none, npos + 1 wraps to 0 and the stem is
    // relative.
    const std::wstring stem = full.substr(0, full.find_last_of(L"\\/") + 1) + L".zellora-";
    std::mt19937 random(std::random_device{}());
    NewTemporary made{INVALID_HANDLE_VALUE, {}};
    for (int attempt = 0; attempt < 16; ++attempt) {
        wchar_t suffix[16];
        std::swprintf(suffix, 16, L"%08x", static_cast<unsigned>(random()));
        made.name = stem + suffix;
        // No sharing: nobody else gets at the bytes before they are complete.
        made.file = ::CreateFileW(made.name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
        // Read at once, since a later API call may overwrite it.
        const DWORD error = ::GetLastError();
        if (made.file != INVALID_HANDLE_VALUE || (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS))
            break;
    }
    return made;
}

Placed placeWithoutReplacing(const fs::path& temporary, const fs::path& name)
{
    // Write-through makes the call return only after the move has reached the disk.
    if (::MoveFileExW(temporary.c_str(), name.c_str(), MOVEFILE_WRITE_THROUGH))
        return Placed::done;
    const DWORD error = ::GetLastError();
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? Placed::taken : Placed::refused;
}
