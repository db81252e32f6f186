#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// What ReadMapFile and WriteMapFile need of the operating system. mapfile/posix/ and
// mapfile/win32/ each implement it; mapfile/CMakeLists.txt builds the one of the target.

// Opens path for reading such that no other program writes to the file until the reading
// ends, and hands its bytes to take, one chunk after another, until the file ends or take
// returns false. Throws MapFileError::cannotOpen when the file cannot be opened, locked or
// read (mapreader.h tells which files those are), and passes on what take throws.
void readFileChunks(const std::string& path, const std::function<bool(std::string_view chunk)>& take);

// The steps a save is made of, each done the way of the system (posix/writefile.cpp,
// win32/writefile.cpp); mapwriter.cpp decides which of them a save takes.

// A file a save holds: the target, a temporary file beside it, or a new file.
struct SaveFile;
// Closes the file, which ends its lock, and removes a temporary file not put in place.
struct CloseSaveFile {
    void operator()(SaveFile* file) const;
};
using SaveFilePtr = std::unique_ptr<SaveFile, CloseSaveFile>;

// How a step ended.
enum class Step {
    done,
    // Nothing changed, and this way is closed: no right, or the system does not do it here.
    refused,
    // No room for the bytes (disk, quota, file size limit), or an I/O error.
    failed,
};

enum class Found { nothing, file, device, refused };

struct Target {
    Found found = Found::refused;
    // A file or a device, open for writing and locked: no other program opens it for
    // writing, nor for reading as ReadMapFile does, until it is closed. For nothing, the
    // name a new file gets.
    SaveFilePtr file;
    // A file that another one put in its place shows everyone with the new bytes: no other
    // hard link keeps the old one, and nothing of the old one would be lost on the way.
    bool replaceable = false;
};

// What is at path, opened as told for Target. refused: it may not be written (read-only, a
// folder, a missing folder, no access, open elsewhere), waits for a reader (a FIFO, a
// socket, a named pipe, a terminal, a port) or is a device that would keep the bytes (a
// disk).
Target openTarget(const std::string& path);

struct Made {
    Step step;
    SaveFilePtr file;
};

// An empty temporary file beside target, which after every symbolic link is the file
// itself; for an existing file, one that can take its place: refused where it cannot.
Made makeTemporary(const SaveFile& target);
// The new file at target's name, or the missing file that a symbolic link there names;
// never one that is there. Locked as the target is.
Made createFile(const SaveFile& target);

// False when fewer bytes were stored than asked (disk full, quota, file size limit, I/O
// error). The bytes go to the start of a file.
bool writeAll(SaveFile& file, std::string_view bytes);
// Makes the written bytes survive a power cut.
bool flushToDisk(SaveFile& file);
// Closes the file now; false when the close reports that bytes were lost.
bool closeNow(SaveFile& file);

// Makes sure the file can take size bytes before any of its bytes change. refused where
// the file system cannot reserve space at all.
Step reserveRoom(SaveFile& file, std::size_t size);
// Cuts or extends the file to size bytes.
Step setLength(SaveFile& file, std::size_t size);

enum class Replaced {
    done,
    // Nothing changed, and this way is closed.
    refused,
    // A replacement stopped half-way and could not be undone (see where a system says so):
    // the old file and the new both stay, each under a name of its own.
    keptBoth,
};

struct PutInPlace {
    Replaced outcome;
    // For keptBoth, as the user reads them: the target, and where the new and the old
    // file lie now.
    std::string target = {}, newFile = {}, oldFile = {};
};

// Puts the complete, closed temporary file in target's place: over the existing file, or,
// where there was none, without replacing whatever has appeared since or a symbolic link
// (newfile.h).
PutInPlace putInPlace(SaveFile& temporary, const SaveFile& target);
// Makes the rename in target's folder survive a power cut.
bool syncFolder(const SaveFile& target);

// Removes a file that createFile made.
void removeMade(SaveFile& made);
