#pragma once

#include "tests/launcher/testfolder.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Five prepared drawings of two pages each, each of its own bytes, so that a copy cut
// short on a full disk shows.
extern const std::map<std::string, std::string> templateFiles;
std::vector<std::string> templateNames();

// What is at path: "<none>", the name of the template whose bytes it holds, or how many
// other bytes.
std::string contentOf(const std::filesystem::path& path);

// A home with no documents folder yet, and the installed drawings.
struct Home {
    TestFolder root;
    const std::filesystem::path templates = root.path() / "templates";
    const std::filesystem::path home = root.path() / "home";
    const std::filesystem::path documents = home / "Dokumente";
    const std::filesystem::path folder = documents / "Zellora";

    Home();
    // Makes the folder with the named templates in it.
    void fillFolder(const std::vector<std::string>& names) const;
    // "folder", "templates" or the path itself.
    std::string named(const std::filesystem::path& path) const;
};
