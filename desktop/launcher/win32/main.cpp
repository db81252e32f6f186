// zellora-start.exe, what the Start menu entry runs: prepares the user's folder and starts
// the program in it. A window program, so that no console shows.
#include "desktop/launcher/system.h"
#include "desktop/launcher/userfolder.h"

#include <string>

#include <windows.h>

namespace fs = std::filesystem;

namespace {

// This program's file, however long its path.
fs::path ownProgramFile()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size())
            return path.substr(0, length);
        path.resize(path.size() * 2);
    }
}

// What the system says of error, in the user's language.
std::wstring systemText(DWORD error)
{
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
        reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length ? std::wstring(buffer, length) : L"Fehler " + std::to_wstring(error);
    ::LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
        text.pop_back();
    return text;
}

// A window program has no console: what went wrong is told in a message box, with the
// system's reason for error.
void showError(const std::wstring& what, DWORD error)
{
    const std::wstring text = what + L"\n\n" + systemText(error);
    ::MessageBoxW(nullptr, text.c_str(), L"Zellora", MB_OK | MB_ICONERROR);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // The program and its drawings lie beside this file, wherever it was installed.
    const fs::path here = ownProgramFile().parent_path();
    if (here.empty()) {
        showError(L"Zellora kann nicht gestartet werden: der eigene Ort ist unbekannt.", ::GetLastError());
        return 1;
    }
    const fs::path templates = (here / ZELLORA_TEMPLATES_FROM_PROGRAM).lexically_normal();
    const fs::path program = here / ZELLORA_PROGRAM_FILE;
    const fs::path folder = prepareUserFolder(documentsFolder(), templates);

    std::wstring commandLine = L"\"" + program.native() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.c_str(), &startup, &process)) {
        showError(L"Zellora kann nicht gestartet werden:\n" + program.native(), ::GetLastError());
        return 1;
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return 0;
}
