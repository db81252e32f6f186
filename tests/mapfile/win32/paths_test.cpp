/*
 * Checks how user paths in UTF-8 become wide system paths, how those turn back into what the user
 * wrote, and which names count as devices. Most tests are tables of input and expected result,
 * with the path printed on a mismatch. The relative path test also changes the working directory,
 * which the whole process shares.
 */
#include "mapfile/win32/paths.h"
#include "tests/mapfile/testfiles.h"

#include <gtest/gtest.h>

#include <string>

#include <windows.h>

namespace {

TEST(MapFileWin32Path, SystemPathIsAbsoluteWithBackslashesAndLiteral)
{
    struct Case {
        std::string path;
        std::wstring system;
    };
    // An empty result stands for a path that cannot be converted: the empty one, and one with the
    // byte FF, which is never valid UTF-8.
    const Case cases[] = {
        {"C:\\Karten\\karte.txt", L"\\\\?\\C:\\Karten\\karte.txt"},
        {"C:/Karten/karte.txt", L"\\\\?\\C:\\Karten\\karte.txt"},
        {"C:\\Karten\\.\\alt\\..\\karte.txt", L"\\\\?\\C:\\Karten\\karte.txt"},
        {"\\\\server\\freigabe\\karte.txt", L"\\\\?\\UNC\\server\\freigabe\\karte.txt"},
        {"C:\\Karten\\\u0141\u00F3d\u017A.txt", L"\\\\?\\C:\\Karten\\\u0141\u00F3d\u017A.txt"},
        {"C:\\Karten\\\u041A\u0430\u0440\u0442\u0430.txt", L"\\\\?\\C:\\Karten\\\u041A\u0430\u0440\u0442\u0430.txt"},
        // Already literal, or in the device namespace: as it is.
        {"\\\\?\\C:\\Karten/karte.txt", L"\\\\?\\C:\\Karten/karte.txt"},
        {"\\\\.\\pipe\\karten", L"\\\\.\\pipe\\karten"},
        {"", L""},
        {"C:\\Karten\\\xFF.txt", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(systemPath(c.path), c.system) << c.path;
}

// What an error shows of a system path is the path as the user wrote it.
TEST(MapFileWin32Path, ShownPathIsThePathBeforeItBecameLiteral)
{
    // Only paths already absolute and with backslashes can come back unchanged.
    for (const std::string path : {"C:\\Karten\\karte.txt", "\\\\server\\freigabe\\karte.txt",
                                   "C:\\Karten\\\u0141\u00F3d\u017A.txt", "\\\\.\\pipe\\karten"})
        EXPECT_EQ(shownPath(systemPath(path)), path);
}

TEST(MapFileWin32Path, RelativePathStartsAtTheWorkingDirectory)
{
    TempDir dir;
    wchar_t before[MAX_PATH];
    ASSERT_NE(::GetCurrentDirectoryW(MAX_PATH, before), 0u);
    ASSERT_TRUE(::SetCurrentDirectoryW(dir.path().c_str()));
    // Converted while the directory is switched, and checked only after it is switched back, as
    // Windows does not delete a process's current directory.
    const std::wstring system = systemPath("vorlage.txt");
    ::SetCurrentDirectoryW(before);
    EXPECT_EQ(system, L"\\\\?\\" + dir.path().wstring() + L"\\vorlage.txt");
}

TEST(MapFileWin32Path, DeviceNamesInTheLastPart)
{
    struct Case {
        std::string path;
        std::string device;
    };
    // The last part counts up to its first dot or colon, without trailing spaces and in any case:
    // "nul .txt" gives NUL. COM and LPT need exactly one digit, not 0.
    const Case cases[] = {
        {"CON", "CON"},
        {"C:\\Karten\\con.txt", "CON"},
        {"C:/Karten/Nul", "NUL"},
        {"prn.tar.gz", "PRN"},
        {"aux:extra", "AUX"},
        {"nul .txt", "NUL"},
        {"COM1", "COM1"},
        {"com9.txt", "COM9"},
        {"LPT1.txt", "LPT1"},
        {"lpt\u00B9", "LPT\u00B9"},
        {"COM0", ""},
        {"COM10", ""},
        {"LPT", ""},
        {"CONSOLE.txt", ""},
        {"Kon.txt", ""},
        {"karte.con", ""},
        {"C:\\con\\karte.txt", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(deviceName(c.path), c.device) << c.path;
}

}  // namespace
