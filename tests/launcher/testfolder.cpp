/*
 * Gives each test a temporary folder of its own and small helpers to write, read and list files in
 * it. The destructor first restores permissions throughout the tree and then deletes it, without
 * throwing if a step fails.
 */
#include "tests/launcher/testfolder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Mode 0755: others may list and enter, but only the owner may write.
constexpr fs::perms everyoneEnters = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                                     | fs::perms::others_read | fs::perms::others_exec;

}  // namespace

TestFolder::TestFolder()
{
    std::random_device random;
    // create_directory returns false for a name already taken, so another number is drawn; real
    // errors throw.
    do
        path_ = fs::temp_directory_path() / ("zellora-launcher-" + std::to_string(random()));
    while (!fs::create_directory(path_));
    // Set explicitly, since the umask may have taken bits away at creation.
    fs::permissions(path_, everyoneEnters);
}

TestFolder::~TestFolder()
{
    // Folders a test made read-only must be writable again to be emptied.
    std::error_code ignored;
    fs::permissions(path_, everyoneEnters, ignored);
    // Each folder is opened up before the next increment descends into it. Links are left out
    // because permissions would follow them and change their target.
    for (fs::recursive_directory_iterator it(path_, ignored), end; it != end; it.increment(ignored))
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), everyoneEnters, ignored);
    fs::remove_all(path_, ignored);
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    // Flushing here makes a failed write throw; the stream's destructor would swallow it.
    if (!file.flush())
        throw std::runtime_error("cannot write " + path.string());
}

std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return "<none>";
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> entries(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // The loop stops at the first error and returns the names found so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
