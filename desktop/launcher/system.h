#pragma once

#include <filesystem>
#include <optional>

// What the launcher asks of the operating system, in posix/ and win32/.

// The user's documents folder; nullopt when the system names none.
std::optional<std::filesystem::path> documentsFolder();

// What the user may do in a folder: nothing (it is no folder, or cannot be entered), read
// the files in it, or also make new ones.
enum class FolderAccess { none, read, write };
FolderAccess folderAccess(const std::filesystem::path& folder);

// Copies from to the new file to, whole or not at all: the bytes go to a temporary file
// beside it first, which then takes the name only where no entry has it. True when to
// exists afterwards, made here or there before.
bool copyWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);
