#pragma once

#include <filesystem>
#include <optional>

// What the launcher asks of the operating system, in posix/ and win32/.

// The user's documents folder; nullopt when the system names none.
std::optional<std::filesystem::path> documentsFolder();

// Copies from to the new file to, whole or not at all: the bytes go to a temporary file
// beside it first, which then takes the name only where no entry has it. True when to
// exists afterwards, made here or there before.
bool copyWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);
