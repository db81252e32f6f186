/*
 * Runs a function in a forked child and brings its text back through a pipe, so that lost
 * privileges, limits, failing calls or a hang stay out of the test process. inChild forks; the
 * child keeps the write end in resultPipe, and runChild applies the options, runs the body and
 * sends its text. The exit status tells the parent how to take that text: 0 as the result,
 * skippedStatus as the reason for a skip, anything else as a failure.
 */
#include "tests/mapfile/posix/childprocess.h"

#include <csignal>
#include <stdexcept>

#include <grp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int skippedStatus = 77;
constexpr uid_t nobody = 65534;
constexpr unsigned childTimeoutSeconds = 20;
// The child's end of the pipe its text goes to.
int resultPipe = -1;

void writeAll(const std::string& text)
{
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t put = ::write(resultPipe, text.data() + done, text.size() - done);
        if (put <= 0)
            ::_exit(4);
        done += static_cast<std::size_t>(put);
    }
}

[[noreturn]] void runChild(const std::function<std::string()>& body, const ChildOptions& options)
{
    // A body that blocks (on a FIFO, say) ends the child instead of the test run.
    ::alarm(childTimeoutSeconds);
    // The groups go first: once setuid has given up root, setgroups and setgid would be refused.
    if (options.unprivileged && ::geteuid() == 0
        && (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
        skipChild("running as root and cannot give up root, so permission bits do not apply");
    if (options.fileSizeLimit != RLIM_INFINITY) {
        // Past the limit write() then stores less and fails instead of killing us.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(3);
    }
    if (options.faults.any() && !installSyscallFaults(options.faults, resultPipe))
        ::_exit(5);
    try {
        writeAll(body());
    } catch (...) {
        ::_exit(2);
    }
    ::_exit(0);
}

}  // namespace

void makeSocketFile(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Leaves room for the closing null that the zeroed address supplies.
    if (path.size() >= sizeof address.sun_path)
        throw std::runtime_error("socket path too long: " + path);
    path.copy(address.sun_path, path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot bind a socket at " + path);
}

// For use within a body: in the parent resultPipe is -1, so writing a reason fails and ends the
// whole test process with status 4.
void skipChild(const std::string& why)
{
    writeAll(why);
    ::_exit(skippedStatus);
}

ChildResult inChild(const std::function<std::string()>& body, const ChildOptions& options)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {false, "<pipe failed>"};
    const pid_t pid = ::fork();
    if (pid < 0)
        return {false, "<fork failed>"};
    if (pid == 0) {
        ::close(fds[0]);
        resultPipe = fds[1];
        runChild(body, options);
    }
    ::close(fds[1]);
    std::string text;
    char buffer[4096];
    // Reads to the end before waiting: a text larger than the pipe holds blocks the child in write
    // until someone reads it.
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == skippedStatus)
        return {true, text};
    // The note holds the raw wait status: on Linux exit 2 reads as 512 and an end by SIGALRM as
    // 14.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {false, "<child ended with status " + std::to_string(status) + ">"};
    return {false, text};
}
