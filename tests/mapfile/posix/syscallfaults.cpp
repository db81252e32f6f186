/*
 * Builds a seccomp filter that makes chosen system calls fail with a chosen errno, and installs it
 * in the calling process. The filter is assembled as small blocks, one per kind of fault, behind a
 * list of jumps picked by call number. Installation turns that list into a kernel program. A
 * separate probe forks a child, installs a sync fault there and checks that fsync really reports
 * it, so the parent stays unfiltered.
 */
#include "tests/mapfile/posix/syscallfaults.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <vector>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

#if defined(__x86_64__)
constexpr unsigned nativeArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned nativeArch = AUDIT_ARCH_AARCH64;
#else
// Zero marks an architecture without a filter; the installer and the probe both test for it before
// building anything.
constexpr unsigned nativeArch = 0;
#endif

// The low 32 bits of an argument: the first holds the fd, the third a write's count.
constexpr unsigned lowHalfOf(std::size_t argument)
{
    // Classic BPF loads 32 bits at a time while each argument takes 8 bytes, hence the extra 4 on
    // big-endian, where the low half comes second.
    return unsigned(offsetof(seccomp_data, args) + 8 * argument)
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
           + 4
#endif
        ;
}

sock_filter statement(unsigned short code, unsigned k)
{
    return BPF_STMT(code, k);
}

sock_filter jumpIfEqual(unsigned k, unsigned char ifTrue, unsigned char ifFalse)
{
    return BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, k, ifTrue, ifFalse);
}

unsigned failWith(int error)
{
    // The mask keeps the errno inside the data bits, so it cannot alter the action bits beside it.
    return SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA);
}

// The program: calls of other architectures pass; each faulty call returns its errno, the
// writes only on an fd above 2 other than keepFd.
//
//   0        load the architecture
//   1        not the native one: jump to "allow"
//   2        load the call's number
//   3 ...    one jump per faulty call to its block
//   allow    allow
//   blocks   write (looks at the fd), sync, fallocate, link, renameat2
std::vector<sock_filter> program(const SyscallFaults& faults, int keepFd)
{
    constexpr sock_filter allowIt = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    std::vector<sock_filter> blocks;
    // Each block's start is noted as it is reached, because the write block takes 6 instructions,
    // or 9 with a writeSize.
    const std::size_t writeBlock = blocks.size();
    blocks.push_back(statement(BPF_LD | BPF_W | BPF_ABS, lowHalfOf(0)));
    blocks.push_back(BPF_JUMP(BPF_JMP | BPF_JGT | BPF_K, 2, 1, 0));
    blocks.push_back(allowIt);
    // A keepFd of -1 becomes 0xFFFFFFFF here, which no open descriptor equals, so nothing extra is
    // spared.
    blocks.push_back(jumpIfEqual(static_cast<unsigned>(keepFd), 0, 1));
    blocks.push_back(allowIt);
    if (faults.writeSize) {
        blocks.push_back(statement(BPF_LD | BPF_W | BPF_ABS, lowHalfOf(2)));
        blocks.push_back(jumpIfEqual(faults.writeSize, 1, 0));
        blocks.push_back(allowIt);
    }
    blocks.push_back(statement(BPF_RET | BPF_K, failWith(faults.write)));
    const std::size_t syncBlock = blocks.size();
    blocks.push_back(statement(BPF_RET | BPF_K, failWith(faults.sync)));
    const std::size_t fallocateBlock = blocks.size();
    blocks.push_back(statement(BPF_RET | BPF_K, failWith(faults.fallocate)));
    const std::size_t linkBlock = blocks.size();
    blocks.push_back(statement(BPF_RET | BPF_K, failWith(faults.link)));
    const std::size_t renameBlock = blocks.size();
    blocks.push_back(statement(BPF_RET | BPF_K, failWith(faults.renameat2)));

    // A fault left at 0 gets no jump, so its block is still emitted but never reached. Without
    // that, returning errno 0 would look like success.
    std::vector<std::pair<long, std::size_t>> calls;  // number, block
    if (faults.write) {
        for (long call : {SYS_write, SYS_pwrite64, SYS_writev, SYS_pwritev})
            calls.emplace_back(call, writeBlock);
#ifdef SYS_pwritev2
        calls.emplace_back(SYS_pwritev2, writeBlock);
#endif
    }
    if (faults.sync)
        for (long call : {SYS_fsync, SYS_fdatasync})
            calls.emplace_back(call, syncBlock);
    if (faults.fallocate)
        calls.emplace_back(SYS_fallocate, fallocateBlock);
    if (faults.link) {
        calls.emplace_back(SYS_linkat, linkBlock);
#ifdef SYS_link
        calls.emplace_back(SYS_link, linkBlock);
#endif
    }
    if (faults.renameat2)
        calls.emplace_back(SYS_renameat2, renameBlock);

    // Needs the finished list of calls. With only sync set there are two calls, so allow is 5 and
    // the blocks start at 6. The fsync jump at 3 goes to 6 + 6 = 12, a distance of 8.
    const std::size_t allow = 3 + calls.size();
    const std::size_t firstBlock = allow + 1;
    // A jump goes that many instructions past the next one.
    const auto distance = [](std::size_t from, std::size_t to) { return static_cast<unsigned char>(to - from - 1); };
    std::vector<sock_filter> filter;
    // Checked first because call numbers mean different calls on different architectures.
    filter.push_back(statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
    filter.push_back(jumpIfEqual(nativeArch, 0, distance(1, allow)));
    filter.push_back(statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
    // The number stays loaded throughout, so a mismatch simply falls to the next jump and at last
    // to allow. The filter's size before the push is the jump's own index.
    for (const auto& [number, block] : calls)
        filter.push_back(jumpIfEqual(static_cast<unsigned>(number), distance(filter.size(), firstBlock + block), 0));
    filter.push_back(allowIt);
    filter.insert(filter.end(), blocks.begin(), blocks.end());
    return filter;
}

}  // namespace

bool installSyscallFaults(const SyscallFaults& faults, int keepFd)
{
    if (nativeArch == 0)
        return false;
    std::vector<sock_filter> filter = program(faults, keepFd);
    const sock_fprog fprog{static_cast<unsigned short>(filter.size()), filter.data()};
    // An unprivileged process may install a filter only once it has given up gaining privileges,
    // so this order matters.
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
           && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &fprog) == 0;
}

const std::string& whyNoSyscallFaults()
{
    // The probe runs once, on the first call; later calls return the stored answer.
    static const std::string reason = []() -> std::string {
        if (nativeArch == 0)
            return "no seccomp filter written for this architecture";
        // Tried in a child, since a filter cannot be taken back.
        const pid_t pid = ::fork();
        if (pid < 0)
            return std::string("fork: ") + std::strerror(errno);
        if (pid == 0) {
            // Exit code 1 means the filter was refused, 2 that it went in but fsync did not give
            // EIO. The message shows the raw wait status, so these read as 256 and 512.
            if (!installSyscallFaults({.sync = EIO}, -1))
                ::_exit(1);
            ::_exit(::fsync(1) != 0 && errno == EIO ? 0 : 2);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return "no seccomp filter can be installed here (status " + std::to_string(status) + ")";
        return "";
    }();
    return reason;
}
