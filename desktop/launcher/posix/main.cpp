// zellora-start, what the menu entry runs: prepares the user's folder and starts the
// program in it, in place of this process.
#include "desktop/launcher/system.h"
#include "desktop/launcher/userfolder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace fs = std::filesystem;

int main()
{
    // The program and its drawings are found from where this file is, so that every
    // installation prefix works.
    std::error_code error;
    const fs::path here = fs::read_symlink("/proc/self/exe", error).parent_path();
    if (error) {
        std::fprintf(stderr, "zellora-start: eigener Ort unbekannt: %s\n", error.message().c_str());
        return 1;
    }
    const fs::path templates = (here / ZELLORA_TEMPLATES_FROM_PROGRAM).lexically_normal();
    const fs::path program = here / ZELLORA_PROGRAM_FILE;
    const std::optional<fs::path> documents = documentsFolder();
    const fs::path folder = prepareUserFolder(documents, templates);
    // The menu entry's start shows nothing of this; run by hand, it tells why saving needs
    // another folder.
    if (documents && folder == templates)
        std::fprintf(stderr, "zellora-start: %s kann nicht benutzt werden, Zellora startet in %s\n",
                     (*documents / "Zellora").c_str(), templates.c_str());
    if (::chdir(folder.c_str()) != 0) {
        std::fprintf(stderr, "zellora-start: %s: %s\n", folder.c_str(), std::strerror(errno));
        return 1;
    }
    char* const arguments[] = {const_cast<char*>(program.c_str()), nullptr};
    ::execv(program.c_str(), arguments);
    std::fprintf(stderr, "zellora-start: %s kann nicht gestartet werden: %s\n", program.c_str(), std::strerror(errno));
    return 1;
}
