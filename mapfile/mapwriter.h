#pragma once

#include "mapfile/maplines.h"

#include <string>

// Writes the lines to path, each followed by CR LF, locked against other programs'
// reading and writing until the save ends.
//
// When it returns, the file holds exactly the new bytes; when it throws, the old content
// is as it was and no temporary file is left, but for the cases named here. A save goes
// one of four ways:
// - Replaced through a temporary file: an existing file that another can stand for (one
//   name, nothing of it lost; what each system keeps is told beside its code) is written
//   to a temporary file beside it, which then takes its place.
// - In place: any other existing file, and one whose folder takes no temporary file or
//   whose replacement is refused. The room for the new bytes is reserved first, so a file
//   that cannot take them keeps its old ones; where the file system cannot reserve at all,
//   or an I/O error follows the reservation, the save fails with what was stored.
// - A new file: a temporary file put at the name without replacing anything, else a new
//   file written in place and removed again when that fails. A symbolic link to a missing
//   file stays, and the file it names is made.
// - A device: written as it is where it takes the bytes at once (/dev/null, /dev/zero,
//   /dev/full, NUL); never where it could keep the save waiting or would take the bytes
//   for good (a FIFO, a socket, a named pipe, a terminal or the console, a port, a disk).
// A disk too full for the temporary file fails the save. So does a folder that cannot be
// synced after the rename, though the file then holds the new bytes, and, on Windows, a
// replacement that stops half-way and cannot be undone: the old and the new bytes then
// lie beside the file under names of their own, which the error names.
//
// Throws MapFileError: cannotCreate when the target cannot be opened for writing (read-only,
// a folder, a missing folder, no access, open in another program, a device not written);
// writeFailed when the new bytes do not fit or fewer bytes were stored than written;
// notReplaced for the replacement stopped half-way.
void WriteMapFile(const std::string& path, const MapLines& lines);
