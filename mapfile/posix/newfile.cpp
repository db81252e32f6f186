/*
 * Creates the temporary file and later gives it its final name, using calls that fail on an
 * existing entry instead of checking first, so no other program can slip in between. Both
 * functions branch on errno straight after the failed call.
 */
#include "mapfile/newfile.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

NewTemporary createTemporaryBeside(const fs::path& path)
{
    const std::string& full = path.native();
    // Without a slash rfind gives npos, and npos + 1 wraps to 0: "a.map" yields ".zellora-",
    // "/k/a.map" yields "/k/.zellora-".
    const std::string stem = full.substr(0, full.rfind('/') + 1) + ".zellora-";
    std::mt19937 random(std::random_device{}());
    NewTemporary made{-1, {}};
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
        made.name = stem + suffix;
        made.file = ::open(made.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name collision is worth another try.
        if (made.file >= 0 || errno != EEXIST)
            break;
    }
    return made;
}

Placed placeWithoutReplacing(const fs::path& temporary, const fs::path& name)
{
    if (::link(temporary.c_str(), name.c_str()) == 0) {
        ::unlink(temporary.c_str());
        return Placed::done;
    }
    if (errno == EEXIST)
        return Placed::taken;
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0)
        return Placed::done;
    return errno == EEXIST ? Placed::taken : Placed::refused;
}
