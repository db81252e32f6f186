#include "desktop/launcher/userfolder.h"

#include "tests/launcher/childprocess.h"
#include "tests/launcher/home.h"
#include "tests/mapfile/posix/syscallfaults.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The umask a test sets, the process's own again afterwards.
class Umask {
public:
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t old_;
};

TEST(UserFolderOnPosix, CopiesGetTheModeOfASavedFile)
{
    Home h;
    const Umask mask(027);
    EXPECT_EQ(h.named(prepareUserFolder(h.documents, h.templates)), "folder");
    for (const std::string& name : templateNames())
        EXPECT_EQ(fs::status(h.folder / name).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
            << name;
}

TEST(UserFolderOnPosix, ADanglingLinkOfATemplatesNameStays)
{
    Home h;
    fs::create_directories(h.folder);
    fs::create_symlink("nirgends", h.folder / "sonne_floeha.txt");
    EXPECT_EQ(h.named(prepareUserFolder(h.documents, h.templates)), "folder");
    EXPECT_EQ(fs::read_symlink(h.folder / "sonne_floeha.txt"), "nirgends");
    EXPECT_EQ(entries(h.folder), templateNames());
}

// A dangling link is the user's entry of that name, in a folder that cannot be written
// too: the folder holds every drawing and is used.
TEST(UserFolderOnPosix, ADanglingLinkCountsAsADrawingInAReadOnlyFolder)
{
    Home h;
    h.fillFolder({"druckgebiete_dtl.txt", "regen_sachsen.txt", "wetter_welt.txt", "zyklone_europa.txt"});
    fs::create_symlink("nirgends", h.folder / "sonne_floeha.txt");
    fs::permissions(h.folder, fs::perms(0555));
    const ChildResult result = inChild([&] { return h.named(prepareUserFolder(h.documents, h.templates)); }, true);
    if (result.skipped)
        GTEST_SKIP() << result.text;
    EXPECT_EQ(result.text, "folder");
    EXPECT_EQ(fs::read_symlink(h.folder / "sonne_floeha.txt"), "nirgends");
}

// Mounts a tmpfs of 64 KiB on the documents folder in a mount namespace of the child alone,
// runs before on it and fills it up to room bytes. Returns the filler's descriptor; skips
// the child where mounting is not allowed.
int smallFullDisk(const Home& h, off_t room, const std::function<void()>& before)
{
    if (::geteuid() != 0)
        skipChild("a small disk is mounted only as root");
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        skipChild(std::string("no private mount namespace: ") + std::strerror(errno));
    fs::create_directory(h.documents);
    if (::mount("tmpfs", h.documents.c_str(), "tmpfs", 0, "size=64k") != 0)
        skipChild(std::string("mounting a tmpfs failed: ") + std::strerror(errno));
    before();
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

// The user's folder as a pupil has it: a drawing of their own, one template changed, two
// others as copied, and two removed.
void usedFolder(const Home& h)
{
    fs::create_directories(h.folder);
    writeFile(h.folder / "meine_karte.txt", "1\r\n");
    writeFile(h.folder / "wetter_welt.txt", "2\r\nRot\r\n");
    for (const char* name : {"druckgebiete_dtl.txt", "regen_sachsen.txt"})
        writeFile(h.folder / name, templateFiles.at(name));
}

struct FullDiskCase {
    const char* name;
    off_t room;
    std::function<void(const Home&)> before;
    // What startAndLook says on the full disk, and again once it has room.
    std::string full;
    std::string withRoom;
};

void PrintTo(const FullDiskCase& c, std::ostream* out)
{
    *out << c.name;
}

class UserFolderOnAFullDisk : public testing::TestWithParam<FullDiskCase> {};

// The folder is used with what fits, no template is left half written, and the next start
// with room completes the folder.
TEST_P(UserFolderOnAFullDisk, StartsInTheFolderAndLeavesNoPartialCopy)
{
    const FullDiskCase& c = GetParam();
    Home h;
    const ChildResult result = inChild(
        [&] {
            const int filler = smallFullDisk(h, c.room, [&] { c.before(h); });
            std::string text = startAndLook(h) + "|";
            if (::ftruncate(filler, 0) != 0)
                throw std::runtime_error("ftruncate failed");
            return text + startAndLook(h);
        },
        false);
    if (result.skipped)
        GTEST_SKIP() << result.text;
    EXPECT_EQ(result.text, c.full + "|" + c.withRoom);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserFolderOnAFullDisk,
    testing::Values(FullDiskCase{"NoRoom", 0, [](const Home&) {}, "folder;0;", "folder;5;"},
                    FullDiskCase{"RoomForTwo", 20480, [](const Home&) {}, "folder;2;", "folder;5;"},
                    FullDiskCase{"OneMissingBesideTheUsersDrawings", 0, usedFolder,
                                 "folder;2; meine_karte.txt wetter_welt.txt",
                                 "folder;4; meine_karte.txt wetter_welt.txt"}),
    [](const testing::TestParamInfo<FullDiskCase>& info) { return info.param.name; });

// A file system that the kernel lets fail in a way no other file system at hand does.
struct FaultCase {
    const char* name;
    SyscallFaults faults;
    // What startAndLook says there, and the modes of the whole copies; then what it says
    // on the next start without the faults.
    std::string first;
    std::string next;
};

void PrintTo(const FaultCase& c, std::ostream* out)
{
    *out << c.name;
}

class UserFolderWithFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(UserFolderWithFaults, KeepsTheUsersFilesAndCopiesWhatItCan)
{
    const FaultCase& c = GetParam();
    if (!whyNoSyscallFaults().empty())
        GTEST_SKIP() << whyNoSyscallFaults();
    Home h;
    usedFolder(h);
    const ChildResult first = inChild(
        [&] {
            ::umask(022);
            if (!installSyscallFaults(c.faults, -1))
                return std::string("<the filter was refused>");
            std::string text = startAndLook(h) + "; modes";
            for (const char* name : {"sonne_floeha.txt", "zyklone_europa.txt"})
                if (contentOf(h.folder / name) == name) {
                    char mode[8];
                    std::snprintf(mode, sizeof mode, " %o",
                                  static_cast<unsigned>(fs::status(h.folder / name).permissions()));
                    text += mode;
                }
            return text;
        },
        false);
    EXPECT_EQ(first.text, c.first);
    EXPECT_EQ(inChild([&] { return startAndLook(h); }, false).text, c.next);
}

const std::string completed = "folder;4; meine_karte.txt wetter_welt.txt";

INSTANTIATE_TEST_SUITE_P(
    Cases, UserFolderWithFaults,
    testing::Values(
        // vfat, exFAT and many FUSE mounts: the rename without replacing places the copy.
        FaultCase{"NoHardLinks", {.link = EPERM}, completed + "; modes 644 644", completed},
        // Where that flag is unknown too, the copy is made under its own name.
        FaultCase{"NoHardLinksNorRenameWithoutReplacing", {.link = EPERM, .renameat2 = EINVAL},
                  completed + "; modes 644 644", completed},
        // A copy whose bytes may not be on the disk is no copy: after a power cut it would be
        // an empty file that no later start replaces.
        FaultCase{"SyncFails", {.sync = EIO}, "folder;2; meine_karte.txt wetter_welt.txt; modes", completed}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

}  // namespace
