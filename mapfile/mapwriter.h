#pragma once

#include "mapfile/maplines.h"

#include <string>

// Writes the lines to path, each followed by CR LF, under an exclusive lock.
//
// When it returns, the file holds exactly the new bytes; when it throws, the old content
// is as it was and no temporary file is left. A save goes one of four ways:
// - An existing file that another can stand for (one name, everything of it kept: what
//   each system keeps stands beside its code): a temporary file beside it takes its place.
// - Any other existing file, or where that is refused: in place, the room for the new
//   bytes reserved first. Where the file system cannot reserve at all, or an I/O error
//   follows the reservation, the save fails with the file holding what was stored.
// - No file: a temporary file put at the name without replacing anything, else a new file
//   written in place and removed if that fails. A symbolic link to a missing file stays,
//   and the file it names is made.
// - A device that takes bytes at once (/dev/null, /dev/full, NUL) is written as it is; one
//   that can keep a save waiting (a FIFO, a socket, a named pipe, a port) never.
// A disk too full for the temporary file fails the save. So does a folder that cannot be
// synced after the rename, though the file then holds the new bytes.
//
// Throws MapFileError: cannotCreate when the target cannot be opened for writing (read-only,
// a folder, a missing folder, no access, open in another program, a device not written);
// writeFailed when the new bytes do not fit or fewer bytes were stored than written.
void WriteMapFile(const std::string& path, const MapLines& lines);
