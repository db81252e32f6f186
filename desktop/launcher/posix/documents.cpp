#include "desktop/launcher/system.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The value of a line XDG_DOCUMENTS_DIR="$HOME/..." or XDG_DOCUMENTS_DIR="/..." as
// xdg-user-dirs writes it; nullopt for every other line. The file is shell code, but
// only these two forms are meant to appear in it (and only they are read by GLib and
// Qt); taking them without a shell keeps a broken or hostile file from running anything.
std::optional<fs::path> documentsValue(const std::string& line, const fs::path& home)
{
    const std::string start = "XDG_DOCUMENTS_DIR=\"";
    if (!line.starts_with(start) || line.size() == start.size() || line.back() != '"')
        return std::nullopt;
    std::string value;
    for (std::size_t i = start.size(); i + 1 < line.size(); ++i) {
        if (line[i] == '\\' && i + 2 < line.size())
            ++i;
        value += line[i];
    }
    const std::string homeVariable = "$HOME";
    if (value.starts_with(homeVariable)) {
        const std::string rest = value.substr(homeVariable.size());
        if (!rest.empty() && rest.front() != '/')
            return std::nullopt;
        return fs::path(home.native() + rest);
    }
    if (value.starts_with('/'))
        return fs::path(value);
    return std::nullopt;
}

std::optional<fs::path> homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home);
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return fs::path(entry->pw_dir);
    return std::nullopt;
}

}  // namespace

// As `xdg-user-dir DOCUMENTS` answers: the last XDG_DOCUMENTS_DIR of
// ${XDG_CONFIG_HOME:-~/.config}/user-dirs.dirs, or the home folder itself.
std::optional<fs::path> documentsFolder()
{
    const std::optional<fs::path> home = homeFolder();
    if (!home)
        return std::nullopt;
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const fs::path config = configHome && *configHome ? fs::path(configHome) : *home / ".config";
    std::ifstream file(config / "user-dirs.dirs");
    fs::path documents = *home;
    for (std::string line; std::getline(file, line);)
        if (const std::optional<fs::path> value = documentsValue(line, *home))
            documents = *value;
    return documents;
}
