#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// A map file that cannot be read, written or understood. what() is the German text the
// user sees, in UTF-8.
class MapFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    static MapFileError cannotOpen(const std::string& path);
    static MapFileError cannotCreate(const std::string& path);
    static MapFileError writeFailed();
    // A replacement that stopped half-way: the new bytes and the old lie beside path under
    // names of their own.
    static MapFileError notReplaced(const std::string& path, const std::string& newFile, const std::string& oldFile);
    static MapFileError tooLarge();
    // line is the first line of the file as read, in Windows-1252.
    static MapFileError notAnInteger(std::string_view line);
};
