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
//
// On Windows the rule and the two roads are the same, with Windows' means:
//
// - The lock is the share mode: the target is opened for writing without FILE_SHARE_WRITE,
//   which fails while another program has it open for writing or reading without sharing
//   writing (as ReadMapFile does), and keeps them from opening it so until the save ends.
// - Through a temporary file in the target's folder, flushed (FlushFileBuffers) and put in
//   place by ReplaceFileW, which keeps the file's attributes, ACL, alternate data streams
//   and creation time; the old file waits under a second temporary name until then and is
//   deleted afterwards. A new file is moved into place by MoveFileExW (write-through). No
//   folder is synced: the file system journals the rename. Taken for a new file and for an
//   existing file with one name (no other hard link).
// - In place: for a file with another hard link (nNumberOfLinks > 1), when the folder takes
//   no temporary file, and when ReplaceFileW is refused (another program has the file open
//   without FILE_SHARE_DELETE, no right to delete it). A longer text is reserved first
//   (FileAllocationInfo, then SetEndOfFile at the new length, which also allocates); a
//   full disk or quota (ERROR_DISK_FULL, ERROR_HANDLE_DISK_FULL, ERROR_NOT_ENOUGH_QUOTA)
//   then fails before a byte changes. A file system that grows files sparse (Wine on
//   Linux) is one that cannot reserve.
// - Only where ReplaceFileW moved the old file aside and then neither put the new one in
//   its place nor let the old one be moved back does the old file stay, under its
//   temporary name beside the target; the save then fails with writeFailed.
// - The path is UTF-8 and reaches Windows as UTF-16, absolute and with "\\?\" in front, so
//   letters outside Windows-1252 and paths beyond 260 characters work.
// - cannotCreate also for a read-only file (FILE_ATTRIBUTE_READONLY), for anything that is
//   no file on a disk (GetFileType: a named pipe, the console), and for a device name as
//   the last part of the path (CON, PRN, AUX, COM1 to COM9, LPT1 to LPT9, with any
//   extension, in any case), which is never opened. NUL, the null device, takes the save
//   as /dev/null does: nothing is written anywhere and nothing fails.
void WriteMapFile(const std::string& path, const MapLines& lines);
