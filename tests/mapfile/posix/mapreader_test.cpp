/*
 * Checks which targets ReadMapFile refuses to open and which it accepts, using special files,
 * permission bits and flock locks. Reads that could block or must run without root go through
 * errorInChild; the lock tests stay in this process.
 */
#include "mapfile/mapreader.h"
#include "tests/mapfile/posix/childprocess.h"
#include "tests/mapfile/testfiles.h"

#include <gtest/gtest.h>

#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(ReadMapFile, FifoAndSocketCannotBeOpenedAndDoNotBlock)
{
    TempDir dir;
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const std::string socket = dir.file("socket");
    makeSocketFile(socket);
    for (const std::string& target : {fifo, socket}) {
        // Opening a FIFO for reading normally waits for a writer; the child's timeout keeps that
        // from stalling the run.
        const auto error = errorInChild([&] { ReadMapFile(target); }, {});
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, withPath(cannotOpen, target));
    }
}

TEST(ReadMapFile, NullDeviceReadsAsNoLines)
{
    EXPECT_EQ(ReadMapFile("/dev/null").size(), 0u);
}

TEST(ReadMapFile, FileWithoutReadAccessCannotBeOpened)
{
    TempDir dir;
    const std::string path = dir.file("karte.txt");
    writeBytes(path, "3\r\n");
    // Takes away read access even from the owner, so the result is the same whether or not the
    // child had to change user.
    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
    const auto error = errorInChild([&] { ReadMapFile(path); }, {.unprivileged = true});
    if (!error)
        GTEST_SKIP() << "running as root and cannot give up root, so permission bits do not apply";
    EXPECT_EQ(*error, withPath(cannotOpen, path));
}

TEST(ReadMapFile, FileBeingWrittenElsewhereCannotBeOpened)
{
    TempDir dir;
    const std::string path = dir.file("karte.txt");
    writeBytes(path, "3\r\n");
    const int writer = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    // The lock belongs to this open of the file, so it also shuts out a second open by the same
    // process.
    ASSERT_EQ(::flock(writer, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(errorOf([&] { ReadMapFile(path); }), withPath(cannotOpen, path));
    ::close(writer);
    // The same file reads well once the lock is gone, so the lock alone caused the refusal.
    EXPECT_EQ(errorOf([&] { ReadMapFile(path); }), "");
}

TEST(ReadMapFile, OtherReadersDoNotStopReading)
{
    TempDir dir;
    const std::string path = dir.file("karte.txt");
    writeBytes(path, "3\r\n");
    const int reader = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    // Shared locks go together, so a reader asking for no more than that is let in.
    ASSERT_EQ(::flock(reader, LOCK_SH | LOCK_NB), 0);
    EXPECT_EQ(ReadMapFile(path)[0], "3");
    ::close(reader);
}

}  // namespace
