// A long random use of the real window. A seeded generator drives it the way a user
// would, through the window's own event handling: presses, moves and drags with every
// button in and out of the grid, the mode boxes, the colour picker with both buttons,
// typing into the region selector, Tab and Space, New, Clear all, the five templates,
// Exit, and Open and Save as with paths of every kind given through the dialog seam.
// After every event it checks that the region selector and the pictures agree, that the
// mode boxes lock each other, and that every cell is what a model of the drawing tools
// says each press, move and drag must have made of it; after every command what the
// command must have done. Every file it saves is opened again at once and must give the
// same drawing, less what the format keeps. An action that does not end within its time
// limit (a command blocked on a FIFO, say) ends the run with its name and event number.
//
// Usage: window_random_use [--seed N] [--events N] [--memory]
// With --memory the run also fails when its resident memory at the end exceeds that
// after the first 10,000 events by more than 2 MiB; meant for long runs of a Release build.
// A window keeps a copy of every map it has shown, so before each reading the window
// shows all five maps: the readings then differ by what the use leaked, not by which maps
// it happened to show.
#include "tests/ui/window/randomuse_files.h"
#include "tests/ui/window/randomuse_window.h"
#include "ui/app/applicationsetup.h"
#include "ui/app/zelloraapplication.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include <grp.h>
#include <malloc.h>
#include <unistd.h>

namespace {

constexpr long memoryBaselineEvents = 10'000;
constexpr long memoryAllowanceKiB = 2 * 1024;

long residentKiB()
{
    // Freed memory the allocator still holds is no growth of the program.
    malloc_trim(0);
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Root may write every file, so read-only files would mean nothing: the use runs as the
// unprivileged user nobody instead, in a folder of its own. The screen file goes along
// into it, since nobody may not enter the checkout (root's home, say).
void dropRootInto(const std::string& folder, const std::string& screen)
{
    if (geteuid() != 0)
        return;
    constexpr uid_t nobody = 65534;
    if (chown(folder.c_str(), nobody, nobody) != 0 || chown(screen.c_str(), nobody, nobody) != 0) {
        std::perror("cannot hand the working folder to nobody");
        std::exit(2);
    }
    if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) {
        std::perror("cannot become nobody");
        std::exit(2);
    }
    std::cout << "running as nobody, so that read-only files are read-only\n";
}

}  // namespace

int main(int argc, char* argv[])
{
    unsigned seed = 1;
    long events = 5'000;
    bool memory = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
            seed = unsigned(std::strtoul(argv[++i], nullptr, 10));
        else if (!std::strcmp(argv[i], "--events") && i + 1 < argc)
            events = std::strtol(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--memory"))
            memory = true;
        else {
            std::cerr << "usage: " << argv[0] << " [--seed N] [--events N] [--memory]\n";
            return 2;
        }
    }

    char folder[] = "/tmp/zellora-random-use-XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("cannot make the working folder");
        return 2;
    }
    const std::string screen = std::string(folder) + "/screen.json";
    std::error_code copyError;
    if (!std::filesystem::copy_file(ZELLORA_TEST_SCREEN, screen, copyError)) {
        std::cerr << "cannot copy " ZELLORA_TEST_SCREEN ": " << copyError.message() << "\n";
        return 2;
    }
    dropRootInto(folder, screen);
    if (chdir(folder) != 0) {
        std::perror("cannot enter the working folder");
        return 2;
    }
    // The window runs offscreen, on a screen that holds it whole at 100 %, whatever the
    // caller's environment says.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + screen.c_str());
    ZelloraApplication app(argc, argv);
    setUpApplication(app);
    app.setQuitOnLastWindowClosed(false);

    int status = 0;
    long baseline = 0;
    long end = 0;
    const auto started = std::chrono::steady_clock::now();
    {
        UseFolder files(folder);
        RandomWindowUser user(seed, files);
        try {
            while (user.events() < events) {
                user.step();
                if (memory && baseline == 0 && user.events() >= memoryBaselineEvents) {
                    user.showEveryMap();
                    baseline = residentKiB();
                }
            }
        } catch (const UseFailure& failure) {
            std::cerr << "FAIL at event " << user.events() << " (seed " << seed << "): " << failure.what() << "\n";
            status = 1;
        }
        if (memory)
            user.showEveryMap();
        end = residentKiB();
        std::cout << "events " << user.events() << ", seed " << seed << ", commands " << user.commands()
                  << ", errors shown " << user.errorsShown() << ", restarts " << user.restarts() << "\n";
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "seconds " << seconds << "\n";
    if (memory) {
        std::cout << "resident KiB after " << memoryBaselineEvents << " events " << baseline << ", at the end " << end
                  << "\n";
        if (baseline == 0 || end - baseline > memoryAllowanceKiB) {
            std::cerr << "FAIL: resident memory grew by more than " << memoryAllowanceKiB << " KiB\n";
            status = 1;
        }
    }
    return status;
}
