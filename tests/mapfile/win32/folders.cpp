#include "tests/mapfile/win32/folders.h"

#include "tests/mapfile/testfiles.h"

#include <cstdio>
#include <random>
#include <stdexcept>

void forEachEntry(const std::wstring& folder, const std::function<void(const std::wstring& name, DWORD attributes)>& visit)
{
    WIN32_FIND_DATAW entry;
    const HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..")
            visit(name, entry.dwFileAttributes);
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
}

void removeTree(const std::wstring& folder)
{
    forEachEntry(folder, [&folder](const std::wstring& name, DWORD attributes) {
        const std::wstring path = folder + L"\\" + name;
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
            ::DeleteFileW(path.c_str());
        else if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
            ::RemoveDirectoryW(path.c_str());
        else
            removeTree(path);
    });
    ::RemoveDirectoryW(folder.c_str());
}

TempDir::TempDir()
{
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < 16 && path_.empty(); ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, "zellora-test-%08x", static_cast<unsigned>(random()));
        const std::filesystem::path candidate = std::filesystem::temp_directory_path() / name;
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
