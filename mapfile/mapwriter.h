#pragma once

#include "mapfile/maplines.h"

#include <string>

// Writes the lines to path, each followed by CR LF, under an exclusive lock.
//
// The one rule for replacing a file: when WriteMapFile returns, the file holds exactly the
// new bytes; when it throws, the old content is left as it was, and the error says which
// step failed. The only exceptions: a file system that cannot reserve space, a device,
// an I/O error after the space was reserved, and a folder that cannot be synced after the
// rename (the file then holds the new bytes, but the rename may not survive a power cut,
// so the save is reported as failed). Every save takes one of two roads:
//
// - Through a temporary file in the target's folder, renamed over the target and followed
//   by a sync of the folder. Taken for a new file, and for an existing regular file only
//   where the new file can be the same file to everyone who looks: one name (no other hard
//   link), no extended attributes (ACLs are stored as such), an owner and group the saver
//   may give it, and the permission bits copied.
// - In place, in the target itself: for every other regular file, when the folder takes no
//   temporary file for want of permission, and when the rename is refused (a foreign file
//   in a sticky folder, a bind-mounted file, another file system). The new length is
//   reserved first (fallocate, and the file size limit checked), so a file that would not
//   take the new bytes is not touched. Only where the file system cannot reserve at all is
//   the file emptied and written without that guarantee; a short write then leaves what
//   was stored. Devices are written in place as they are (/dev/null, /dev/full).
//
// A failed save leaves no temporary file behind. A disk or quota too full for even the
// temporary file is a write failure, never a reason to write in place.
//
// Throws MapFileError: cannotCreate when the target cannot be opened for writing (read-only,
// a directory, a missing folder, no access, locked by a reader, a FIFO or socket);
// writeFailed when the new bytes do not fit or fewer bytes were stored than written.
void WriteMapFile(const std::string& path, const MapLines& lines);
