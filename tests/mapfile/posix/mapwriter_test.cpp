#include "mapfile/mapfileerror.h"
#include "mapfile/mapwriter.h"
#include "tests/mapfile/posix/childprocess.h"
#include "tests/mapfile/testfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// The longest map file there is: 25,004 bytes, more than a full small disk has room for.
MapLines largestLines()
{
    MapLines lines;
    lines.append("-1");
    for (int i = 0; i < 2500; ++i)
        lines.append("Antrazit");
    return lines;
}

// What a full small disk (see Scene::fullDisk) takes of the largest file once the old
// file's one page is freed.
std::string largestPrefix()
{
    const MapLines lines = largestLines();
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i)
        bytes += std::string(lines[i]) + "\r\n";
    return bytes.substr(0, 4096);
}

constexpr uid_t nobody = 65534;

mode_t modeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode;
}

// What is at path, without following a last symbolic link: a regular file's bytes, else
// its kind in angle brackets.
std::string whatIsAt(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return "<nothing>";
    if (S_ISREG(st.st_mode))
        return readBytes(path);
    if (S_ISDIR(st.st_mode))
        return "<folder>";
    if (S_ISFIFO(st.st_mode))
        return "<fifo>";
    if (S_ISSOCK(st.st_mode))
        return "<socket>";
    if (S_ISCHR(st.st_mode))
        return "<device>";
    if (S_ISLNK(st.st_mode))
        return "<link>";
    return "<other>";
}

// Mounts made here live in a mount namespace of this test process only, so none outlives
// a test that crashes. Empty when mounting works, else why not.
const std::string& whyNoMounts()
{
    static const std::string reason = []() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0)
            return std::string("no private mount namespace (unshare: ") + std::strerror(errno) + ")";
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("mounts cannot be made private: ") + std::strerror(errno);
        return "";
    }();
    return reason;
}

class Mount {
public:
    explicit Mount(std::string point) : point_(std::move(point)) {}
    ~Mount() { ::umount2(point_.c_str(), MNT_DETACH); }
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;

private:
    std::string point_;
};

// The folder of one situation. Mounts go before the folder is removed.
struct Scene {
    TempDir dir;
    std::vector<std::unique_ptr<Mount>> mounts;
    std::vector<int> openFiles;
    // Why the situation cannot be set up here; empty when it was.
    std::string skipped;

    std::string skip(const std::string& why)
    {
        skipped = why;
        return "";
    }

    ~Scene()
    {
        for (int fd : openFiles)
            ::close(fd);
    }

    // Empty when mounted, else the reason it could not be.
    std::string mount(const std::string& source, const std::string& point, const char* type,
                      unsigned long flags, const char* options)
    {
        if (!whyNoMounts().empty())
            return whyNoMounts();
        if (::mount(source.c_str(), point.c_str(), type, flags, options) != 0)
            return "mount " + point + ": " + std::strerror(errno);
        mounts.push_back(std::make_unique<Mount>(point));
        return "";
    }

    // A tmpfs of 64 KiB at folder, holding the old map file, with every byte taken by a
    // second file; without inodes also every inode is taken. beforeFilling adds what else
    // the situation needs. Empty when made, else why it could not be mounted.
    std::string fullDisk(const std::string& folder, bool inodesLeft,
                         const std::function<void()>& beforeFilling = [] {})
    {
        EXPECT_EQ(::mkdir(folder.c_str(), 0755), 0) << folder;
        const std::string why = mount("tmpfs", folder, "tmpfs", 0,
                                      inodesLeft ? "size=64k,nr_inodes=64" : "size=64k,nr_inodes=16");
        if (!why.empty())
            return why;
        writeBytes(folder + "/karte.txt", oldBytes);
        beforeFilling();
        fill(folder + "/voll", [](int fd) {
            static const std::string block(4096, 'x');
            return ::write(fd, block.data(), block.size()) > 0;
        });
        if (!inodesLeft)
            for (int i = 0; fill(folder + "/leer-" + std::to_string(i), [](int) { return false; }); ++i) {}
        const std::string probe = folder + "/probe";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        const bool inodeFree = fd >= 0;
        if (inodeFree) {
            ::close(fd);
            ::unlink(probe.c_str());
        }
        EXPECT_EQ(inodeFree, inodesLeft) << "the small disk was not filled as meant";
        return "";
    }

private:
    // Creates path and writes while more returns true; false when not even the file was made.
    static bool fill(const std::string& path, bool (*more)(int))
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0)
            return false;
        while (more(fd)) {}
        ::close(fd);
        return true;
    }
};

