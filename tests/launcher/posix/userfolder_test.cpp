#include "desktop/launcher/userfolder.h"

#include "tests/launcher/childprocess.h"
#include "tests/launcher/home.h"

#include <gtest/gtest.h>

#include <cerrno>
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

TEST(UserFolderOnPosix, CopiesGetTheModeOfASavedFile)
{
    Home h;
    ::umask(022);
    EXPECT_EQ(h.named(prepareUserFolder(h.documents, h.templates)), "folder");
    for (const std::string& name : templateNames())
        EXPECT_EQ(fs::status(h.folder / name).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read)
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
