/*
 * Runs a function in a forked child and brings its string back through a pipe, so that given-up
 * privileges and private mounts end with the child. The exit status says how to read the text: 0
 * for a result, 77 for the reason of a skip, anything else for a failure.
 */
#include "tests/launcher/childprocess.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int skippedStatus = 77;
constexpr uid_t nobody = 65534;
int resultPipe = -1;

void writeAll(const std::string& text)
{
    // One write may take only part of the text, so the loop goes on from what is done.
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t put = ::write(resultPipe, text.data() + done, text.size() - done);
        if (put <= 0)
            ::_exit(3);
        done += static_cast<std::size_t>(put);
    }
}

}  // namespace

void skipChild(const std::string& why)
{
    writeAll(why);
    ::_exit(skippedStatus);
}

ChildResult inChild(const std::function<std::string()>& body, bool unprivileged)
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
        ::alarm(20);
        // The user id goes last: without root, the groups could no longer be changed.
        if (unprivileged && ::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            skipChild("running as root and cannot give up root, so permission bits do not apply");
        // An exception must not unwind into the copy of the test runner that the child holds.
        try {
            writeAll(body());
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    // Read to the end before waiting: a child with more text than the pipe holds would block in
    // write and never exit. The end comes only because the parent has closed its own write end.
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == skippedStatus)
        return {true, text};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {false, "<child ended with status " + std::to_string(status) + ">"};
    return {false, text};
}
