#pragma once

#include "mapfile/maplines.h"

#include <string>

// Reads the map file at path under a shared lock. The text ends before the first NUL byte.
// Throws MapFileError: cannotOpen when the file cannot be opened, locked or read (missing,
// a directory, no access, being written elsewhere, a FIFO or socket), tooLarge beyond
// MapLines::Capacity.
MapLines ReadMapFile(const std::string& path);