// One situation a save meets. prepare sets up the folder and returns the path to save to,
// or Scene::skip's result. check looks at what the row is about beyond the bytes.
struct Situation {
    std::string name;
    std::function<std::string(Scene&)> prepare;
    ChildOptions child;
    MapLines (*lines)();
    // "%s" stands for the path; "" is success.
    std::string error;
    // Exactly what is at the path afterwards (see whatIsAt).
    std::string after;
    std::function<void(Scene&, const std::string& path)> check = nullptr;
};

void PrintTo(const Situation& situation, std::ostream* out)
{
    *out << situation.name;
}

std::string oldFile(Scene& scene, mode_t mode)
{
    const std::string path = scene.dir.file("karte.txt");
    writeBytes(path, oldBytes);
    EXPECT_EQ(::chmod(path.c_str(), mode), 0);
    return path;
}

// A writable old file in a folder that takes no new file from anyone but root.
std::string inReadOnlyFolder(Scene& scene)
{
    const std::string path = oldFile(scene, 0666);
    EXPECT_EQ(::chmod(scene.dir.path().c_str(), 0555), 0);
    return path;
}

void expectOwner(const std::string& path, uid_t uid, gid_t gid)
{
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, uid);
    EXPECT_EQ(st.st_gid, gid);
}

// Prepares a full small disk in the folder "klein" holding the old karte.txt, with what
// extra adds while there is still room, and saves to name there.
std::function<std::string(Scene&)> onFullDisk(bool inodesLeft, std::string name,
                                              void (*extra)(const std::string& folder) = nullptr)
{
    return [inodesLeft, name, extra](Scene& s) {
        const std::string folder = s.dir.file("klein");
        const std::string why = s.fullDisk(folder, inodesLeft, [&] {
            if (extra)
                extra(folder);
        });
        return why.empty() ? folder + "/" + name : s.skip(why);
    };
}

// prepare, for a row whose failure comes from a seccomp filter (see SyscallFaults).
std::function<std::string(Scene&)> withSyscallFaults(std::function<std::string(Scene&)> prepare)
{
    return [prepare](Scene& s) {
        if (!whyNoSyscallFaults().empty())
            return s.skip(whyNoSyscallFaults());
        return prepare(s);
    };
}

void secondHardLink(const std::string& folder)
{
    EXPECT_EQ(::link((folder + "/karte.txt").c_str(), (folder + "/zweit.txt").c_str()), 0);
}

void danglingLink(const std::string& folder)
{
    EXPECT_EQ(::symlink("neu.txt", (folder + "/link.txt").c_str()), 0);
}

