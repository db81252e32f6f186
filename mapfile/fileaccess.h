#pragma once

#include <functional>
#include <string>
#include <string_view>

// What ReadMapFile and WriteMapFile need of the operating system. mapfile/posix/ and
// mapfile/win32/ each implement it; mapfile/CMakeLists.txt builds the one of the target.

// Opens path for reading such that no other program writes to the file until the reading
// ends, and hands its bytes to take, one chunk after another, until the file ends or take
// returns false. Throws MapFileError::cannotOpen when the file cannot be opened, locked or
// read (mapreader.h tells which files those are), and passes on what take throws.
void readFileChunks(const std::string& path, const std::function<bool(std::string_view chunk)>& take);

// Makes the file at path hold exactly bytes, by the rules of WriteMapFile (mapwriter.h).
void writeWholeFile(const std::string& path, std::string_view bytes);
