#include "mapfile/mapwriter.h"

#include "mapfile/fileaccess.h"
#include "mapfile/mapfileerror.h"

namespace {

// Writes the bytes to a temporary file beside target and puts it in target's place. False,
// with nothing changed, where that way is closed and the caller must write in place.
bool replaceThroughTemporary(const SaveFile& target, std::string_view bytes)
{
    const auto [made, temporary] = makeTemporary(target);
    // A disk or quota too full for even the temporary file is a write failure, never a
    // reason to write in place.
    if (made == Step::failed)
        throw MapFileError::writeFailed();
    if (made == Step::refused)
        return false;
    if (!writeAll(*temporary, bytes) || !flushToDisk(*temporary) || !closeNow(*temporary))
        throw MapFileError::writeFailed();
    const PutInPlace put = putInPlace(*temporary, target);
    if (put.outcome == Replaced::keptBoth)
        throw MapFileError::notReplaced(put.target, put.newFile, put.oldFile);
    if (put.outcome == Replaced::refused)
        return false;
    // The file holds the new bytes now, but a save that may not survive a power cut is
    // reported as failed.
    if (!syncFolder(target))
        throw MapFileError::writeFailed();
    return true;
}

void writeInPlace(const std::string& path, SaveFile& file, std::string_view bytes)
{
    const Step reserved = reserveRoom(file, bytes.size());
    if (reserved == Step::failed)
        throw MapFileError::writeFailed();
    // Cutting to the new length rather than to nothing keeps the room just reserved. Only
    // where none can be reserved is the file emptied, and a short write then leaves what
    // was stored.
    const Step cut = setLength(file, reserved == Step::done ? bytes.size() : 0);
    if (cut == Step::failed)
        throw MapFileError::writeFailed();
    if (cut == Step::refused)
        throw MapFileError::cannotCreate(path);
    if (!writeAll(file, bytes) || !flushToDisk(file))
        throw MapFileError::writeFailed();
}

void writeNewFile(const std::string& path, const SaveFile& target, std::string_view bytes)
{
    // A symbolic link to a missing file is not replaced: the file it names is made, in
    // place.
    if (replaceThroughTemporary(target, bytes))
        return;
    const auto [created, file] = createFile(target);
    if (created == Step::failed)
        throw MapFileError::writeFailed();
    if (created == Step::refused)
        throw MapFileError::cannotCreate(path);
    try {
        writeInPlace(path, *file, bytes);
    } catch (const MapFileError&) {
        // The file was not there before; a part of the drawing is no file to keep.
        removeMade(*file);
        throw;
    }
}

}  // namespace

void WriteMapFile(const std::string& path, const MapLines& lines)
{
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bytes += lines[i];
        bytes += "\r\n";
    }
    // Opening the target for writing first is the test that it may be written at all; a
    // read-only file or a folder fails here, before anything changes.
    const Target target = openTarget(path);
    switch (target.found) {
    case Found::refused:
        throw MapFileError::cannotCreate(path);
    case Found::nothing:
        writeNewFile(path, *target.file, bytes);
        return;
    case Found::device:
        // A device keeps no old content: the bytes go to it as they are.
        if (!writeAll(*target.file, bytes))
            throw MapFileError::writeFailed();
        return;
    case Found::file:
        if (target.replaceable && replaceThroughTemporary(*target.file, bytes))
            return;
        writeInPlace(path, *target.file, bytes);
        return;
    }
}
