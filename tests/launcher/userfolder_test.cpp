#include "desktop/launcher/userfolder.h"

#include "tests/launcher/childprocess.h"
#include "tests/launcher/testfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Five prepared drawings of two pages each, each of its own bytes, so that a copy cut
// short on a full disk shows.
const std::map<std::string, std::string> templateFiles = [] {
    std::map<std::string, std::string> files;
    char fill = 'a';
    for (const char* name : {"druckgebiete_dtl.txt", "regen_sachsen.txt", "sonne_floeha.txt", "wetter_welt.txt",
                             "zyklone_europa.txt"})
        files[name] = std::string(8192, fill++);
    return files;
}();

std::vector<std::string> templateNames()
{
    std::vector<std::string> names;
    for (const auto& [name, bytes] : templateFiles)
        names.push_back(name);
    return names;
}

// What is at path: "<none>", the name of the template whose bytes it holds, or how many
// other bytes.
std::string contentOf(const fs::path& path)
{
    const std::string bytes = readFile(path);
    for (const auto& [name, templateBytes] : templateFiles)
        if (bytes == templateBytes)
            return name;
    return bytes == "<none>" ? bytes : std::to_string(bytes.size()) + " other bytes";
}

// A home with no documents folder yet, and the installed drawings.
struct Home {
    TestFolder root;
    const fs::path templates = root.path() / "templates";
    const fs::path home = root.path() / "home";
    const fs::path documents = home / "Dokumente";
    const fs::path folder = documents / "Zellora";

    Home()
    {
        ::umask(022);
        fs::create_directory(templates);
        fs::create_directory(home);
        for (const auto& [name, bytes] : templateFiles)
            writeFile(templates / name, bytes);
    }

    void fillFolder(const std::vector<std::string>& names) const
    {
        fs::create_directories(folder);
        for (const std::string& name : names)
            writeFile(folder / name, templateFiles.at(name));
    }

    // "folder", "templates" or the path itself.
    std::string named(const fs::path& path) const
    {
        return path == folder ? "folder" : path == templates ? "templates" : path.native();
    }
};

TEST(UserFolder, FirstStartMakesItWithACopyOfEachTemplate)
{
    Home h;
    // As on Windows, where the program lies beside the templates.
    writeFile(h.templates / "zellora.exe", "MZ");
    writeFile(h.templates / "qt.conf", "[Paths]\n");
    EXPECT_EQ(h.named(prepareUserFolder(h.documents, h.templates)), "folder");
    EXPECT_EQ(entries(h.folder), templateNames());
    for (const std::string& name : templateNames()) {
        EXPECT_EQ(contentOf(h.folder / name), name);
        // As a map file saved there gets it: under umask 022 readable by all.
        EXPECT_EQ(fs::status(h.folder / name).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read)
            << name;
    }
}

TEST(UserFolder, LaterStartsKeepWhatIsThereAndAddWhatIsMissing)
{
    Home h;
    fs::create_directories(h.folder);
    writeFile(h.folder / "wetter_welt.txt", "2\r\nRot\r\n");
    writeFile(h.folder / "meinwetter.txt", "1\r\n");
    fs::create_directory(h.folder / "regen_sachsen.txt");
    fs::create_symlink("nirgends", h.folder / "sonne_floeha.txt");

    for (int start = 1; start <= 2; ++start) {
        EXPECT_EQ(h.named(prepareUserFolder(h.documents, h.templates)), "folder") << "start " << start;
        EXPECT_EQ(entries(h.folder),
                  (std::vector<std::string>{"druckgebiete_dtl.txt", "meinwetter.txt", "regen_sachsen.txt",
                                            "sonne_floeha.txt", "wetter_welt.txt", "zyklone_europa.txt"}));
        EXPECT_EQ(readFile(h.folder / "wetter_welt.txt"), "2\r\nRot\r\n");
        EXPECT_EQ(readFile(h.folder / "meinwetter.txt"), "1\r\n");
        EXPECT_TRUE(fs::is_directory(h.folder / "regen_sachsen.txt"));
        EXPECT_EQ(fs::read_symlink(h.folder / "sonne_floeha.txt"), "nirgends");
        EXPECT_EQ(contentOf(h.folder / "druckgebiete_dtl.txt"), "druckgebiete_dtl.txt");
        EXPECT_EQ(contentOf(h.folder / "zyklone_europa.txt"), "zyklone_europa.txt");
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
    std::vector<std::string> folderAfter;
};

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
                         fs::permissions(h.folder, fs::perms(0555));
                     },
                     true, true, "templates", oneTemplate},
        FallbackCase{"FolderNotEnterable",
                     [](const Home& h) {
                         h.fillFolder(templateNames());
                         fs::permissions(h.folder, fs::perms(0600));
                     },
                     true, true, "templates", templateNames()},
        // The folder is the user's: one that holds every drawing is used as it is.
        FallbackCase{"ReadOnlyFolderWithEveryTemplate",
                     [](const Home& h) {
                         h.fillFolder(templateNames());
                         fs::permissions(h.folder, fs::perms(0555));
                     },
                     true, true, "folder", templateNames()}),
    [](const testing::TestParamInfo<FallbackCase>& info) { return info.param.name; });

