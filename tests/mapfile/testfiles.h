#pragma once

#include "mapfile/maplines.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// A fresh folder, removed with everything in it at the end of the test. On POSIX others may
// enter it, so a child that has given up root can still reach its files. Made and removed
// by each system's tempdir.cpp: the folders a test made read-only on POSIX, the read-only
// files and the paths beyond 260 characters on Windows.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The path of name in the folder, in UTF-8 as the program holds paths.
    std::string file(const std::string& name) const;
    const std::filesystem::path& path() const { return path_; }
    // Names of the entries in the folder, sorted.
    std::vector<std::string> entries() const;

private:
    std::filesystem::path path_;
};

// A drawing's first lines, and the bytes a save makes of them.
MapLines sampleLines();
extern const std::string sampleBytes;
// The bytes of another file, there before a save.
extern const std::string oldBytes;

// A path as the program holds it: UTF-8 on every system.
std::string utf8(const std::filesystem::path& path);
std::filesystem::path fromUtf8(const std::string& path);

void writeBytes(const std::string& path, const std::string& bytes);
std::string readBytes(const std::string& path);

// what() of the MapFileError that body throws, "" when it throws none.
std::string errorOf(const std::function<void()>& body);

// The texts of the errors that a save or an open reports, "%s" standing for the path.
inline const std::string cannotCreate = "Datei %s kann nicht erstellt werden";
inline const std::string cannotOpen = "Datei %s kann nicht ge\u00F6ffnet werden";
inline const std::string writeFailed = "Stream-Schreibfehler";

// text with its "%s" replaced by path.
std::string withPath(std::string text, const std::string& path);
