/*
 * Checks what WriteMapFile leaves on disk: the bytes, the file mode, the links and the names in
 * the folder, after saves that succeed and saves that fail. Most tests put a file, link or special
 * file at path, save sampleLines there and compare with sampleBytes or oldBytes. Saves that need
 * fewer rights or a file size limit, or that might block, run through errorInChild, so that the
 * test process keeps its own rights and limits. The folder listing at the end of many tests would
 * show a forgotten temporary file.
 */
#include "mapfileerror.h"
#include "mapwriter.h"
#include "testfiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

MapLines sampleLines()
{
    MapLines lines;
    for (const char* line : {"3", "Wei\xDF", "Rot", "H", "Hgr\xFCn"})
        lines.append(line);
    return lines;
}

// What sampleLines must become: 24 bytes, with CR LF after the last line too.
const std::string sampleBytes = "3\r\nWei\xDF\r\nRot\r\nH\r\nHgr\xFCn\r\n";
// 39 bytes, longer than sampleBytes, so a save that failed to shorten the file would leave a
// visible tail.
const std::string oldBytes = "5\r\nGelb\r\nGelb\r\nGelb\r\nGelb\r\nGelb\r\nGelb\r\n";

// Follows symbolic links and returns the file type bits as well, hence the 07777 masks in the
// callers. EXPECT is used since ASSERT works only in functions returning void; after a failed stat
// the result is 0.
mode_t modeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode;
}

// Returns "" when nothing was thrown. Exceptions other than MapFileError pass through and fail the
// test.
std::string writeError(const std::string& path, const MapLines& lines)
{
    try {
        WriteMapFile(path, lines);
    } catch (const MapFileError& e) {
        return e.what();
    }
    return "";
}

class WriteMapFileTest : public testing::Test {
protected:
    TempDir dir;
    const std::string path = dir.file("karte.txt");
};

TEST_F(WriteMapFileTest, NewFileHoldsTheLinesWithCrLfAndTheUsualMode)
{
    // The mask belongs to the whole process, so it is fixed for this save and put back afterwards.
    // With 022, a file asked for with 0666 ends as 0644.
    const mode_t oldMask = ::umask(022);
    WriteMapFile(path, sampleLines());
    ::umask(oldMask);
    EXPECT_EQ(readBytes(path), sampleBytes);
    EXPECT_EQ(modeOf(path) & 07777, 0644u);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"karte.txt"});
}

TEST_F(WriteMapFileTest, EmptyListMakesAnEmptyFile)
{
    writeBytes(path, oldBytes);
    WriteMapFile(path, MapLines());
    EXPECT_EQ(readBytes(path), "");
}

TEST_F(WriteMapFileTest, ExistingFileIsReplacedWholeAndKeepsItsMode)
{
    writeBytes(path, oldBytes + oldBytes);
    // Differs from the 0644 that a new file gets under the usual mask, so a replacement that did
    // not take over the mode would be noticed.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    WriteMapFile(path, sampleLines());
    EXPECT_EQ(readBytes(path), sampleBytes);
    EXPECT_EQ(modeOf(path) & 07777, 0640u);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"karte.txt"});
}

TEST_F(WriteMapFileTest, SymbolicLinkStaysAndTheFileItNamesIsReplaced)
{
    ASSERT_EQ(::mkdir(dir.file("ziel").c_str(), 0755), 0);
    const std::string target = dir.file("ziel/karte.txt");
    writeBytes(target, oldBytes);
    ASSERT_EQ(::chmod(target.c_str(), 0604), 0);
    // A relative link target counts from the link's own folder, not from the working directory.
    ASSERT_EQ(::symlink("ziel/karte.txt", path.c_str()), 0);

    WriteMapFile(path, sampleLines());

    struct stat link {};
    // lstat looks at the link itself; stat would follow it and could not tell whether the link had
    // been replaced by a file.
    ASSERT_EQ(::lstat(path.c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    EXPECT_EQ(readBytes(target), sampleBytes);
    EXPECT_EQ(modeOf(target) & 07777, 0604u);
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"karte.txt", "ziel"}));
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

TEST_F(WriteMapFileTest, TargetsThatCannotBeCreated)
{
    const std::string cases[] = {
        dir.path().string(),           // a directory
        dir.file("fehlt/karte.txt"),   // a missing folder
        "",
    };
    for (const std::string& target : cases)
        EXPECT_EQ(writeError(target, sampleLines()), "Datei " + target + " kann nicht erstellt werden");
    // Neither a temporary file nor the missing folder "fehlt" may have been made.
    EXPECT_TRUE(dir.entries().empty());
}

