#pragma once

#include "model/cell.h"

#include <QString>

#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

// A drawing as the window holds it: the selector's index and the 2,500 cells.
struct Drawing {
    int region = -1;
    std::vector<Cell> cells;
    bool operator==(const Drawing&) const = default;
};

// The drawing that saving and opening again gives: a mark keeps no colour, and white or
// transparent cells come back transparent.
Drawing afterSaveAndOpen(Drawing drawing);
// The first cell in which the two drawings differ, or the region, as text; "" when equal.
std::string firstDifference(const Drawing& expected, const Drawing& actual);

// What a path given to a file dialog is, and so what the command must do with it.
enum class PathKind {
    Saved,        // a map file of the pool: saving succeeds; opening succeeds once it exists
    ReadOnly,     // a map file no one may write: opening succeeds, saving cannot create
    InLockedDir,  // a writable map file in a folder no one may write: both succeed
    Missing,      // no such file, or no such folder: neither can open or create
    Folder,
    Fifo,
    DevFull,      // opening reads nothing usable; saving fails with a write error
    Large,        // beyond what the line list takes
    Garbage,      // random bytes, written anew before each use
};

struct UsePath {
    QString path;
    PathKind kind;
    std::optional<Drawing> content;  // for map files with known content
};

// The folder the random use works in, with a path of every kind, and the five template
// files in it, whose content the use chooses.
class UseFolder {
public:
    // Fills the folder, which must exist and be empty; removes it in the end.
    explicit UseFolder(const std::string& folder);
    ~UseFolder();

    std::vector<UsePath>& paths() { return paths_; }
    // Writes random bytes into the garbage file.
    void scramble(std::mt19937& random);
    // Writes the template of the given number (0 to 4) with a random drawing, or removes
    // it; returns the drawing that opening it must give, or nothing for a missing one.
    std::optional<Drawing> prepareTemplate(int number, std::mt19937& random);

    static const std::array<const char*, 5> templateNames;

private:
    std::string folder_;
    std::vector<UsePath> paths_;
};

// The bytes of a file, or nothing when it cannot be read as a regular file.
std::optional<std::string> fileBytes(const QString& path);
