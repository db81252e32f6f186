#include "desktop/launcher/userfolder.h"

#include "desktop/launcher/system.h"
#include "model/regions.h"

#include <string>

namespace fs = std::filesystem;

namespace {

// True when folder holds an entry of each template's name afterwards. Only the templates
// are copied: on Windows the program and its DLLs share their folder.
bool hasEveryTemplate(const fs::path& folder, const fs::path& templates)
{
    for (const RegionEntry& region : Regions::entries) {
        if (region.templateFile.empty())
            continue;
        const fs::path name(std::string(region.templateFile));
        const fs::path target = folder / name;
        // Any entry of that name, a folder or a dangling link too, is the user's and stays.
        std::error_code error;
        if (fs::symlink_status(target, error).type() == fs::file_type::not_found) {
            if (!copyWithoutReplacing(templates / name, target))
                return false;
        } else if (error) {
            return false;
        }
    }
    return true;
}

}  // namespace

fs::path prepareUserFolder(const std::optional<fs::path>& documents, const fs::path& templates)
{
    if (!documents)
        return templates;
    const fs::path folder = *documents / "Zellora";
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !hasEveryTemplate(folder, templates))
        return templates;
    return folder;
}
