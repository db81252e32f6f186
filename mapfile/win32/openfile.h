#pragma once

#include <string>

#include <windows.h>

// CreateFileW for a map file at a system path (paths.h): a handle to a file on a disk, or
// INVALID_HANDLE_VALUE with GetLastError() telling why: as CreateFileW left it, or
// ERROR_BAD_FILE_TYPE for anything that is no file on a disk (a named pipe, the console, a
// serial port). Such a handle is closed again before a byte goes either way, since reading
// or writing one can wait for ever.
HANDLE openDiskFile(const std::wstring& path, DWORD access, DWORD share, DWORD creation);
