// Starts a program as a Wayland client and measures how long it takes until its window is
// first painted, and the program's peak memory once that window is up: firstpaint's
// measurements for a Wayland desktop, which offers no way to watch another client's drawing.
//
// Usage: firstpaint_wayland TITLE SETTLE_MS PROGRAM [ARGUMENTS...]
// Prints one line: <milliseconds from launch to first paint> <VmHWM in kB>
//                  <milliseconds of CPU the program had used by its first paint>
//                  <milliseconds from launch to the window's request to be shown>
//
// The program runs with libwayland's protocol trace (WAYLAND_DEBUG=client) written to a
// pipe that this tool reads. The first paint is the first commit of a wl_surface with a
// buffer attached, of the surface whose xdg_toplevel got the title: with that commit the
// client has handed the compositor the complete picture of its window (Qt draws its title
// bar into the same buffer). What the compositor then does with it is left out on purpose:
// headless Weston repaints on its own clock, which would add up to a frame of noise that
// is no cost of the program. The window's request to be shown is the first commit of that
// surface at all, without a buffer in xdg-shell, which asks the compositor for the first
// configure: Qt sends it where it maps its window under X11.
//
// The times come from the trace itself: libwayland stamps each line with the wall clock
// in microseconds modulo 2^32 as it marshals the request, so they do not include how soon
// this tool, on the same busy cores, gets to read the line. The trace has its cost: some
// 130 lines written to the pipe up to the first paint, nearly as many for any Qt window,
// so both programs of a comparison pay it alike. SETTLE_MS after the first paint the peak
// memory is read and the program is ended; the pipe is kept drained until then, so that
// the trace never blocks the program.
#include "bench/processstats.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// The wall clock as libwayland stamps its trace lines.
std::uint32_t traceClockUs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return std::uint32_t(now.tv_sec * 1000000L + now.tv_nsec / 1000);
}

// One request of the trace: "[   1234.567]  -> wl_surface@7.attach(wl_buffer@20, 0, 0)"
// (libwayland 1.21), "[   1234.567] {queue}  -> wl_surface#7.attach(wl_buffer#20, 0, 0)"
// (1.23). Events, without the arrow, are not needed.
struct Request {
    std::uint32_t us;
    std::string_view interface;
    unsigned id;
    std::string_view message;
    std::string_view arguments;
};

std::optional<Request> parseRequest(std::string_view line)
{
    unsigned ms = 0, fraction = 0;
    int stampLength = 0;
    if (std::sscanf(std::string(line.substr(0, 32)).c_str(), "[%u.%3u]%n", &ms, &fraction, &stampLength) != 2)
        return std::nullopt;
    const auto arrow = line.find("-> ", std::size_t(stampLength));
    if (arrow == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = line.substr(arrow + 3);
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    const auto mark = rest.find_first_of("@#");
    const auto dot = rest.find('.', mark);
    const auto open = rest.find('(', dot);
    const auto close = rest.rfind(')');
    if (mark == std::string_view::npos || dot == std::string_view::npos || open == std::string_view::npos ||
        close == std::string_view::npos || close < open)
        return std::nullopt;
    return Request{std::uint32_t(ms * 1000u + fraction), rest.substr(0, mark),
                   unsigned(std::strtoul(std::string(rest.substr(mark + 1, dot - mark - 1)).c_str(), nullptr, 10)),
                   rest.substr(dot + 1, open - dot - 1), rest.substr(open + 1, close - open - 1)};
}

// The id of the N-th object named in a request's arguments ("new id xdg_surface@13, wl_surface@7").
std::optional<unsigned> objectArgument(std::string_view arguments, int n)
{
    for (std::size_t at = 0; (at = arguments.find_first_of("@#", at)) != std::string_view::npos; ++at) {
        if (at == 0 || !(std::isalnum(static_cast<unsigned char>(arguments[at - 1])) || arguments[at - 1] == '_'))
            continue;
        if (n-- == 0)
            return unsigned(std::strtoul(std::string(arguments.substr(at + 1, 12)).c_str(), nullptr, 10));
    }
    return std::nullopt;
}

struct Surface {
    bool bufferAttached = false;
    std::optional<std::uint32_t> firstCommit;
    std::optional<std::uint32_t> firstBufferCommit;
};

// Follows the requests from the surfaces to the toplevel with the title.
class Trace {
public:
    explicit Trace(std::string title) : quotedTitle_('"' + std::move(title) + '"') {}

    void add(const Request& r)
    {
        if (r.interface == "wl_compositor" && r.message == "create_surface") {
            if (const auto surface = objectArgument(r.arguments, 0))
                surfaces_[*surface] = Surface{};  // ids are reused once destroyed
        } else if (r.interface == "xdg_wm_base" && r.message == "get_xdg_surface") {
            const auto xdgSurface = objectArgument(r.arguments, 0), surface = objectArgument(r.arguments, 1);
            if (xdgSurface && surface)
                xdgSurfaces_[*xdgSurface] = *surface;
        } else if (r.interface == "xdg_surface" && r.message == "get_toplevel") {
            if (const auto toplevel = objectArgument(r.arguments, 0))
                toplevels_[*toplevel] = xdgSurfaces_[r.id];
        } else if (r.interface == "xdg_toplevel" && r.message == "set_title") {
            if (r.arguments == quotedTitle_ && !titled_)
                titled_ = toplevels_[r.id];
        } else if (r.interface == "wl_surface" && r.message == "attach") {
            surfaces_[r.id].bufferAttached = r.arguments.rfind("nil", 0) != 0;
        } else if (r.interface == "wl_surface" && r.message == "commit") {
            Surface& s = surfaces_[r.id];
            if (!s.firstCommit)
                s.firstCommit = r.us;
            if (s.bufferAttached && !s.firstBufferCommit)
                s.firstBufferCommit = r.us;
            s.bufferAttached = false;
        }
    }

    // The titled surface's first commit and first commit with a buffer, once it has both.
    std::optional<std::pair<std::uint32_t, std::uint32_t>> painted() const
    {
        if (!titled_)
            return std::nullopt;
        const auto s = surfaces_.find(*titled_);
        if (s == surfaces_.end() || !s->second.firstBufferCommit)
            return std::nullopt;
        return std::pair{*s->second.firstCommit, *s->second.firstBufferCommit};
    }

private:
    std::string quotedTitle_;
    std::map<unsigned, Surface> surfaces_;
    std::map<unsigned, unsigned> xdgSurfaces_;
    std::map<unsigned, unsigned> toplevels_;
    std::optional<unsigned> titled_;
};

// Reads the program's standard error; passes on what is not trace, as the program's own
// messages.
class Lines {
public:
    explicit Lines(int fd) : fd_(fd) {}

    // Waits up to timeoutMs for more; false at the end of the pipe or at the timeout.
    template <typename OnLine>
    bool read(int timeoutMs, OnLine onLine)
    {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0)
            return false;
        char chunk[65536];
        const ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n <= 0)
            return false;
        pending_.append(chunk, std::size_t(n));
        std::size_t start = 0;
        for (std::size_t end; (end = pending_.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string_view line(pending_.data() + start, end - start);
            if (line.empty() || line[0] != '[')
                std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
            else
                onLine(line);
        }
        pending_.erase(0, start);
        return true;
    }

private:
    int fd_;
    std::string pending_;
};

