/*
 * Checks which folder prepareUserFolder picks to start in and what it leaves in the user's folder.
 * Each test builds a Home, arranges files and permission bits in it, makes the call, and compares
 * the name Home::named gives the result before it lists the folder. The first two tests expect the
 * user's folder, while the table of fallback cases mostly expects the templates folder. Rows that
 * depend on permission bits make the call through inChild, which hands back text.
 */
#include "desktop/launcher/userfolder.h"

#include "tests/launcher/childprocess.h"
#include "tests/launcher/home.h"

#include <gtest/gtest.h>

#include <functional>

namespace fs = std::filesystem;

namespace {

TEST(UserFolder, FirstStartMakesItWithACopyOfEachTemplate)
{
    Home h;
    // As on Windows, where the program lies beside the templates.
    writeFile(h.templates / "zellora.exe", "MZ");
    writeFile(h.templates / "qt.conf", "[Paths]\n");
    EXPECT_EQ(h.named(prepareUserFolder(h.documents, h.templates)), "folder");
    // entries sorts its names, so templateNames() has to be in sorted order too. Neither
    // zellora.exe nor qt.conf may turn up in the folder.
    EXPECT_EQ(entries(h.folder), templateNames());
    for (const std::string& name : templateNames())
        EXPECT_EQ(contentOf(h.folder / name), name);
}

TEST(UserFolder, LaterStartsKeepWhatIsThereAndAddWhatIsMissing)
{
    Home h;
    fs::create_directories(h.folder);
    writeFile(h.folder / "wetter_welt.txt", "2\r\nRot\r\n");
    writeFile(h.folder / "meinwetter.txt", "1\r\n");
    // A folder under a template's name counts as present: it is not replaced, and it does not stop
    // the other templates from being copied.
    fs::create_directory(h.folder / "regen_sachsen.txt");

    // The first round copies the three missing templates beside the three entries made above; the
    // second finds all six names and must change nothing.
    for (int start = 1; start <= 2; ++start) {
        EXPECT_EQ(h.named(prepareUserFolder(h.documents, h.templates)), "folder") << "start " << start;
        EXPECT_EQ(entries(h.folder),
                  (std::vector<std::string>{"druckgebiete_dtl.txt", "meinwetter.txt", "regen_sachsen.txt",
                                            "sonne_floeha.txt", "wetter_welt.txt", "zyklone_europa.txt"}));
        EXPECT_EQ(readFile(h.folder / "wetter_welt.txt"), "2\r\nRot\r\n");
        EXPECT_EQ(readFile(h.folder / "meinwetter.txt"), "1\r\n");
        EXPECT_TRUE(fs::is_directory(h.folder / "regen_sachsen.txt"));
        for (const char* name : {"druckgebiete_dtl.txt", "sonne_floeha.txt", "zyklone_europa.txt"})
            EXPECT_EQ(contentOf(h.folder / name), name);
    }
}

// A start in a home that does not let the folder be made, entered or filled.
struct FallbackCase {
    const char* name;
    std::function<void(const Home&)> prepare;
    // Run without root's power over permission bits.
    bool unprivileged;
    bool documentsKnown;
    // Where the program starts, and what the folder holds afterwards.
    std::string startsIn;
    // Empty also stands for a folder that does not exist or is a file, since entries can list
    // neither.
    std::vector<std::string> folderAfter;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the
// struct's raw bytes.
void PrintTo(const FallbackCase& c, std::ostream* out)
{
    *out << c.name;
}

class UserFolderFallback : public testing::TestWithParam<FallbackCase> {};

TEST_P(UserFolderFallback, StartsWhereTheTemplatesAre)
{
    const FallbackCase& c = GetParam();
    Home h;
    c.prepare(h);
    const std::optional<fs::path> documents = c.documentsKnown ? std::optional<fs::path>(h.documents) : std::nullopt;
    const auto prepare = [&] { return h.named(prepareUserFolder(documents, h.templates)); };
    if (c.unprivileged) {
        const ChildResult result = inChild(prepare, true);
        if (result.skipped)
            GTEST_SKIP() << result.text;
        EXPECT_EQ(result.text, c.startsIn);
    } else {
        EXPECT_EQ(prepare(), c.startsIn);
    }
    // Gives the owner access again so that the listing works after rows that took it away. In rows
    // such as NoDocumentsFolder there is no folder; the error code takes that failure, where the
    // other overload would throw.
    std::error_code absent;
    fs::permissions(h.folder, fs::perms::owner_all, fs::perm_options::add, absent);
    EXPECT_EQ(entries(h.folder), c.folderAfter);
}

const std::vector<std::string> oneTemplate = {"wetter_welt.txt"};

INSTANTIATE_TEST_SUITE_P(
    Cases, UserFolderFallback,
    testing::Values(
        FallbackCase{"NoDocumentsFolder", [](const Home&) {}, false, false, "templates", {}},
        FallbackCase{"DocumentsIsAFile", [](const Home& h) { writeFile(h.documents, "x"); }, false, true, "templates",
                     {}},
        FallbackCase{"FolderIsAFile",
                     [](const Home& h) {
                         fs::create_directory(h.documents);
                         writeFile(h.folder, "x");
                     },
                     false, true, "templates", {}},
        FallbackCase{"ReadOnlyHome", [](const Home& h) { fs::permissions(h.home, fs::perms(0555)); }, true, true,
                     "templates", {}},
        FallbackCase{"ReadOnlyFolderLackingTemplates",
                     [](const Home& h) {
                         h.fillFolder(oneTemplate);
                         // Set after filling, because a folder of mode 0555 takes no new file from
                         // a user without root's power.
                         fs::permissions(h.folder, fs::perms(0555));
                     },
                     true, true, "templates", oneTemplate},
        FallbackCase{"FolderNotEnterable",
                     [](const Home& h) {
                         h.fillFolder(templateNames());
                         fs::permissions(h.folder, fs::perms(0600));
                     },
                     true, true, "templates", templateNames()},
        // Its names can be listed, but none of its files opened.
        FallbackCase{"FolderReadableButNotEnterable",
                     [](const Home& h) {
                         h.fillFolder(templateNames());
                         fs::permissions(h.folder, fs::perms(0644));
                     },
                     true, true, "templates", templateNames()},
        // The folder is the user's: one that holds every drawing is used as it is.
        FallbackCase{"ReadOnlyFolderWithEveryTemplate",
                     [](const Home& h) {
                         h.fillFolder(templateNames());
                         // The same mode as in the row that lacks templates, but here nothing
                         // needs to be copied and the files can be read, so the start stays in the
                         // folder.
                         fs::permissions(h.folder, fs::perms(0555));
                     },
                     true, true, "folder", templateNames()}),
    [](const testing::TestParamInfo<FallbackCase>& info) { return info.param.name; });

}  // namespace
