/*
 * Gives a test its own new folder below the system's temporary one and deletes it with the object.
 */
#include "tests/mapfile/testfiles.h"

#include "tests/mapfile/win32/folders.h"

#include <cstdio>
#include <random>
#include <stdexcept>

TempDir::TempDir()
{
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < 16 && path_.empty(); ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, "zellora-test-%08x", static_cast<unsigned>(random()));
        const std::filesystem::path candidate = std::filesystem::temp_directory_path() / name;
        // Fails when the name is already taken, so success means the folder is new; otherwise
        // another random name is tried.
        if (::CreateDirectoryW(candidate.c_str(), nullptr))
            path_ = candidate;
    }
    if (path_.empty())
        throw std::runtime_error("cannot make a test folder");
}

TempDir::~TempDir()
{
    removeTree(L"\\\\?\\" + path_.wstring());
}
