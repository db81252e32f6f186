#pragma once

#include <filesystem>
#include <optional>

// The working directory the program is started in: `Zellora` in the user's documents
// folder, made when missing and given a copy of each prepared drawing (the template
// files the program opens, model/regions.h) from templates that it lacks; a file of that
// name already there, possibly changed by the user, is never replaced. Where that folder
// cannot be made or entered, or a missing drawing cannot be copied into it (a read-only
// home, a full disk), templates itself: the program then still starts and finds its
// drawings.
std::filesystem::path prepareUserFolder(const std::optional<std::filesystem::path>& documents,
                                        const std::filesystem::path& templates);
