/*
 * Opens first and asks for the type afterwards, since GetFileType needs a handle; the error is set
 * after CloseHandle, which could change it.
 */
#include "mapfile/win32/openfile.h"

HANDLE openDiskFile(const std::wstring& path, DWORD access, DWORD share, DWORD creation)
{
    const HANDLE file = ::CreateFileW(path.c_str(), access, share, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE || ::GetFileType(file) == FILE_TYPE_DISK)
        return file;
    ::CloseHandle(file);
    ::SetLastError(ERROR_BAD_FILE_TYPE);
    return INVALID_HANDLE_VALUE;
}
