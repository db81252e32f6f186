/*
 * Builds the disk fixture for the launcher tests: a templates folder with five files of 8192
 * bytes, each filled with one letter, and an empty home beside it. contentOf turns a file's bytes
 * back into the template's name, so one string shows whether a copy is whole.
 */
#include "tests/launcher/home.h"

namespace fs = std::filesystem;

const std::map<std::string, std::string> templateFiles = [] {
    std::map<std::string, std::string> files;
    // Runs from 'a' for the first name to 'e' for the fifth, so no two templates share their
    // bytes.
    char fill = 'a';
    for (const char* name : {"druckgebiete_dtl.txt", "regen_sachsen.txt", "sonne_floeha.txt", "wetter_welt.txt",
                             "zyklone_europa.txt"})
        files[name] = std::string(8192, fill++);
    return files;
}();

std::vector<std::string> templateNames()
{
    std::vector<std::string> names;
    // A map iterates in name order, which lets tests compare this list directly with the sorted
    // one from entries().
    for (const auto& entry : templateFiles)
        names.push_back(entry.first);
    return names;
}

std::string contentOf(const fs::path& path)
{
    const std::string bytes = readFile(path);
    for (const auto& [name, templateBytes] : templateFiles)
        if (bytes == templateBytes)
            return name;
    // A copy cut after its first page, for example, gives "4096 other bytes".
    return bytes == "<none>" ? bytes : std::to_string(bytes.size()) + " other bytes";
}

Home::Home()
{
    fs::create_directory(templates);
    fs::create_directory(home);
    for (const auto& [name, bytes] : templateFiles)
        writeFile(templates / name, bytes);
}

void Home::fillFolder(const std::vector<std::string>& names) const
{
    fs::create_directories(folder);
    // at throws for a name that is no template.
    for (const std::string& name : names)
        writeFile(folder / name, templateFiles.at(name));
}

std::string Home::named(const fs::path& path) const
{
    return path == folder ? "folder" : path == templates ? "templates" : path.string();
}
