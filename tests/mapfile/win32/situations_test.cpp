#include "mapfile/maploader.h"
#include "mapfile/mapreader.h"
#include "mapfile/mapwriter.h"
#include "tests/mapfile/testfiles.h"
#include "tests/mapfile/win32/folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

namespace {

bool underWine()
{
    return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// An absolute path as Windows finds it without reading anything into it: no device
// names, no length limit.
std::wstring literal(const std::string& path)
{
    std::wstring wide = fromUtf8(path).wstring();
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    return L"\\\\?\\" + wide;
}

// The whole file, read through a handle that another program holds.
std::string bytesThrough(HANDLE file)
{
    std::string bytes;
    char chunk[4096];
    DWORD n = 0;
    OVERLAPPED at{};
    while (::ReadFile(file, chunk, sizeof chunk, &n, &at) && n > 0) {
        bytes.append(chunk, n);
        at.Offset += n;
    }
    return bytes;
}

std::string bytesAt(const std::string& path)
{
    const HANDLE file = ::CreateFileW(literal(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "<unreadable>";
    const std::string bytes = bytesThrough(file);
    ::CloseHandle(file);
    return bytes;
}

void put(const std::string& path, const std::string& bytes)
{
    const HANDLE file = ::CreateFileW(literal(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    EXPECT_TRUE(::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) << path;
    EXPECT_EQ(written, bytes.size()) << path;
    ::CloseHandle(file);
}

void makeFolder(const std::string& path)
{
    EXPECT_TRUE(::CreateDirectoryW(literal(path).c_str(), nullptr)) << path;
}

DWORD attributesOf(const std::string& path)
{
    return ::GetFileAttributesW(literal(path).c_str());
}

// What is at path, looked up literally and without following a last symbolic link: a
// file's bytes, else its kind in angle brackets.
std::string whatIsAt(const std::string& path)
{
    if (path.empty())
        return "<nothing>";
    if (path.starts_with("\\\\.\\"))
        return "<device>";
    const DWORD attributes = attributesOf(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return "<nothing>";
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return "<link>";
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return "<folder>";
    return bytesAt(path);
}

// The entries below folder (a "\\?\" path) as paths relative to it, sorted.
std::vector<std::string> everyEntry(const std::wstring& folder, const std::string& prefix = "")
{
    std::vector<std::string> names;
    forEachEntry(folder, [&](const std::wstring& name, DWORD attributes) {
        const std::string relative = prefix + utf8(std::filesystem::path(name));
        names.push_back(relative);
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
            const std::vector<std::string> inner = everyEntry(folder + L"\\" + name, relative + "\\");
            names.insert(names.end(), inner.begin(), inner.end());
        }
    });
    std::sort(names.begin(), names.end());
    return names;
}

// The folder of one situation, and the files other programs hold open in it.
struct Scene {
    TempDir dir;
    // Where the situation is: dir, or a folder on the small disk.
    std::string folder = utf8(dir.path());
    std::vector<HANDLE> held;
    // Why the situation cannot be set up here; empty when it was.
    std::string skipped;

    std::string skip(const std::string& why)
    {
        skipped = why;
        return "";
    }

    // Opens path as another program would, to the end of the situation.
    HANDLE hold(const std::string& path, DWORD access, DWORD share)
    {
        const HANDLE file = ::CreateFileW(literal(path).c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE) << path << ": error " << ::GetLastError();
        held.push_back(file);
        return file;
    }

    ~Scene()
    {
        for (HANDLE file : held)
            ::CloseHandle(file);
        if (folder != utf8(dir.path()))
            removeTree(literal(folder));
    }
};

enum class Command { Save, Open };

// One situation that Save or Open meets. prepare sets up the folder and returns the path,
// or Scene::skip's result. check looks at what the row is about beyond the bytes.
struct Situation {
    std::string name;
    Command command;
    std::function<std::string(Scene&)> prepare;
    // "%s" stands for the path; "" is success.
    std::string error;
    // Exactly what is at the path afterwards (see whatIsAt); an Open that succeeds has read
    // exactly these bytes.
    std::string after;
    std::function<void(Scene&, const std::string& path)> check = nullptr;
    MapLines (*lines)() = sampleLines;
};

void PrintTo(const Situation& situation, std::ostream* out)
{
    *out << situation.name;
}

std::string oldFile(Scene& scene, const std::string& name = "karte.txt")
{
    const std::string path = scene.folder + "\\" + name;
    put(path, oldBytes);
    return path;
}

// A folder in the scene so deep that a file in it has a path beyond 260 characters.
std::string deepFolder(Scene& scene)
{
    std::string folder = scene.folder;
    for (const char letter : {'a', 'b', 'c', 'd', 'e', 'f'}) {
        folder += "\\" + std::string(50, letter);
        makeFolder(folder);
    }
    EXPECT_GT(folder.size(), 260u);
    return folder;
}

std::string oldFileInALongPath(Scene& scene)
{
    const std::string path = deepFolder(scene) + "\\karte.txt";
    put(path, oldBytes);
    return path;
}

// A named pipe that waits for a client; its server end stays open in the scene.
std::string namedPipe(Scene& scene)
{
    static int count = 0;
    const std::string name = "\\\\.\\pipe\\zellora-test-" + std::to_string(::GetCurrentProcessId()) + "-"
                             + std::to_string(++count);
    const HANDLE server = ::CreateNamedPipeW(fromUtf8(name).c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT,
                                             1, 4096, 4096, 0, nullptr);
    EXPECT_NE(server, INVALID_HANDLE_VALUE) << "CreateNamedPipeW: error " << ::GetLastError();
    scene.held.push_back(server);
    return name;
}

void nothingReachedThePipe(Scene& scene, const std::string&)
{
    DWORD waiting = 0;
    // A client that came and went without writing leaves a broken pipe.
    if (::PeekNamedPipe(scene.held.at(0), nullptr, 0, nullptr, &waiting, nullptr)) {
        EXPECT_EQ(waiting, 0u) << "bytes reached the pipe";
    }
}

// Opens the old file as another program would, with access and share.
std::function<std::string(Scene&)> heldOpen(DWORD access, DWORD share)
{
    return [access, share](Scene& s) {
        const std::string path = oldFile(s);
        s.hold(path, access, share);
        return path;
    };
}

void otherProgramSees(Scene& scene, const std::string& bytes)
{
    EXPECT_EQ(bytesThrough(scene.held.at(0)), bytes);
}

FILETIME creationTime()
{
    const SYSTEMTIME time{2001, 2, 6, 3, 4, 5, 6, 0};
    FILETIME file{};
    ::SystemTimeToFileTime(&time, &file);
    return file;
}

std::string hiddenOldFile(Scene& scene)
{
    const std::string path = oldFile(scene);
    EXPECT_TRUE(::SetFileAttributesW(literal(path).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    const HANDLE file = ::CreateFileW(literal(path).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    const FILETIME created = creationTime();
    EXPECT_TRUE(::SetFileTime(file, &created, nullptr, nullptr));
    ::CloseHandle(file);
    return path;
}

void keptAttributesAndCreationTime(Scene&, const std::string& path)
{
    if (underWine())
        GTEST_SKIP() << "Wine's ReplaceFileW renames the new file over the old one and gives it none of the old "
                        "one's attributes, and Linux keeps no creation time that could be set";
    EXPECT_EQ(attributesOf(path) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE),
              DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE});
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(::GetFileAttributesExW(literal(path).c_str(), GetFileExInfoStandard, &data));
    const FILETIME created = creationTime();
    EXPECT_EQ(::CompareFileTime(&data.ftCreationTime, &created), 0);
}

// The drawing of an empty grid: 15,004 bytes, more than the old file's one page of the
// small disk takes.
MapLines emptyDrawing()
{
    return BuildMapLines(CellGrid(), -1);
}

// Writes to path until the disk is full; false when not even the file could be made.
bool fill(const std::string& path, std::size_t blockSize)
{
    const HANDLE file = ::CreateFileW(literal(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const std::string block(blockSize, 'x');
    DWORD written = 0;
    while (blockSize > 0 && ::WriteFile(file, block.data(), static_cast<DWORD>(block.size()), &written, nullptr)
           && written > 0) {}
    ::CloseHandle(file);
    return true;
}

// The folder of the small disk (64 KiB) that tests/mapfile/win32/smalldisk.sh makes for
// the program under Wine; empty elsewhere.
std::string smallDisk()
{
    wchar_t folder[MAX_PATH];
    const DWORD size = ::GetEnvironmentVariableW(L"ZELLORA_SMALL_DISK", folder, MAX_PATH);
    return size > 0 && size < MAX_PATH ? utf8(std::filesystem::path(folder)) : "";
}

// Moves the scene to a folder on the small disk holding the old karte.txt, with what
// extra adds while there is still room, and takes every byte of the disk; without
// filesLeft also every file it can hold. Saves go to name there.
std::function<std::string(Scene&)> onFullSmallDisk(bool filesLeft, std::string name,
                                                   void (*extra)(Scene&) = nullptr)
{
    return [filesLeft, name, extra](Scene& s) {
        if (smallDisk().empty())
            return s.skip("needs a full small disk: under Wine the CTest test mapfile_small_disk "
                          "(tests/mapfile/win32/smalldisk.sh) runs this row on a tmpfs of its own; Windows "
                          "makes a small disk for an administrator only");
        s.folder = smallDisk() + "\\karten";
        makeFolder(s.folder);
        oldFile(s);
        if (extra)
            extra(s);
        EXPECT_TRUE(fill(s.folder + "\\voll", 4096));
        if (!filesLeft)
            for (int i = 0; fill(s.folder + "\\leer-" + std::to_string(i), 0); ++i) {}
        const bool fileLeft = fill(s.folder + "\\probe", 0);
        if (fileLeft) {
            EXPECT_TRUE(::DeleteFileW(literal(s.folder + "\\probe").c_str()));
        }
        EXPECT_EQ(fileLeft, filesLeft) << "the small disk was not filled as meant";
        return s.folder + "\\" + name;
    };
}

void secondHardLink(Scene& s)
{
    EXPECT_TRUE(::CreateHardLinkW(literal(s.folder + "\\zweit.txt").c_str(),
                                  literal(s.folder + "\\karte.txt").c_str(), nullptr));
}

// A symbolic link at path to target, or Scene::skip's result where none can be made.
std::string symbolicLink(Scene& scene, const std::string& path, const std::string& target)
{
    if (!::CreateSymbolicLinkW(literal(path).c_str(), fromUtf8(target).c_str(),
                               SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
        return scene.skip("CreateSymbolicLinkW fails with error " + std::to_string(::GetLastError())
                          + ": making symbolic links needs the right to or developer mode");
    if (whatIsAt(path) != "<link>")
        return scene.skip("CreateSymbolicLinkW reports success and makes no link (Wine does so)");
    return path;
}

const std::string lodz = "\u0141\u00F3d\u017A.txt";
const std::string karta = "\u041A\u0430\u0440\u0442\u0430.txt";

std::vector<Situation> situations()
{
    using enum Command;
    const auto inFolder = [](const std::string& name) {
        return [name](Scene& s) { return s.dir.file(name); };
    };
    const auto existing = [](const std::string& name) {
        return [name](Scene& s) { return oldFile(s, name); };
    };
    return {
        {"NewFile", Save, inFolder("karte.txt"), "", sampleBytes},
        {"ExistingFile", Save, existing("karte.txt"), "", sampleBytes},
        {"ForwardSlashes", Save,
         [](Scene& s) {
             std::string path = oldFile(s);
             std::replace(path.begin(), path.end(), '\\', '/');
             return path;
         },
         "", sampleBytes},
        {"Folder", Save, [](Scene& s) { return utf8(s.dir.path()); }, cannotCreate, "<folder>"},
        {"MissingFolder", Save, inFolder("fehlt\\karte.txt"), cannotCreate, "<nothing>"},
        {"EmptyName", Save, [](Scene&) { return std::string(); }, cannotCreate, "<nothing>"},
        {"InvalidName", Save, inFolder("karte?.txt"), cannotCreate, "<nothing>"},
        {"SecondHardLink", Save,
         [](Scene& s) {
             const std::string path = oldFile(s);
             EXPECT_TRUE(::CreateHardLinkW(literal(s.dir.file("zweit.txt")).c_str(), literal(path).c_str(), nullptr));
             return path;
         },
         "", sampleBytes,
         [](Scene& s, const std::string&) { EXPECT_EQ(bytesAt(s.dir.file("zweit.txt")), sampleBytes); }},
        {"ReadOnlyFile", Save,
         [](Scene& s) {
             const std::string path = oldFile(s);
             EXPECT_TRUE(::SetFileAttributesW(literal(path).c_str(), FILE_ATTRIBUTE_READONLY));
             return path;
         },
         cannotCreate, oldBytes,
         [](Scene&, const std::string& path) { EXPECT_TRUE(attributesOf(path) & FILE_ATTRIBUTE_READONLY); }},
        {"FileReadElsewhere", Save, heldOpen(GENERIC_READ, FILE_SHARE_READ), cannotCreate, oldBytes},
        {"FileWrittenElsewhere", Save, heldOpen(GENERIC_WRITE, FILE_SHARE_READ), cannotCreate, oldBytes},
        {"FileWrittenElsewhereSharingEverything", Save,
         heldOpen(GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE), cannotCreate, oldBytes},
        // Replaced: the other program still reads the old file, which goes when it lets go.
        {"FileOpenElsewhereSharingEverything", Save,
         heldOpen(GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE), "", sampleBytes,
         [](Scene& s, const std::string&) {
             otherProgramSees(s, oldBytes);
             ::CloseHandle(s.held.at(0));
             s.held.clear();
         }},
        // ReplaceFileW is refused, so the file is written in place, where the other program
        // sees the new bytes.
        {"FileOpenElsewhereWithoutSharingDeletion", Save,
         heldOpen(GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE), "", sampleBytes,
         [](Scene& s, const std::string&) { otherProgramSees(s, sampleBytes); }},
        {"AlternateDataStream", Save,
         [](Scene& s) {
             const std::string path = oldFile(s);
             put(path + ":extra", "Wetter");
             return path;
         },
         "", sampleBytes,
         [](Scene&, const std::string& path) {
             if (underWine())
                 GTEST_SKIP() << "Wine keeps no alternate data streams: \"karte.txt:extra\" is a file of its own "
                                 "beside karte.txt there";
             EXPECT_EQ(bytesAt(path + ":extra"), "Wetter");
         }},
        {"HiddenFileKeepsItsAttributesAndCreationTime", Save, hiddenOldFile, "", sampleBytes,
         keptAttributesAndCreationTime},
        {"SymbolicLink", Save,
         [](Scene& s) {
             makeFolder(s.dir.file("ziel"));
             return symbolicLink(s, s.dir.file("karte.txt"), oldFile(s, "ziel\\karte.txt"));
         },
         "", "<link>",
         [](Scene& s, const std::string&) { EXPECT_EQ(bytesAt(s.dir.file("ziel\\karte.txt")), sampleBytes); }},
        // The link stays and the file it names is made, beside the folder the row looks at.
        {"DanglingSymbolicLink", Save,
         [](Scene& s) {
             s.folder = s.dir.file("links");
             makeFolder(s.folder);
             return symbolicLink(s, s.folder + "\\karte.txt", "..\\neu.txt");
         },
         "", "<link>", [](Scene& s, const std::string&) { EXPECT_EQ(bytesAt(s.dir.file("neu.txt")), sampleBytes); }},
        {"NullDevice", Save, inFolder("NUL"), "", "<nothing>"},
        {"NullDeviceWithExtension", Save, inFolder("nul.txt"), "", "<nothing>"},
        {"Console", Save, inFolder("CON"), cannotCreate, "<nothing>"},
        {"PrinterPortWithExtension", Save, inFolder("lpt1.txt"), cannotCreate, "<nothing>"},
        {"NamedPipe", Save, namedPipe, cannotCreate, "<device>", nothingReachedThePipe},
        {"NewFileWithPolishName", Save, inFolder(lodz), "", sampleBytes},
        {"FileWithCyrillicName", Save, existing(karta), "", sampleBytes},
        {"NewFileInALongPath", Save, [](Scene& s) { return deepFolder(s) + "\\karte.txt"; }, "", sampleBytes},
        {"FileInALongPath", Save, oldFileInALongPath, "", sampleBytes},
        {"FullSmallDisk", Save, onFullSmallDisk(true, "karte.txt"), writeFailed, oldBytes, nullptr, emptyDrawing},
        {"FullSmallDiskNoFileLeft", Save, onFullSmallDisk(false, "karte.txt"), writeFailed, oldBytes, nullptr,
         emptyDrawing},
        {"NewFileOnAFullSmallDisk", Save, onFullSmallDisk(true, "neu.txt"), writeFailed, "<nothing>", nullptr,
         emptyDrawing},
        {"SecondHardLinkOnAFullSmallDisk", Save, onFullSmallDisk(true, "karte.txt", secondHardLink), writeFailed,
         oldBytes, [](Scene& s, const std::string&) { EXPECT_EQ(bytesAt(s.folder + "\\zweit.txt"), oldBytes); },
         emptyDrawing},

        {"OpenFile", Open, existing("karte.txt"), "", oldBytes},
        {"OpenFolder", Open, [](Scene& s) { return utf8(s.dir.path()); }, cannotOpen, "<folder>"},
        {"OpenMissingFile", Open, inFolder("fehlt.txt"), cannotOpen, "<nothing>"},
        {"OpenConsole", Open, inFolder("CON"), cannotOpen, "<nothing>"},
        {"OpenConsoleWithExtension", Open, inFolder("con.txt"), cannotOpen, "<nothing>"},
        {"OpenSerialPort", Open, inFolder("COM1"), cannotOpen, "<nothing>"},
        {"OpenPrinterPortWithExtension", Open, inFolder("LPT1.txt"), cannotOpen, "<nothing>"},
        {"OpenNullDevice", Open, inFolder("nul"), cannotOpen, "<nothing>"},
        {"OpenNamedPipe", Open, namedPipe, cannotOpen, "<device>", nothingReachedThePipe},
        {"OpenFileWrittenElsewhere", Open, heldOpen(GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE), cannotOpen,
         oldBytes},
        {"OpenFileReadElsewhere", Open, heldOpen(GENERIC_READ, FILE_SHARE_READ), "", oldBytes},
        {"OpenFileWithPolishName", Open, existing(lodz), "", oldBytes},
        {"OpenFileWithCyrillicName", Open, existing(karta), "", oldBytes},
        {"OpenFileInALongPath", Open, oldFileInALongPath, "", oldBytes},
    };
}

std::string bytesOf(const MapLines& lines)
{
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i)
        bytes += std::string(lines[i]) + "\r\n";
    return bytes;
}

// Runs the command and returns what() of the MapFileError it threw, "" when none; read
// gets the bytes of the lines an Open returned. A command still busy after 20 seconds ends
// the test program: it would wait for ever, and nothing after it could be trusted.
std::string run(const Situation& situation, const std::string& path, std::string& read)
{
    std::packaged_task<std::string()> task([&] {
        return errorOf([&] {
            if (situation.command == Command::Save)
                WriteMapFile(path, situation.lines());
            else
                read = bytesOf(ReadMapFile(path));
        });
    });
    std::future<std::string> result = task.get_future();
    std::thread(std::move(task)).detach();
    if (result.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        std::fprintf(stderr, "%s: still busy after 20 seconds\n", situation.name.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    return result.get();
}

class Win32Situation : public testing::TestWithParam<Situation> {};

TEST_P(Win32Situation, EndsAsExpected)
{
    const Situation& situation = GetParam();
    Scene scene;
    const std::string path = situation.prepare(scene);
    if (!scene.skipped.empty())
        GTEST_SKIP() << scene.skipped;
    if (HasFailure())
        return;
    const std::wstring folder = literal(scene.folder);
    std::vector<std::string> entries = everyEntry(folder);
    const bool wasThere = whatIsAt(path) != "<nothing>";

    std::string read;
    EXPECT_EQ(run(situation, path, read), withPath(situation.error, path));
    EXPECT_EQ(whatIsAt(path), situation.after);
    if (situation.command == Command::Open && situation.error.empty()) {
        EXPECT_EQ(read, situation.after);
    }
    if (situation.check)
        situation.check(scene, path);
    // Only a save that made a new file adds a name: a leftover temporary file shows here.
    if (!wasThere && whatIsAt(path) != "<nothing>") {
        std::string name = path.substr(scene.folder.size() + 1);
        std::replace(name.begin(), name.end(), '/', '\\');
        entries.push_back(name);
    }
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(everyEntry(folder), entries);
}

INSTANTIATE_TEST_SUITE_P(MapFile, Win32Situation, testing::ValuesIn(situations()),
                         [](const testing::TestParamInfo<Situation>& info) { return info.param.name; });

}  // namespace
