#include "desktop/launcher/system.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isNameCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The value a line gives XDG_DOCUMENTS_DIR when the shell reads it, for a line that only
// sets it: blanks before, quotes of either kind or none, backslashes, $HOME or ${HOME},
// blanks and a comment after. nullopt for every other line, which would make the shell
// run or expand something else, or is no such setting: taking only these forms without a
// shell keeps a broken or hostile file from running anything. A CR before the line end
// (a file saved on Windows) is dropped, as Qt and GLib read it; the shell would keep it
// in the name.
std::optional<std::string> documentsValue(std::string_view line, const std::string& home)
{
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    while (!line.empty() && isBlank(line.front()))
        line.remove_prefix(1);
    constexpr std::string_view start = "XDG_DOCUMENTS_DIR=";
    if (!line.starts_with(start))
        return std::nullopt;
    line.remove_prefix(start.size());
    std::string value;
    bool inDoubleQuotes = false;
    while (!line.empty() && (inDoubleQuotes || !isBlank(line.front()))) {
        const char c = line.front();
        if (c == '"') {
            inDoubleQuotes = !inDoubleQuotes;
            line.remove_prefix(1);
        } else if (c == '\'' && !inDoubleQuotes) {
            const std::size_t end = line.find('\'', 1);
            if (end == std::string_view::npos)
                return std::nullopt;
            value += line.substr(1, end - 1);
            line.remove_prefix(end + 1);
        } else if (c == '\\') {
            // At the line end it would join the next line.
            if (line.size() < 2)
                return std::nullopt;
            if (inDoubleQuotes && std::string_view("$`\"\\").find(line[1]) == std::string_view::npos)
                value += c;
            value += line[1];
            line.remove_prefix(2);
        } else if (c == '$') {
            if (line.starts_with("${HOME}")) {
                line.remove_prefix(7);
            } else if (line.starts_with("$HOME") && (line.size() == 5 || !isNameCharacter(line[5]))) {
                line.remove_prefix(5);
            } else {
                return std::nullopt;
            }
            value += home;
        } else if (c == '`' || (!inDoubleQuotes && std::string_view(";&|<>()").find(c) != std::string_view::npos)) {
            return std::nullopt;
        } else {
            value += c;
            line.remove_prefix(1);
        }
    }
    if (inDoubleQuotes)
        return std::nullopt;
    while (!line.empty() && isBlank(line.front()))
        line.remove_prefix(1);
    if (!line.empty() && line.front() != '#')
        return std::nullopt;
    return value;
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
// ${XDG_CONFIG_HOME:-~/.config}/user-dirs.dirs, or the home folder itself where there is
// none or it is empty. A relative folder would be relative to wherever the launcher was
// started, and is passed over as GLib and Qt do.
std::optional<fs::path> documentsFolder()
{
    const std::optional<fs::path> home = homeFolder();
    if (!home)
        return std::nullopt;
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const fs::path config = configHome && *configHome ? fs::path(configHome) : *home / ".config";
    std::ifstream file(config / "user-dirs.dirs");
    fs::path documents = *home;
    for (std::string line; std::getline(file, line);) {
        const std::optional<std::string> value = documentsValue(line, home->native());
        if (value && value->empty())
            documents = *home;
        else if (value && value->starts_with('/'))
            documents = *value;
    }
    return documents;
}
