// Replacements that Windows leaves half-done, which no disk at hand gives on demand: the
// program's imports of the system functions are pointed at stand-ins that fail where the
// documentation says they can, so the code under test runs unchanged.
#include "mapfile/mapfileerror.h"
#include "mapfile/mapwriter.h"
#include "tests/mapfile/testfiles.h"
#include "tests/mapfile/win32/importswap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

namespace {

using MoveFileExWType = BOOL(WINAPI*)(LPCWSTR, LPCWSTR, DWORD);
using CreateFileWType = HANDLE(WINAPI*)(LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE);

MoveFileExWType realMove = nullptr;
CreateFileWType realCreate = nullptr;
int temporariesMade = 0;

// Documented for ReplaceFileW: the replaced file went to the backup name, the replacement
// could not be moved to its place.
BOOL WINAPI replaceHalfWay(LPCWSTR replaced, LPCWSTR, LPCWSTR backup, DWORD, LPVOID, LPVOID)
{
    if (!realMove(replaced, backup, MOVEFILE_REPLACE_EXISTING))
        return FALSE;
    ::SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT_2);
    return FALSE;
}

// The old file cannot go back either, as when another program has made a file at its name.
BOOL WINAPI moveRefused(LPCWSTR, LPCWSTR, DWORD)
{
    ::SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

// The disk has room for the temporary file, then for no more file: the backup name is not
// made.
HANDLE WINAPI noRoomForTheBackup(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                 DWORD creation, DWORD flags, HANDLE model)
{
    if (creation == CREATE_NEW && std::wstring_view(name).find(L"\\.zellora-") != std::wstring_view::npos
        && ++temporariesMade == 2) {
        ::SetLastError(ERROR_DISK_FULL);
        return INVALID_HANDLE_VALUE;
    }
    return realCreate(name, access, share, security, creation, flags, model);
}

class HalfReplaced : public testing::Test {
protected:
    void SetUp() override { writeBytes(path, oldBytes); }

    // The names in the folder other than the file's.
    std::vector<std::string> besideTheFile() const
    {
        std::vector<std::string> names = dir.entries();
        std::erase(names, "karte.txt");
        return names;
    }

    TempDir dir;
    const std::string path = dir.file("karte.txt");
};

// Neither file is at the name any more: both stay, the complete new drawing and the old
// one, and the error says where each lies.
TEST_F(HalfReplaced, AFailedMoveBackKeepsBothAndNamesThem)
{
    std::string error;
    {
        const ImportSwap move("MoveFileExW", reinterpret_cast<void*>(&moveRefused));
        const ImportSwap replace("ReplaceFileW", reinterpret_cast<void*>(&replaceHalfWay));
        ASSERT_TRUE(move.swapped() && replace.swapped()) << "the program imports no MoveFileExW or ReplaceFileW";
        realMove = reinterpret_cast<MoveFileExWType>(move.original());
        error = errorOf([&] { WriteMapFile(path, sampleLines()); });
    }

    EXPECT_FALSE(std::filesystem::exists(fromUtf8(path)));
    const std::vector<std::string> names = besideTheFile();
    ASSERT_EQ(names.size(), 2u);
    const bool newFirst = readBytes(dir.file(names[0])) == sampleBytes;
    const std::string newFile = dir.file(names[newFirst ? 0 : 1]);
    const std::string oldFile = dir.file(names[newFirst ? 1 : 0]);
    EXPECT_EQ(readBytes(newFile), sampleBytes);
    EXPECT_EQ(readBytes(oldFile), oldBytes);
    EXPECT_EQ(error, MapFileError::notReplaced(path, newFile, oldFile).what());
}

// Nothing has changed when the backup name cannot be made: the file is written in place,
// where the new bytes fit.
TEST_F(HalfReplaced, NoRoomForTheBackupWritesInPlace)
{
    temporariesMade = 0;
    std::string error;
    {
        const ImportSwap create("CreateFileW", reinterpret_cast<void*>(&noRoomForTheBackup));
        ASSERT_TRUE(create.swapped()) << "the program imports no CreateFileW";
        realCreate = reinterpret_cast<CreateFileWType>(create.original());
        error = errorOf([&] { WriteMapFile(path, sampleLines()); });
    }

    EXPECT_EQ(temporariesMade, 2);
    EXPECT_EQ(error, "");
    EXPECT_EQ(readBytes(path), sampleBytes);
    EXPECT_EQ(besideTheFile(), std::vector<std::string>{});
}

}  // namespace