// A device of another major number with the minor number of /dev/null: the pseudo-terminal
// 3 of a devpts of the scene's own (as root), held open here so that what reaches it
// waits to be read; openFiles starts with the controller of that terminal.
std::string terminalWithTheMinorOfTheNullDevice(Scene& s)
{
    const std::string folder = s.dir.file("pts");
    EXPECT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string why = s.mount("devpts", folder, "devpts", 0, "newinstance,ptmxmode=0666");
    if (!why.empty())
        return s.skip(why);
    std::vector<int> controllers;
    for (int terminal = 0; terminal <= 3; ++terminal) {
        controllers.push_back(::open((folder + "/ptmx").c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
        if (controllers.back() < 0)
            return s.skip("no pseudo-terminal in a devpts of its own: " + std::string(std::strerror(errno)));
        EXPECT_EQ(::unlockpt(controllers.back()), 0);
    }
    s.openFiles.assign(controllers.rbegin(), controllers.rend());
    const std::string terminal = folder + "/3";
    struct stat st {};
    EXPECT_EQ(::stat(terminal.c_str(), &st), 0);
    EXPECT_EQ(::minor(st.st_rdev), 3u);
    EXPECT_NE(::major(st.st_rdev), 1u);
    s.openFiles.push_back(::open(terminal.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    EXPECT_GE(s.openFiles.back(), 0);
    return terminal;
}

std::vector<Situation> situations()
{
    return {
        {"Folder", [](Scene& s) { return s.dir.path().string(); },
         {}, sampleLines, cannotCreate, "<folder>"},
        {"MissingFolder", [](Scene& s) { return s.dir.file("fehlt/karte.txt"); },
         {}, sampleLines, cannotCreate, "<nothing>"},
        {"EmptyName", [](Scene&) { return std::string(); },
         {}, sampleLines, cannotCreate, "<nothing>"},
        {"ReadOnlyFile", [](Scene& s) { return oldFile(s, 0444); },
         {.unprivileged = true}, sampleLines, cannotCreate, oldBytes},
        {"FileReadElsewhere",
         [](Scene& s) {
             const std::string path = oldFile(s, 0644);
             const int reader = ::open(path.c_str(), O_RDONLY);
             EXPECT_EQ(::flock(reader, LOCK_SH | LOCK_NB), 0);
             s.openFiles.push_back(reader);
             return path;
         },
         {}, sampleLines, cannotCreate, oldBytes},
        {"FolderWithoutRoomForATemporaryFile", inReadOnlyFolder,
         {.unprivileged = true}, sampleLines, "", sampleBytes},
        // The temporary file's bytes must be on the disk before it stands for the old file.
        {"SyncFailsOnTheTemporaryFile", withSyscallFaults([](Scene& s) { return oldFile(s, 0644); }),
         {.faults = {.sync = EIO}}, sampleLines, writeFailed, oldBytes},
        {"FileSizeLimitOnTheTemporaryFile", [](Scene& s) { return oldFile(s, 0644); },
         {.fileSizeLimit = 10}, sampleLines, writeFailed, oldBytes},
        {"FileSizeLimitInPlace", inReadOnlyFolder,
         {.unprivileged = true, .fileSizeLimit = 10}, sampleLines, writeFailed, oldBytes},
        // A write or sync that fails in place after the new length was reserved: the error
        // is reported, whatever the file then holds (the old bytes cut to the new length,
        // or the new bytes the disk may not keep).
        {"WriteFailsInPlaceAfterTheSpaceWasReserved", withSyscallFaults(inReadOnlyFolder),
         {.unprivileged = true, .faults = {.write = EIO, .writeSize = unsigned(sampleBytes.size())}}, sampleLines, writeFailed,
         oldBytes.substr(0, sampleBytes.size())},
        {"SyncFailsInPlaceAfterTheSpaceWasReserved", withSyscallFaults(inReadOnlyFolder),
         {.unprivileged = true, .faults = {.sync = EIO}}, sampleLines, writeFailed, sampleBytes},
        // Where no space can be reserved the file is emptied first; a failed write leaves
        // what was stored, nothing here, part of the new bytes on the full disk below.
        {"WriteFailsInPlaceWhereNoSpaceCanBeReserved", withSyscallFaults(inReadOnlyFolder),
         {.unprivileged = true, .faults = {.write = EIO, .writeSize = unsigned(sampleBytes.size()), .fallocate = EOPNOTSUPP}},
         sampleLines, writeFailed, ""},
        {"FileSizeLimitOnANewFile", [](Scene& s) { return s.dir.file("karte.txt"); },
         {.fileSizeLimit = 10}, sampleLines, writeFailed, "<nothing>"},
        {"FullDiskNoInodeLeft", onFullDisk(false, "karte.txt"), {}, largestLines, writeFailed, oldBytes},
        {"FullDiskInodesLeft", onFullDisk(true, "karte.txt"), {}, largestLines, writeFailed, oldBytes},
        // No room for the temporary file is no reason to write in place, which here would
        // empty the file and keep what fits of the new bytes.
        {"FullDiskNoInodeLeftWhereNoSpaceCanBeReserved", withSyscallFaults(onFullDisk(false, "karte.txt")),
         {.faults = {.fallocate = EOPNOTSUPP}}, largestLines, writeFailed, oldBytes},
        {"SecondHardLinkOnAFullDisk", onFullDisk(true, "karte.txt", secondHardLink),
         {}, largestLines, writeFailed, oldBytes,
         [](Scene& s, const std::string&) { EXPECT_EQ(readBytes(s.dir.file("klein/zweit.txt")), oldBytes); }},
        {"SecondHardLinkOnAFullDiskWhereNoSpaceCanBeReserved",
         withSyscallFaults(onFullDisk(true, "karte.txt", secondHardLink)),
         {.faults = {.fallocate = EOPNOTSUPP}}, largestLines, writeFailed, largestPrefix(),
         [](Scene& s, const std::string&) { EXPECT_EQ(readBytes(s.dir.file("klein/zweit.txt")), largestPrefix()); }},
        {"DanglingLinkOnAFullDiskNoInodeLeft", onFullDisk(false, "link.txt", danglingLink),
         {}, largestLines, writeFailed, "<link>",
         [](Scene& s, const std::string&) { EXPECT_EQ(whatIsAt(s.dir.file("klein/neu.txt")), "<nothing>"); }},
        {"DanglingLinkOnAFullDiskInodesLeft", onFullDisk(true, "link.txt", danglingLink),
         {}, largestLines, writeFailed, "<link>",
         [](Scene& s, const std::string&) { EXPECT_EQ(whatIsAt(s.dir.file("klein/neu.txt")), "<nothing>"); }},
        // The link's folder takes no temporary file, so the file the link names is made in
        // place, and removed again when the bytes do not fit.
        {"DanglingLinkInAFolderWithoutRoomForATemporaryFile",
         [](Scene& s) {
             EXPECT_EQ(::mkdir(s.dir.file("ziel").c_str(), 0777), 0);
             EXPECT_EQ(::chmod(s.dir.file("ziel").c_str(), 0777), 0);
             EXPECT_EQ(::mkdir(s.dir.file("links").c_str(), 0755), 0);
             const std::string path = s.dir.file("links/karte.txt");
             EXPECT_EQ(::symlink("../ziel/neu.txt", path.c_str()), 0);
             EXPECT_EQ(::chmod(s.dir.file("links").c_str(), 0555), 0);
             return path;
         },
         {.unprivileged = true, .fileSizeLimit = 10}, sampleLines, writeFailed, "<link>",
         [](Scene& s, const std::string&) { EXPECT_EQ(whatIsAt(s.dir.file("ziel/neu.txt")), "<nothing>"); }},
        {"SecondHardLink",
         [](Scene& s) {
             const std::string path = oldFile(s, 0644);
             EXPECT_EQ(::link(path.c_str(), s.dir.file("zweit.txt").c_str()), 0);
             return path;
         },
         {}, sampleLines, "", sampleBytes,
         [](Scene& s, const std::string&) { EXPECT_EQ(readBytes(s.dir.file("zweit.txt")), sampleBytes); }},
        {"StickyFolderWithAnotherUsersWritableFile",
         [](Scene& s) {
             const std::string folder = s.dir.file("geteilt");
             EXPECT_EQ(::mkdir(folder.c_str(), 0777), 0);
             EXPECT_EQ(::chmod(folder.c_str(), 01777), 0);
             const std::string path = folder + "/karte.txt";
             writeBytes(path, oldBytes);
             EXPECT_EQ(::chmod(path.c_str(), 0666), 0);
             return path;
         },
         {.unprivileged = true}, sampleLines, "", sampleBytes,
         [](Scene&, const std::string& path) { expectOwner(path, ::geteuid(), ::getegid()); }},
        {"OwnFileWithAGroupTheSaverIsNotIn",
         [](Scene& s) {
             if (::geteuid() != 0)
                 return s.skip("needs root to hand the folder and the file to nobody");
             const std::string folder = s.dir.file("eigen");
             EXPECT_EQ(::mkdir(folder.c_str(), 0755), 0);
             EXPECT_EQ(::chown(folder.c_str(), nobody, nobody), 0);
             const std::string path = folder + "/karte.txt";
             writeBytes(path, oldBytes);
             EXPECT_EQ(::chown(path.c_str(), nobody, 0), 0);
             EXPECT_EQ(::chmod(path.c_str(), 0664), 0);
             return path;
         },
         {.unprivileged = true}, sampleLines, "", sampleBytes,
         [](Scene&, const std::string& path) {
             expectOwner(path, nobody, 0);
             EXPECT_EQ(modeOf(path) & 07777, 0664u);
         }},
        {"AnotherUsersFileSavedByRoot",
         [](Scene& s) {
             if (::geteuid() != 0)
                 return s.skip("needs root to save another user's file");
             const std::string path = oldFile(s, 0640);
             EXPECT_EQ(::chown(path.c_str(), nobody, nobody), 0);
             return path;
         },
         {}, sampleLines, "", sampleBytes,
         [](Scene&, const std::string& path) {
             expectOwner(path, nobody, nobody);
             EXPECT_EQ(modeOf(path) & 07777, 0640u);
         }},
        {"BindMountedTarget",
         [](Scene& s) {
             const std::string source = s.dir.file("quelle.txt");
             writeBytes(source, oldBytes);
             const std::string path = s.dir.file("karte.txt");
             writeBytes(path, "");
             const std::string why = s.mount(source, path, nullptr, MS_BIND, nullptr);
             return why.empty() ? path : s.skip(why);
         },
         {}, sampleLines, "", sampleBytes,
         [](Scene& s, const std::string&) { EXPECT_EQ(readBytes(s.dir.file("quelle.txt")), sampleBytes); }},
        {"ExtendedAttribute",
         [](Scene& s) {
             const std::string path = oldFile(s, 0644);
             if (::setxattr(path.c_str(), "user.zellora", "Wetter", 6, 0) != 0)
                 return s.skip("no user extended attributes in " + s.dir.path().string() + ": "
                               + std::strerror(errno));
             return path;
         },
         {}, sampleLines, "", sampleBytes,
         [](Scene&, const std::string& path) {
             char value[16] = {};
             EXPECT_EQ(::getxattr(path.c_str(), "user.zellora", value, sizeof value), 6);
             EXPECT_STREQ(value, "Wetter");
         }},
        {"FifoWithoutReader",
         [](Scene& s) {
             const std::string path = s.dir.file("fifo");
             EXPECT_EQ(::mkfifo(path.c_str(), 0666), 0);
             return path;
         },
         {}, sampleLines, cannotCreate, "<fifo>"},
        {"FifoWithReader",
         [](Scene& s) {
             const std::string path = s.dir.file("fifo");
             EXPECT_EQ(::mkfifo(path.c_str(), 0666), 0);
             s.openFiles.push_back(::open(path.c_str(), O_RDONLY | O_NONBLOCK));
             return path;
         },
         {}, sampleLines, cannotCreate, "<fifo>",
         [](Scene& s, const std::string&) {
             char byte;
             EXPECT_EQ(::read(s.openFiles.at(0), &byte, 1), 0) << "bytes reached the FIFO";
         }},
        {"Socket",
         [](Scene& s) {
             const std::string path = s.dir.file("socket");
             makeSocketFile(path);
             return path;
         },
         {}, sampleLines, cannotCreate, "<socket>"},
        {"SymbolicLink",
         [](Scene& s) {
             EXPECT_EQ(::mkdir(s.dir.file("ziel").c_str(), 0755), 0);
             writeBytes(s.dir.file("ziel/karte.txt"), oldBytes);
             EXPECT_EQ(::chmod(s.dir.file("ziel/karte.txt").c_str(), 0604), 0);
             const std::string path = s.dir.file("karte.txt");
             EXPECT_EQ(::symlink("ziel/karte.txt", path.c_str()), 0);
             return path;
         },
         {}, sampleLines, "", "<link>",
         [](Scene& s, const std::string&) {
             const std::string target = s.dir.file("ziel/karte.txt");
             EXPECT_EQ(readBytes(target), sampleBytes);
             EXPECT_EQ(modeOf(target) & 07777, 0604u);
         }},
        // A terminal may hold the save back (flow control, a stopped output): the terminal
        // of a pseudo-terminal pair, whose other side reads nothing.
        {"Terminal",
         [](Scene& s) {
             const int controller = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
             if (controller < 0)
                 return s.skip(std::string("no pseudo-terminal: ") + std::strerror(errno));
             s.openFiles.push_back(controller);
             EXPECT_EQ(::grantpt(controller), 0);
             EXPECT_EQ(::unlockpt(controller), 0);
             const std::string terminal = ::ptsname(controller);
             // Held open here, so that what reaches the terminal waits to be read.
             s.openFiles.push_back(::open(terminal.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK));
             EXPECT_GE(s.openFiles.back(), 0);
             return terminal;
         },
         {}, sampleLines, cannotCreate, "<device>",
         [](Scene& s, const std::string&) {
             char byte;
             EXPECT_EQ(::read(s.openFiles.at(0), &byte, 1), -1) << "bytes reached the terminal";
         }},
        {"FullDevice", [](Scene&) { return std::string("/dev/full"); },
         {}, sampleLines, writeFailed, "<device>"},
        {"NullDevice", [](Scene&) { return std::string("/dev/null"); },
         {}, sampleLines, "", "<device>"},
        {"ZeroDevice", [](Scene&) { return std::string("/dev/zero"); },
         {}, sampleLines, "", "<device>"},
        // Another memory device, one that keeps what it is given.
        {"RandomDevice", [](Scene&) { return std::string("/dev/urandom"); },
         {}, sampleLines, cannotCreate, "<device>"},
        {"TerminalWithTheMinorOfTheNullDevice", terminalWithTheMinorOfTheNullDevice,
         {}, sampleLines, cannotCreate, "<device>",
         [](Scene& s, const std::string&) {
             char byte;
             EXPECT_EQ(::read(s.openFiles.front(), &byte, 1), -1) << "bytes reached the terminal";
         }},
    };
}

std::vector<std::string> everyEntry(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.push_back(entry.path().lexically_relative(folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

// The rows of the table this run has started and those it skipped, with why. Several rows
// cover a step of the writer only where they can be set up (as root, or in a mount
// namespace of their own), so a run that skipped them must say so: the end of the run
// tells how many rows were skipped and why, lest a green run be taken for the whole table.
struct TableRun {
    int started = 0;
    std::vector<std::pair<std::string, std::string>> skipped;  // row, why
};

TableRun& tableRun()
{
    static TableRun run;
    return run;
}

class SkippedRowsReport : public testing::Environment {
public:
    void TearDown() override
    {
        const TableRun& run = tableRun();
        if (run.started == 0)
            return;
        if (run.skipped.empty()) {
            std::printf("[ WriteSituation ] all %d rows of the table ran\n", run.started);
        } else {
            std::printf("[ WriteSituation ] %zu of %d rows of the table SKIPPED, the steps they cover untested"
                        " (run as root for all):\n",
                        run.skipped.size(), run.started);
            for (const auto& [row, why] : run.skipped)
                std::printf("[ WriteSituation ]   %s: %s\n", row.c_str(), why.c_str());
        }
        std::fflush(stdout);
    }
};

[[maybe_unused]] testing::Environment* const skippedRowsReport =
    testing::AddGlobalTestEnvironment(new SkippedRowsReport);

class WriteSituation : public testing::TestWithParam<Situation> {};

TEST_P(WriteSituation, EndsAsExpected)
{
    const Situation& situation = GetParam();
    ++tableRun().started;
    const auto skip = [&](const std::string& why) { tableRun().skipped.emplace_back(situation.name, why); };
    Scene scene;
    const std::string path = situation.prepare(scene);
    if (!scene.skipped.empty()) {
        skip(scene.skipped);
        GTEST_SKIP() << scene.skipped;
    }
    if (HasFailure())
        return;
    const std::vector<std::string> before = everyEntry(scene.dir.path());
    const auto error = errorInChild([&] { WriteMapFile(path, situation.lines()); }, situation.child);
    if (!error) {
        skip("running as root and cannot give up root, so permission bits do not apply");
        GTEST_SKIP() << tableRun().skipped.back().second;
    }
    EXPECT_EQ(*error, withPath(situation.error, path));
    EXPECT_EQ(whatIsAt(path), situation.after);
    if (situation.check)
        situation.check(scene, path);
    // No save in the table makes a new name: a leftover temporary file shows here.
    EXPECT_EQ(everyEntry(scene.dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(WriteMapFile, WriteSituation, testing::ValuesIn(situations()),
                         [](const testing::TestParamInfo<Situation>& info) { return info.param.name; });

class WriteMapFileTest : public testing::Test {
protected:
    TempDir dir;
    const std::string path = dir.file("karte.txt");
};

TEST_F(WriteMapFileTest, NewFileHoldsTheLinesWithCrLfAndTheUsualMode)
{
    const mode_t oldMask = ::umask(022);
    WriteMapFile(path, sampleLines());
    ::umask(oldMask);
    EXPECT_EQ(readBytes(path), sampleBytes);
    EXPECT_EQ(modeOf(path) & 07777, 0644u);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"karte.txt"});
}

// A file system without some ways of placing a new file (mapfile/newfile.h).
struct NewFileWay {
    const char* name;
    SyscallFaults faults;
};

class NewFileOnAFileSystem : public testing::TestWithParam<NewFileWay> {};

// Whichever way takes the name, the new file stands alone at it, with the usual mode.
TEST_P(NewFileOnAFileSystem, HoldsTheLinesAndNothingIsLeftBeside)
{
    if (GetParam().faults.any() && !whyNoSyscallFaults().empty())
        GTEST_SKIP() << whyNoSyscallFaults();
    TempDir dir;
    const std::string path = dir.file("karte.txt");
    const auto error = errorInChild(
        [&] {
            ::umask(022);
            WriteMapFile(path, sampleLines());
        },
        {.faults = GetParam().faults});
    EXPECT_EQ(error, "");
    EXPECT_EQ(readBytes(path), sampleBytes);
    EXPECT_EQ(modeOf(path) & 07777, 0644u);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"karte.txt"});
}

INSTANTIATE_TEST_SUITE_P(WriteMapFile, NewFileOnAFileSystem,
                         testing::Values(NewFileWay{"WithHardLinks", {}}, NewFileWay{"NoHardLinks", {.link = EPERM}},
                                         NewFileWay{"NoHardLinksNorRenameWithoutReplacing",
                                                    {.link = EPERM, .renameat2 = EINVAL}}),
                         [](const testing::TestParamInfo<NewFileWay>& info) { return info.param.name; });

TEST_F(WriteMapFileTest, EmptyListMakesAnEmptyFile)
{
    writeBytes(path, oldBytes);
    WriteMapFile(path, MapLines());
    EXPECT_EQ(readBytes(path), "");
}

TEST_F(WriteMapFileTest, ExistingFileIsReplacedWholeAndKeepsItsMode)
{
    writeBytes(path, oldBytes + oldBytes);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    WriteMapFile(path, sampleLines());
    EXPECT_EQ(readBytes(path), sampleBytes);
    EXPECT_EQ(modeOf(path) & 07777, 0640u);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"karte.txt"});
}

TEST_F(WriteMapFileTest, DanglingSymbolicLinkCreatesTheFileItNames)
{
    ASSERT_EQ(::symlink("neu.txt", path.c_str()), 0);
    WriteMapFile(path, sampleLines());
    EXPECT_EQ(readBytes(dir.file("neu.txt")), sampleBytes);
    struct stat link {};
    ASSERT_EQ(::lstat(path.c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
}

}  // namespace
