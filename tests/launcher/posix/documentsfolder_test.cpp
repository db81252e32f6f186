/*
 * Checks where documentsFolder places the user's documents for given texts of user-dirs.dirs and
 * settings of HOME and XDG_CONFIG_HOME. Each case builds a home and a configuration folder inside
 * a TestFolder, points the two variables there and compares the answer with the expected path.
 * Where xdg-user-dir is installed, many cases are also compared with what that tool prints. The
 * variables belong to the whole process, so an Environment object must exist before they are set,
 * and they must be set before documentsFolder or the tool is asked. A last test leaves HOME unset.
 */
#include "desktop/launcher/system.h"

#include "tests/launcher/testfolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// HOME and XDG_CONFIG_HOME as the test sets them, given back afterwards.
class Environment {
public:
    // Both values are taken before a test changes either. In the tests the object is declared
    // after the TestFolder, so it is destroyed first and the variables stop naming the folder
    // before the folder object goes.
    Environment() : home_(saved("HOME")), configHome_(saved("XDG_CONFIG_HOME")) {}
    ~Environment()
    {
        restore("HOME", home_);
        restore("XDG_CONFIG_HOME", configHome_);
    }
    // A copy would put the old values back a second time, perhaps in the middle of a later test.
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    // Changes the variable at once and remembers nothing itself; an Environment must already be
    // alive for the old value to come back. Passing nullopt removes the variable, while an empty
    // string leaves it set but empty.
    static void set(const char* name, const std::optional<std::string>& value) { restore(name, value); }

private:
    static std::optional<std::string> saved(const char* name)
    {
        const char* value = std::getenv(name);
        // The text is copied because a later setenv or unsetenv may invalidate the pointer that
        // getenv gave.
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void restore(const char* name, const std::optional<std::string>& value)
    {
        // A variable that was unset has to be removed again: setting it to "" would be a different
        // state, which the cases tell apart. The 1 lets setenv replace a value that is already
        // there.
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

    std::optional<std::string> home_;
    std::optional<std::string> configHome_;
};

// How xdg-user-dirs-update writes the file for a German desktop.
constexpr const char* writtenByXdgUserDirs = R"(# This file is written by xdg-user-dirs-update
# If you want to change or add directories, just edit the line you're
# interested in. All local changes will be retained on the next run.
# Format is XDG_xxx_DIR="$HOME/yyy", where yyy is a shell-escaped
# homedir-relative path, or XDG_xxx_DIR="/yyy", where /yyy is an
# absolute path. No other format is supported.
#
XDG_DESKTOP_DIR="$HOME/Schreibtisch"
XDG_DOWNLOAD_DIR="$HOME/Downloads"
XDG_TEMPLATES_DIR="$HOME/Vorlagen"
XDG_PUBLICSHARE_DIR="$HOME/Öffentlich"
XDG_DOCUMENTS_DIR="$HOME/Dokumente"
XDG_MUSIC_DIR="$HOME/Musik"
XDG_PICTURES_DIR="$HOME/Bilder"
XDG_VIDEOS_DIR="$HOME/Videos"
)";

// An absolute path, so that the check for its existence and the call concern the same file,
// whatever PATH says.
constexpr const char* xdgUserDir = "/usr/bin/xdg-user-dir";

// What `xdg-user-dir DOCUMENTS` prints in this environment, without its line end. It keeps
// the CR of a line saved on Windows in the name; Qt and GLib drop it, and so does the
// launcher.
fs::path answerOfXdgUserDir()
{
    // The child inherits this process's environment, so HOME and XDG_CONFIG_HOME must have their
    // test values by now.
    FILE* pipe = ::popen((std::string(xdgUserDir) + " DOCUMENTS").c_str(), "r");
    // This text matches no expected folder, so a failed start shows up as a failed comparison.
    if (!pipe)
        return "<popen failed>";
    std::string answer;
    char buffer[4096];
    // Reads until fread gives 0, since one read need not deliver the whole answer.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        answer.append(buffer, got);
    ::pclose(pipe);
    // The order matters: "/x/Dokumente\r\n" loses the line feed first, and only then does it end
    // with the carriage return. At most one of each is removed.
    for (const char end : {'\n', '\r'})
        if (answer.ends_with(end))
            answer.pop_back();
    return answer;
}

// The cases fill this by position, so the order of the members must stay as it is; a case that
// leaves out the last one is compared with the tool too.
struct DocumentsCase {
    const char* name;
    // The text of user-dirs.dirs in the configuration folder; nullptr for no file.
    const char* userDirs;
    // XDG_CONFIG_HOME: unset (~/.config), empty (also ~/.config) or another folder.
    enum { unset, empty, elsewhere } configHome;
    // The documents folder: "~" stands for HOME at its start.
    std::string documents;
    // Whether xdg-user-dir answers the same; it is asked where it is installed. It reads
    // the value a second time (eval echo), which joins blanks and undoes escapes that the
    // file's writer made, and runs what the file says.
    bool asXdgUserDir = true;
};

// GoogleTest finds this by argument type and prints the case's name in messages instead of the
// bytes of the struct.
void PrintTo(const DocumentsCase& c, std::ostream* out)
{
    *out << c.name;
}

class DocumentsFolder : public testing::TestWithParam<DocumentsCase> {};

TEST_P(DocumentsFolder, IsWhereXdgUserDirsPutsIt)
{
    const DocumentsCase& c = GetParam();
    TestFolder folder;
    const fs::path home = folder.path() / "home";
    const fs::path other = folder.path() / "config";
    fs::create_directories(home / ".config");
    fs::create_directories(other);
    // Must come before the two calls of set, or the test's own values would be saved as the old
    // ones.
    Environment environment;
    Environment::set("HOME", home.native());
    // The empty string is wrapped in an optional so that it stays a value that is set; nullopt
    // alone stands for unset.
    Environment::set("XDG_CONFIG_HOME", c.configHome == DocumentsCase::unset ? std::nullopt
                                        : c.configHome == DocumentsCase::empty
                                            ? std::optional<std::string>("")
                                            : std::optional<std::string>(other.native()));
    // Unset and empty share ~/.config, so only elsewhere puts the file under test in the other
    // folder.
    const fs::path config = c.configHome == DocumentsCase::elsewhere ? other : home / ".config";
    if (c.userDirs)
        writeFile(config / "user-dirs.dirs", c.userDirs);
    // The file in the folder not asked must not count.
    if (c.configHome == DocumentsCase::elsewhere)
        writeFile(home / ".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Falsch\"\n");

    const std::optional<fs::path> documents = documentsFolder();
    // Ends the test here when there is no answer, because the lines below dereference it.
    ASSERT_TRUE(documents);
    // With HOME as /t/home, "~/Neu" becomes "/t/home" + "/Neu", and "~" alone gives /t/home. The
    // strings are joined because the path operator / would take "/Neu" as absolute and drop the
    // home.
    const fs::path expected =
        c.documents.starts_with('~') ? fs::path(home.native() + c.documents.substr(1)) : fs::path(c.documents);
    // Compared as the launcher uses it, so that "$HOME/" and "$HOME" are the same.
    const auto asUsed = [](const fs::path& folder) { return (folder / "Zellora").lexically_normal(); };
    // "/t/home/" and "/t/home" both become /t/home/Zellora. The normalising is purely lexical, so
    // folders such as /srv/schule need not exist.
    EXPECT_EQ(asUsed(*documents), asUsed(expected));
    // Without the tool the case still counts through the comparison above, so it is not reported
    // as skipped.
    if (c.asXdgUserDir && fs::exists(xdgUserDir)) {
        EXPECT_EQ(asUsed(*documents), asUsed(answerOfXdgUserDir())) << "as xdg-user-dir answers";
    }
}

// The first member becomes part of the test's name, so it must be unique and made of letters and
// digits. Where a text has several settings, their order is part of the case: in LastLineWins
// "Neu" comes after "Alt" and wins, and in EmptyMeansHome a later empty value replaces "Alt" too.
// In the last case only the first line is usable, so ~/Dokumente shows that the lines after it
// were passed over and did not reset the answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentsFolder,
    testing::Values(
        DocumentsCase{"NoFileMeansHome", nullptr, DocumentsCase::unset, "~"},
        DocumentsCase{"WrittenByXdgUserDirs", writtenByXdgUserDirs, DocumentsCase::unset, "~/Dokumente"},
        DocumentsCase{"EmptyConfigHomeMeansDotConfig", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
                      DocumentsCase::empty, "~/Dokumente"},
        DocumentsCase{"FromXdgConfigHome", "XDG_DOCUMENTS_DIR=\"$HOME/Arbeit\"\n", DocumentsCase::elsewhere,
                      "~/Arbeit"},
        DocumentsCase{"Absolute", "XDG_DOCUMENTS_DIR=\"/srv/schule/dokumente\"\n", DocumentsCase::unset,
                      "/srv/schule/dokumente"},
        DocumentsCase{"SwitchedOffAsHome", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n", DocumentsCase::unset, "~"},
        DocumentsCase{"ShellEscapes", "XDG_DOCUMENTS_DIR=\"$HOME/Meine \\\"Karten\\\" \\$x\"\n",
                      DocumentsCase::unset, "~/Meine \"Karten\" $x", false},
        DocumentsCase{"LastLineWins", "XDG_DOCUMENTS_DIR=\"$HOME/Alt\"\nXDG_DOCUMENTS_DIR=\"$HOME/Neu\"\n",
                      DocumentsCase::unset, "~/Neu"},
        DocumentsCase{"EmptyMeansHome", "XDG_DOCUMENTS_DIR=\"$HOME/Alt\"\nXDG_DOCUMENTS_DIR=\"\"\n",
                      DocumentsCase::unset, "~"},
        DocumentsCase{"CommentsAndOtherNamesIgnored",
                      "#XDG_DOCUMENTS_DIR=\"$HOME/Kommentar\"\n"
                      "  # XDG_DOCUMENTS_DIR=\"$HOME/Kommentar\"\n"
                      "XDG_DOCUMENTS_DIRS=\"$HOME/Anderes\"\n"
                      "MY_XDG_DOCUMENTS_DIR=\"$HOME/Anderes\"\n",
                      DocumentsCase::unset, "~"},
        DocumentsCase{"WindowsLineEnds", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\r\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\r\n",
                      DocumentsCase::unset, "~/Dokumente"},
        DocumentsCase{"BlanksBefore", "  XDG_DOCUMENTS_DIR=\"$HOME/Alt\"\n\tXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
                      DocumentsCase::unset, "~/Dokumente"},
        DocumentsCase{"CommentAfter", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"   # von Hand, Frau K.\n",
                      DocumentsCase::unset, "~/Dokumente"},
        DocumentsCase{"HomeInBraces", "XDG_DOCUMENTS_DIR=\"${HOME}/Dokumente\"\n", DocumentsCase::unset,
                      "~/Dokumente"},
        DocumentsCase{"Unquoted", "XDG_DOCUMENTS_DIR=$HOME/Dokumente\n", DocumentsCase::unset, "~/Dokumente"},
        DocumentsCase{"UnquotedAbsoluteWithComment", "XDG_DOCUMENTS_DIR=/srv/schule\t#Klasse 5\n",
                      DocumentsCase::unset, "/srv/schule"},
        DocumentsCase{"HashInsideAWord", "XDG_DOCUMENTS_DIR=${HOME}/Klasse#5\n", DocumentsCase::unset,
                      "~/Klasse#5"},
        DocumentsCase{"SingleQuoted", "XDG_DOCUMENTS_DIR='/srv/schule/Meine Karten'\n", DocumentsCase::unset,
                      "/srv/schule/Meine Karten"},
        DocumentsCase{"QuotesInPieces", "XDG_DOCUMENTS_DIR=$HOME/\"Meine Karten\"'/Wetter'\n",
                      DocumentsCase::unset, "~/Meine Karten/Wetter"},
        // Inside double quotes a backslash escapes only $ ` " \ and is kept before anything
        // else; outside quotes it escapes every character.
        DocumentsCase{"BackslashInDoubleQuotes", "XDG_DOCUMENTS_DIR=\"$HOME/Karten\\Wetter \\\\ \\`\"\n",
                      DocumentsCase::unset, "~/Karten\\Wetter \\ `", false},
        DocumentsCase{"BackslashUnquoted", "XDG_DOCUMENTS_DIR=$HOME/Meine\\ \\Karten\n", DocumentsCase::unset,
                      "~/Meine Karten"},
        // Each would have the shell run or expand something else, or is no setting at all.
        DocumentsCase{"WhatOnlyAShellCouldAnswerIsPassedOver",
                      "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
                      "XDG_DOCUMENTS_DIR=\"Dokumente\"\n"
                      "XDG_DOCUMENTS_DIR=\"$HOMEWORK/Dokumente\"\n"
                      "XDG_DOCUMENTS_DIR=\"$HOME2/Dokumente\"\n"
                      "XDG_DOCUMENTS_DIR=$HOME_/Dokumente\n"
                      "XDG_DOCUMENTS_DIR=\"$HOME/`pwd`\"\n"
                      "XDG_DOCUMENTS_DIR=\"$(id -un)\"\n"
                      "XDG_DOCUMENTS_DIR=`pwd`\n"
                      "XDG_DOCUMENTS_DIR=\"$HOME/Befehl\" date\n"
                      "XDG_DOCUMENTS_DIR=$HOME/zwei;date\n"
                      "XDG_DOCUMENTS_DIR =\"$HOME/Leerzeichen\"\n"
                      "XDG_DOCUMENTS_DIR=\"$HOME/weiter\\\n"
                      "XDG_DOCUMENTS_DIR=\"$HOME/offen\n",
                      DocumentsCase::unset, "~/Dokumente", false}),
    [](const testing::TestParamInfo<DocumentsCase>& info) { return info.param.name; });

TEST(DocumentsFolderWithoutHome, IsFoundFromTheUsersEntry)
{
    // The account's entry gives the home that is expected once HOME is gone.
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    TestFolder folder;
    writeFile(folder.path() / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    Environment environment;
    Environment::set("HOME", std::nullopt);
    // Points to the test's own file, so the result does not depend on a user-dirs.dirs in the
    // account's real home.
    Environment::set("XDG_CONFIG_HOME", folder.path().native());
    // The $HOME in the file must expand to the entry's folder: with /home/a there,
    // /home/a/Dokumente is expected. An empty optional compares unequal to a path, so a missing
    // answer fails here without being dereferenced.
    EXPECT_EQ(documentsFolder(), fs::path(entry->pw_dir) / "Dokumente");
}

}  // namespace
