/*
 * Asks for search permission before write permission, so a writable folder that cannot be entered
 * still counts as none.
 */
#include "desktop/launcher/system.h"

#include <unistd.h>

namespace fs = std::filesystem;

FolderAccess folderAccess(const fs::path& folder)
{
    std::error_code error;
    if (!fs::is_directory(folder, error) || ::access(folder.c_str(), X_OK) != 0)
        return FolderAccess::none;
    return ::access(folder.c_str(), W_OK) == 0 ? FolderAccess::write : FolderAccess::read;
}
