#include "desktop/launcher/userfolder.h"

#include "desktop/launcher/system.h"
#include "model/regions.h"

#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The templates' names that have no entry in folder. Any entry of that name, a folder or
// a dangling link too, is the user's and stays; so does one whose state cannot be read.
std::vector<fs::path> missingTemplates(const fs::path& folder)
{
    std::vector<fs::path> missing;
    for (const RegionEntry& region : Regions::entries) {
        if (region.templateFile.empty())
            continue;
        const fs::path name(std::string(region.templateFile));
        std::error_code error;
        if (fs::symlink_status(folder / name, error).type() == fs::file_type::not_found)
            missing.push_back(name);
    }
    return missing;
}

}  // namespace

fs::path prepareUserFolder(const std::optional<fs::path>& documents, const fs::path& templates)
{
    if (!documents)
        return templates;
    const fs::path folder = *documents / "Zellora";
    std::error_code error;
    fs::create_directories(folder, error);
    const FolderAccess access = folderAccess(folder);
    if (access == FolderAccess::none)
        return templates;
    const std::vector<fs::path> missing = missingTemplates(folder);
    if (missing.empty())
        return folder;
    if (access != FolderAccess::write)
        return templates;
    // Only the templates are copied: on Windows the program and its DLLs share their
    // folder. One that fails stays missing, and the next start tries it again.
    for (const fs::path& name : missing)
        copyWithoutReplacing(templates / name, folder / name);
    return folder;
}
