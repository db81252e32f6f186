#pragma once

#include "mapfile/maplines.h"

#include <string>

// Reads the map file at path under a shared lock. The text ends before the first NUL byte.
// Throws MapFileError: cannotOpen when the file cannot be opened, locked or read (missing,
// a directory, no access, being written elsewhere, a FIFO or socket), tooLarge beyond
// MapLines::Capacity.
//
// On Windows the shared lock is the share mode: the file is opened sharing reading only
// (FILE_SHARE_READ), which fails while another program has it open for writing and keeps
// every program from opening it for writing until the reading ends. The path is UTF-8 and
// reaches Windows as UTF-16, absolute and with "\\?\" in front (any letters, any length).
// cannotOpen also for a device name as the last part of the path (CON, PRN, AUX, NUL,
// COM1 to COM9, LPT1 to LPT9, with any extension, in any case), which is never opened,
// and for anything that is no file on a disk (GetFileType: a named pipe, the console),
// which is closed before a byte is read; nothing of these waits for input.
MapLines ReadMapFile(const std::string& path);
