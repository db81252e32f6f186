#include "desktop/launcher/system.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

// The known folder Documents, wherever it has been redirected (a network share, OneDrive).
std::optional<std::filesystem::path> documentsFolder()
{
    PWSTR path = nullptr;
    const HRESULT result = ::SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &path);
    std::optional<std::filesystem::path> documents;
    if (SUCCEEDED(result))
        documents = std::filesystem::path(path);
    ::CoTaskMemFree(path);
    return documents;
}
