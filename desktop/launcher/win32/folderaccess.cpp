#include "desktop/launcher/system.h"

#include <string>

#include <windows.h>

namespace fs = std::filesystem;

// Who may write is told by the folder's access list, which only trying to write answers
// simply: a hidden file that goes away when closed.
FolderAccess folderAccess(const fs::path& folder)
{
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return FolderAccess::none;
    const fs::path probe = folder / (L".zellora-" + std::to_wstring(::GetCurrentProcessId()) + L".probe");
    const HANDLE file = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FolderAccess::read;
    ::CloseHandle(file);
    return FolderAccess::write;
}
