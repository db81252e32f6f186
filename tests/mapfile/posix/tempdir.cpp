/*
 * Creates a uniquely named folder under the system's temporary directory and, on destruction,
 * gives its subfolders write access again before deleting the tree.
 */
#include "tests/mapfile/testfiles.h"

#include <cstdlib>
#include <stdexcept>

#include <sys/stat.h>

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zellora-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern holds the real folder name afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    ::chmod(pattern.c_str(), 0755);
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // Folders a test made read-only must be writable again to be emptied.
    ::chmod(path_.c_str(), 0755);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
            ::chmod(entry.path().c_str(), 0755);
    std::filesystem::remove_all(path_, ignored);
}
