#pragma once

#include "maplines.h"

#include <string>

// Writes the lines to path, each followed by CR LF, under an exclusive lock. A regular
// file (or a new one) is replaced as a whole through a temporary file in its folder, so a
// failed write leaves what was there; a device, or a folder that takes no temporary file,
// is written in place. Throws MapFileError: cannotCreate when the target cannot be opened
// for writing (read-only, a directory, no access, locked by a reader), writeFailed when
// fewer bytes were stored than written.
void WriteMapFile(const std::string& path, const MapLines& lines);
