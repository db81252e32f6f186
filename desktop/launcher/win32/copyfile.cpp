#include "desktop/launcher/system.h"

#include <string>

#include <windows.h>

namespace fs = std::filesystem;

// MoveFileExW without MOVEFILE_REPLACE_EXISTING gives the copy its name and fails where
// the name is taken.
bool copyWithoutReplacing(const fs::path& from, const fs::path& to)
{
    const fs::path temporary =
        to.parent_path() / (L"." + to.filename().native() + L"." + std::to_wstring(::GetCurrentProcessId()) + L".tmp");
    if (!::CopyFileW(from.c_str(), temporary.c_str(), FALSE)) {
        ::DeleteFileW(temporary.c_str());
        return false;
    }
    if (::MoveFileExW(temporary.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH))
        return true;
    const DWORD error = ::GetLastError();
    ::DeleteFileW(temporary.c_str());
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
}