// Mounts a tmpfs of 64 KiB on the documents folder in a mount namespace of the child alone
// and fills it up to room bytes. Returns the filler's descriptor; skips the child where
// mounting is not allowed.
int smallFullDisk(const Home& h, off_t room)
{
    if (::geteuid() != 0)
        skipChild("a small disk is mounted only as root");
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        skipChild(std::string("no private mount namespace: ") + std::strerror(errno));
    fs::create_directory(h.documents);
    if (::mount("tmpfs", h.documents.c_str(), "tmpfs", 0, "size=64k") != 0)
        skipChild(std::string("mounting a tmpfs failed: ") + std::strerror(errno));
    const int filler = ::open((h.documents / "voll").c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    static const std::string block(4096, 'x');
    off_t size = 0;
    for (ssize_t put; (put = ::write(filler, block.data(), block.size())) > 0;)
        size += put;
    if (::ftruncate(filler, size - room) != 0)
        throw std::runtime_error("ftruncate failed");
    struct statvfs disk{};
    if (::statvfs(h.documents.c_str(), &disk) != 0 || static_cast<off_t>(disk.f_bavail * disk.f_bsize) != room)
        throw std::runtime_error("the small disk was not filled as meant");
    return filler;
}

// "folder" or "templates", the number of templates in the folder that are whole, and
// every other entry.
std::string startAndLook(const Home& h)
{
    std::string text = h.named(prepareUserFolder(h.documents, h.templates)) + ";";
    int whole = 0;
    std::string others;
    for (const std::string& name : entries(h.folder)) {
        if (contentOf(h.folder / name) == name)
            ++whole;
        else
            others += " " + name;
    }
    return text + std::to_string(whole) + ";" + others;
}

struct FullDiskCase {
    const char* name;
    off_t room;
    // What startAndLook says on the full disk, and again once it has room.
    std::string full;
};

void PrintTo(const FullDiskCase& c, std::ostream* out)
{
    *out << c.name;
}

class UserFolderOnAFullDisk : public testing::TestWithParam<FullDiskCase> {};

// No template is left half written, and the next start with room completes the folder.
TEST_P(UserFolderOnAFullDisk, StartsWhereTheTemplatesAreAndLeavesNoPartialCopy)
{
    const FullDiskCase& c = GetParam();
    Home h;
    const ChildResult result = inChild(
        [&] {
            const int filler = smallFullDisk(h, c.room);
            std::string text = startAndLook(h) + "|";
            if (::ftruncate(filler, 0) != 0)
                throw std::runtime_error("ftruncate failed");
            return text + startAndLook(h);
        },
        false);
    if (result.skipped)
        GTEST_SKIP() << result.text;
    EXPECT_EQ(result.text, c.full + "|folder;5;");
}

INSTANTIATE_TEST_SUITE_P(Cases, UserFolderOnAFullDisk,
                         testing::Values(FullDiskCase{"NoRoom", 0, "templates;0;"},
                                         FullDiskCase{"RoomForTwo", 20480, "templates;2;"}),
                         [](const testing::TestParamInfo<FullDiskCase>& info) { return info.param.name; });

}  // namespace
