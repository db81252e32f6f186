// Starts a program on the X display and measures how long it takes until its window is
// first painted, and the program's peak memory once that window is up.
//
// Usage: firstpaint TITLE SETTLE_MS PROGRAM [ARGUMENTS...]
// Prints one line: <milliseconds from launch to first paint> <VmHWM in kB>
//                  <milliseconds of CPU the program had used by its first paint>
//                  <milliseconds from launch to the window's mapping>
//
// Every new top-level window gets a Damage object as soon as the server creates it; the
// first window with the given title that is drawn into marks the first paint. Qt gives
// its windows no background for the server to fill, so that first drawing is the
// program's own. SETTLE_MS later the peak memory is read and the program is ended.
#include "bench/processstats.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Windows may vanish between their creation and our request about them.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

std::string windowTitle(Display* display, Window window)
{
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long length, after;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netWmName, 0, 256, False, AnyPropertyType, &type, &format, &length,
                           &after, &data) == Success && data) {
        title.assign(reinterpret_cast<char*>(data), length);
        XFree(data);
    }
    return title;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s TITLE SETTLE_MS PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const std::string title = argv[1];
    const int settleMs = std::atoi(argv[2]);

    Display* display = XOpenDisplay(nullptr);
    int damageEvent, damageError;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "firstpaint: no X display with the Damage extension\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point launch = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(display));
        execvp(argv[3], argv + 3);
        std::perror("firstpaint: exec");
        _exit(127);
    }

    const auto deadline = launch + std::chrono::seconds(30);
    std::optional<Clock::time_point> mapped;
    for (;;) {
        if (!XPending(display)) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || poll(&fd, 1, int(left.count())) <= 0 || waitpid(pid, nullptr, WNOHANG) == pid) {
                std::fprintf(stderr, "firstpaint: no painted window titled \"%s\"\n", title.c_str());
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
                return 1;
            }
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            XFlush(display);
        } else if (event.type == MapNotify && !mapped && windowTitle(display, event.xmap.window) == title) {
            mapped = Clock::now();
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto* damage = reinterpret_cast<XDamageNotifyEvent*>(&event);
            if (windowTitle(display, damage->drawable) == title)
                break;
        }
    }
    const Clock::time_point painted = Clock::now();
    const double ms = std::chrono::duration<double, std::milli>(painted - launch).count();
    const double mappedMs = std::chrono::duration<double, std::milli>(mapped.value_or(painted) - launch).count();
    const double cpu = cpuMs(pid);

    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long peakKb = peakMemoryKb(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::printf("%.1f %ld %.1f %.1f\n", ms, peakKb, cpu, mappedMs);
    return 0;
}
