/*
 * Starts a copy of the launcher in a folder without the program and checks the message box it
 * shows. The test polls EnumWindows, whose callback findBox records the window in a Box passed
 * through the LPARAM. textOf then reads the title and the text, which must contain the program's
 * path and the reason as systemTextOf words it. The process is ended and its handle closed before
 * these results are checked.
 */
#include "tests/launcher/testfolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include <windows.h>

namespace fs = std::filesystem;

namespace {

struct Box {
    DWORD process;
    HWND window = nullptr;
};

BOOL CALLBACK findBox(HWND window, LPARAM parameter)
{
    Box& box = *reinterpret_cast<Box*>(parameter);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    wchar_t className[16] = {};
    ::GetClassNameW(window, className, 16);
    if (process != box.process || std::wstring(className) != L"#32770" || !::IsWindowVisible(window))
        return TRUE;
    box.window = window;
    return FALSE;
}

std::wstring textOf(HWND window)
{
    // The buffer's size counts the closing null, so at most 4095 characters arrive. The return
    // value leaves the null out: for the title Zellora it is 7, and 0, as for a null window, gives
    // an empty string.
    std::wstring text(4096, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring systemTextOf(DWORD error)
{
    wchar_t text[1024] = {};
    ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text, 1024, nullptr);
    std::wstring result(text);
    while (!result.empty() && (result.back() == L'\n' || result.back() == L'\r' || result.back() == L' '))
        result.pop_back();
    return result;
}

// A launcher whose program is missing shows a message box that names the program and
// gives the system's reason, and ends with an error once it is closed.
TEST(LauncherOnWindows, SaysInAMessageBoxWhyTheProgramCannotStart)
{
    TestFolder folder;
    const fs::path launcher = folder.path() / L"zellora-start.exe";
    fs::copy_file(ZELLORA_LAUNCHER_FILE, launcher);
    // CreateProcessW may write into the command line, so it gets a buffer of its own; the quotes
    // keep a path with spaces one argument.
    std::wstring commandLine = L"\"" + launcher.native() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessW(launcher.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 folder.path().c_str(), &startup, &process));
    ::CloseHandle(process.hThread);

    Box box{process.dwProcessId};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!box.window && std::chrono::steady_clock::now() < deadline
           && ::WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
        ::EnumWindows(findBox, reinterpret_cast<LPARAM>(&box));
        if (!box.window)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::wstring title;
    std::wstring text;
    if (box.window) {
        title = textOf(box.window);
        // The message box's text is its child of this id.
        text = textOf(::GetDlgItem(box.window, 0xFFFF));
        ::PostMessageW(box.window, WM_COMMAND, IDOK, 0);
    } else {
        ::TerminateProcess(process.hProcess, 99);
    }
    ::WaitForSingleObject(process.hProcess, 60000);
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hProcess);

    // Checked after the clean-up, because a failed ASSERT returns at once and would leave the
    // process and its handle behind.
    ASSERT_NE(box.window, nullptr) << "no message box";
    EXPECT_EQ(title, L"Zellora");
    const std::wstring program = (folder.path() / L"zellora.exe").native();
    EXPECT_NE(text.find(program), std::wstring::npos) << "the text does not name " << fs::path(program).string();
    const std::wstring reason = systemTextOf(ERROR_FILE_NOT_FOUND);
    // An empty reason would be found in any text, and the next check would prove nothing.
    ASSERT_FALSE(reason.empty());
    EXPECT_NE(text.find(reason), std::wstring::npos) << "the text lacks the system's reason";
    EXPECT_EQ(exitCode, 1u);
}

}  // namespace
