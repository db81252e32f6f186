#pragma once

#include <filesystem>
#include <optional>

// The working directory the program is started in: `Zellora` in the user's documents
// folder, made when missing and given a copy of each prepared drawing (the template
// files the program opens, model/regions.h) from templates that it lacks; a file of that
// name already there, possibly changed by the user, is never replaced. A drawing that
// cannot be copied now (a full disk or quota) is left out and copied on a later start:
// the folder holds the user's own drawings, so it is used whenever it can be entered, and
// then either holds every drawing or can be written. Otherwise (no documents folder, a
// read-only home, a folder that cannot be entered) templates itself: the program then
// still starts and finds its drawings.
std::filesystem::path prepareUserFolder(const std::optional<std::filesystem::path>& documents,
                                        const std::filesystem::path& templates);