TEST_F(WriteMapFileTest, FileReadElsewhereCannotBeCreatedAndStays)
{
    writeBytes(path, oldBytes);
    const int reader = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    // flock conflicts between separate opens of a file even within one process, so this shared
    // lock is enough to stand in for another program. Closing reader gives it up.
    ASSERT_EQ(::flock(reader, LOCK_SH | LOCK_NB), 0);
    EXPECT_EQ(writeError(path, sampleLines()), "Datei " + path + " kann nicht erstellt werden");
    ::close(reader);
    EXPECT_EQ(readBytes(path), oldBytes);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"karte.txt"});
}

TEST_F(WriteMapFileTest, ReadOnlyFileCannotBeCreatedAndStays)
{
    writeBytes(path, oldBytes);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // Root ignores permission bits, so the child must give up root for 0444 to count.
    const auto error = errorInChild([&] { WriteMapFile(path, sampleLines()); }, {.unprivileged = true});
    if (!error)
        GTEST_SKIP() << "running as root and cannot give up root, so permission bits do not apply";
    EXPECT_EQ(*error, "Datei " + path + " kann nicht erstellt werden");
    EXPECT_EQ(readBytes(path), oldBytes);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"karte.txt"});
}

TEST_F(WriteMapFileTest, FolderWithoutRoomForATemporaryFileIsWrittenInPlace)
{
    writeBytes(path, oldBytes);
    // Everyone may write the file but, after the next line, nobody except root may add a name to
    // the folder. The file needs 0666 because a child that gave up root is no longer its owner.
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    const auto error = errorInChild([&] { WriteMapFile(path, sampleLines()); }, {.unprivileged = true});
    if (!error)
        GTEST_SKIP() << "running as root and cannot give up root, so permission bits do not apply";
    EXPECT_EQ(*error, "");
    EXPECT_EQ(readBytes(path), sampleBytes);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"karte.txt"});
}

TEST_F(WriteMapFileTest, ShortWriteInPlaceKeepsWhatWasStored)
{
    writeBytes(path, oldBytes);
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    const auto error = errorInChild([&] { WriteMapFile(path, sampleLines()); },
                                    {.unprivileged = true, .fileSizeLimit = 10});
    if (!error)
        GTEST_SKIP() << "running as root and cannot give up root, so permission bits do not apply";
    EXPECT_EQ(*error, "Stream-Schreibfehler");
    // The first two lines take 9 bytes, so the tenth is the "R" of "Rot".
    EXPECT_EQ(readBytes(path), sampleBytes.substr(0, 10));
}

TEST_F(WriteMapFileTest, ShortWriteLeavesTheOldFileAndNoTemporary)
{
    writeBytes(path, oldBytes);
    // The 24 bytes do not fit under the limit of 10. The folder accepts new files here, so the old
    // file must survive the failure.
    const auto error = errorInChild([&] { WriteMapFile(path, sampleLines()); }, {.fileSizeLimit = 10});
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "Stream-Schreibfehler");
    EXPECT_EQ(readBytes(path), oldBytes);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"karte.txt"});
}

TEST_F(WriteMapFileTest, ShortWriteOfANewFileLeavesNothing)
{
    const auto error = errorInChild([&] { WriteMapFile(path, sampleLines()); }, {.fileSizeLimit = 10});
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "Stream-Schreibfehler");
    EXPECT_TRUE(dir.entries().empty());
}

TEST_F(WriteMapFileTest, FifoAndSocketCannotBeCreatedAndDoNotBlock)
{
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const std::string socket = dir.file("socket");
    makeSocketFile(socket);
    for (const std::string& target : {fifo, socket}) {
        // Opening a FIFO for writing normally waits for a reader. In the child such a wait ends by
        // timeout and comes back as a note that does not match the message below.
        const auto error = errorInChild([&] { WriteMapFile(target, sampleLines()); }, {});
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, "Datei " + target + " kann nicht erstellt werden");
    }
    // With a reader on the other end the FIFO opens at once; it must still be refused.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const auto error = errorInChild([&] { WriteMapFile(fifo, sampleLines()); }, {});
    char byte;
    // With no writer left and nothing stored, read returns 0; a stray byte would give 1. This runs
    // before the ASSERT on error so that reader is closed in either case.
    EXPECT_EQ(::read(reader, &byte, 1), 0) << "bytes reached the FIFO";
    ::close(reader);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "Datei " + fifo + " kann nicht erstellt werden");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"fifo", "socket"}));
}

TEST(WriteMapFile, NullDeviceTakesTheLines)
{
    EXPECT_EQ(writeError("/dev/null", sampleLines()), "");
}

TEST(WriteMapFile, FullDeviceIsAStreamWriteErrorAndStaysADevice)
{
    EXPECT_EQ(writeError("/dev/full", sampleLines()), "Stream-Schreibfehler");
    struct stat st {};
    // A save that put a regular file in place of the device would show here.
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

}  // namespace
