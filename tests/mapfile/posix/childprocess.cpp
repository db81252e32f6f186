/*
 * Runs a piece of test code in a forked child, under limits that could not be undone in the test
 * process, and brings the text of its MapFileError back through a pipe. The exit status tells the
 * parent whether that text counts. A separate helper makes socket files for tests to use as
 * targets.
 */
#include "tests/mapfile/posix/childprocess.h"

#include "mapfile/mapfileerror.h"

#include <csignal>
#include <stdexcept>

#include <grp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Must differ from the exit codes 2 to 5 used below, as the parent turns this one into nullopt.
constexpr int cannotDropRoot = 77;
constexpr uid_t nobody = 65534;
constexpr unsigned childTimeoutSeconds = 20;

}  // namespace

void makeSocketFile(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Equal length is refused too: the zeroed address must keep one byte for the closing NUL,
    // which copy does not add.
    if (path.size() >= sizeof address.sun_path)
        throw std::runtime_error("socket path too long: " + path);
    path.copy(address.sun_path, path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot bind a socket at " + path);
}

std::optional<std::string> errorInChild(const std::function<void()>& body, ChildOptions options)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return "<pipe failed>";
    const pid_t pid = ::fork();
    if (pid < 0)
        return "<fork failed>";
    if (pid == 0) {
        ::close(pipeFds[0]);
        // A body that blocks (on a FIFO, say) ends the child instead of the test run.
        ::alarm(childTimeoutSeconds);
        if (options.unprivileged && ::geteuid() == 0) {
            // The order matters: after setuid the process may no longer change its groups.
            if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
                ::_exit(cannotDropRoot);
        }
        if (options.fileSizeLimit != RLIM_INFINITY) {
            // Past the limit write() then stores less and fails instead of killing us.
            std::signal(SIGXFSZ, SIG_IGN);
            // The limit covers files but not pipes, so a message longer than the limit still
            // reaches the parent.
            const rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(3);
        }
        // Comes last so that the setup calls above run without the faults.
        if (options.faults.any() && !installSyscallFaults(options.faults, pipeFds[1]))
            ::_exit(5);
        int status = 0;
        try {
            body();
        } catch (const MapFileError& e) {
            const std::string text = e.what();
            status = ::write(pipeFds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 4;
        } catch (...) {
            status = 2;
        }
        ::_exit(status);
    }
    ::close(pipeFds[1]);
    std::string text;
    char buffer[256];
    ssize_t n;
    // Reads to the end before waitpid; a child blocked on a full pipe would otherwise never exit.
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == cannotDropRoot)
        return std::nullopt;
    // Prints the raw wait status: exit code 2 appears as 512, an end by SIGALRM as 14.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "<child ended with status " + std::to_string(status) + ">";
    return text;
}