int msUntil(Clock::time_point t)
{
    return int(std::max<long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(t - Clock::now()).count()));
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s TITLE SETTLE_MS PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const int settleMs = std::atoi(argv[2]);
    int trace[2];
    if (pipe2(trace, O_CLOEXEC) != 0) {
        std::perror("firstpaint_wayland: pipe");
        return 2;
    }

    const Clock::time_point launch = Clock::now();
    const std::uint32_t launchUs = traceClockUs();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(trace[1], STDERR_FILENO);
        setenv("WAYLAND_DEBUG", "client", 1);
        execvp(argv[3], argv + 3);
        std::perror("firstpaint_wayland: exec");
        _exit(127);
    }
    close(trace[1]);

    Lines lines(trace[0]);
    Trace requests(argv[1]);
    std::optional<std::pair<std::uint32_t, std::uint32_t>> painted;
    double cpu = 0;
    const auto deadline = launch + std::chrono::seconds(30);
    while (!painted) {
        if (!lines.read(msUntil(deadline), [&](std::string_view line) {
                if (const auto r = parseRequest(line); r && !painted) {
                    requests.add(*r);
                    if ((painted = requests.painted()))
                        cpu = cpuMs(pid);
                }
            })) {
            std::fprintf(stderr, "firstpaint_wayland: no painted window titled \"%s\"\n", argv[1]);
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return 1;
        }
    }
    const double readMs = std::chrono::duration<double, std::milli>(Clock::now() - launch).count();
    const double paintMs = std::uint32_t(painted->second - launchUs) / 1000.0;
    const double shownMs = std::uint32_t(painted->first - launchUs) / 1000.0;
    // A stamp after the line was read would mean the trace's clock is not the one assumed.
    if (paintMs > readMs + 1.0) {
        std::fprintf(stderr, "firstpaint_wayland: the trace says %.1f ms, read at %.1f ms\n", paintMs, readMs);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return 1;
    }

    const auto settled = Clock::now() + std::chrono::milliseconds(settleMs);
    while (msUntil(settled) > 0 && lines.read(msUntil(settled), [](std::string_view) {})) {
    }
    std::this_thread::sleep_until(settled);  // when the program closed its end early
    const long peakKb = peakMemoryKb(pid);
    kill(pid, SIGTERM);
    close(trace[0]);
    waitpid(pid, nullptr, 0);
    std::printf("%.1f %ld %.1f %.1f\n", paintMs, peakKb, cpu, shownMs);
    return 0;
}
