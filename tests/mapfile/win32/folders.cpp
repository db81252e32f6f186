/*
 * Lists one folder level with the Win32 find calls and, built on that, deletes a tree from the
 * bottom up.
 */
#include "tests/mapfile/win32/folders.h"

void forEachEntry(const std::wstring& folder, const std::function<void(const std::wstring& name, DWORD attributes)>& visit)
{
    WIN32_FIND_DATAW entry;
    const HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &entry);
    // A folder that cannot be listed gets no visits, and the caller is not told.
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
        // attributes was read before the reset above. A linked folder is removed as an entry,
        // without descending into its target.
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
            ::DeleteFileW(path.c_str());
        else if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
            ::RemoveDirectoryW(path.c_str());
        else
            removeTree(path);
    });
    ::RemoveDirectoryW(folder.c_str());
}
