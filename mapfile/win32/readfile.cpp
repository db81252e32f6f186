#include "mapfile/fileaccess.h"

#include "mapfile/mapfileerror.h"
#include "mapfile/win32/handle.h"
#include "mapfile/win32/openfile.h"
#include "mapfile/win32/paths.h"

#include <array>

void readFileChunks(const std::string& path, const std::function<bool(std::string_view chunk)>& take)
{
    // A device is never opened: reading the console or a port waits for input.
    const std::wstring name = deviceName(path).empty() ? systemPath(path) : std::wstring();
    // Sharing reading only is the shared lock: the open fails while another program has the
    // file open for writing, and no program opens it for writing until this handle closes.
    Handle file(name.empty() ? INVALID_HANDLE_VALUE : openDiskFile(name, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING));
    if (!file.valid())
        throw MapFileError::cannotOpen(path);

    std::array<char, 65536> chunk;
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(file.get(), chunk.data(), static_cast<DWORD>(chunk.size()), &n, nullptr))
            throw MapFileError::cannotOpen(path);
        if (n == 0 || !take(std::string_view(chunk.data(), n)))
            return;
    }
}
