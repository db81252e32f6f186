#include "desktop/launcher/userfolder.h"

#include "desktop/launcher/system.h"

namespace fs = std::filesystem;

namespace {

// True when folder holds an entry of each file name in templates afterwards.
bool hasEveryTemplate(const fs::path& folder, const fs::path& templates)
{
    std::error_code error;
    for (fs::directory_iterator it(templates, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        const fs::path target = folder / it->path().filename();
        // Any entry of that name, a folder or a dangling link too, is the user's and stays.
        if (fs::symlink_status(target, error).type() == fs::file_type::not_found) {
            error.clear();
            if (!copyWithoutReplacing(it->path(), target))
                return false;
        } else if (error) {
            return false;
        }
    }
    return !error;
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
