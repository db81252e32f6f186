#include "tests/launcher/childprocess.h"

#include "tests/mapfile/win32/importswap.h"

#include <chrono>
#include <thread>

#include <windows.h>

namespace {

// The folder through which tests/launcher/win32/readonlydisk.sh takes requests; empty
// when this run is not one of that script.
std::wstring controlFolder()
{
    wchar_t folder[MAX_PATH];
    const DWORD size = ::GetEnvironmentVariableW(L"ZELLORA_READ_ONLY_CONTROL", folder, MAX_PATH);
    return size > 0 && size < MAX_PATH ? std::wstring(folder) : std::wstring();
}

bool exists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Asks the script to remount the disk of the temporary folder ro or rw, and waits until it
// has.
bool remount(const std::wstring& control, const wchar_t* mode)
{
    const HANDLE request = ::CreateFileW((control + L"\\" + mode).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (request == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(request);
    const std::wstring done = control + L"\\done";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!exists(done)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ::DeleteFileW(done.c_str());
}

std::string textOf(const std::function<std::string()>& body)
{
    try {
        return body();
    } catch (...) {
        return "<the body threw>";
    }
}

using CreateFileWType = HANDLE(WINAPI*)(LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE);
CreateFileWType realCreateFile = nullptr;

// Wine tells a read-only mount by ERROR_ACCESS_DENIED, Windows a write-protected medium (a
// locked SD card, a CD) by ERROR_WRITE_PROTECT.
HANDLE WINAPI onAWriteProtectedMedium(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                      DWORD creation, DWORD flags, HANDLE model)
{
    const HANDLE file = realCreateFile(name, access, share, security, creation, flags, model);
    if (file == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED)
        ::SetLastError(ERROR_WRITE_PROTECT);
    return file;
}

// What body gives on the read-only disk as Windows reports a write-protected medium.
std::string writeProtectedTextOf(const std::function<std::string()>& body)
{
    const ImportSwap create("CreateFileW", reinterpret_cast<void*>(&onAWriteProtectedMedium));
    if (!create.swapped())
        return "<the program imports no CreateFileW>";
    realCreateFile = reinterpret_cast<CreateFileWType>(create.original());
    return textOf(body);
}

}  // namespace

// Windows has no permission bits: an unprivileged body runs with every folder of the test
// on a read-only disk, which only a run of readonlydisk.sh gives, once as Wine reports it
// and once as a write-protected medium is reported. Both must give the same text.
ChildResult inChild(const std::function<std::string()>& body, bool unprivileged)
{
    if (!unprivileged)
        return {false, body()};
    const std::wstring control = controlFolder();
    if (control.empty())
        return {true, "Windows has no permission bits; under Wine the CTest test launcher_read_only_disk "
                      "(tests/launcher/win32/readonlydisk.sh) runs the rows that need a read-only folder"};
    if (!remount(control, L"ro"))
        return {false, "<the disk was not made read-only>"};
    const std::string text = textOf(body);
    const std::string writeProtected = writeProtectedTextOf(body);
    if (!remount(control, L"rw"))
        return {false, "<the disk was not made writable again>"};
    if (writeProtected != text)
        return {false, "<read-only: " + text + "; write-protected: " + writeProtected + ">"};
    return {false, text};
}
