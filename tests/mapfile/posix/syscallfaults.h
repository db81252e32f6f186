#pragma once

#include <string>

// Failures a kernel reports that no file system at hand can be made to give on demand: an
// I/O error on a write or a sync, a file system that cannot reserve space, and one without
// hard links or without renames that keep an existing name. Each is an
// errno, 0 for none. Installed in a forked child by a seccomp filter, so the code under
// test runs unchanged and meets them exactly where it would on such a disk.
struct SyscallFaults {
    int write = 0;      // write, pwrite and their vector forms, on every file but the standard streams
    // With write: only a write of exactly this many bytes, the file's, fails; 0 for every
    // write. The sanitizers' own checks write to a pipe of theirs and must not fail.
    unsigned writeSize = 0;
    int sync = 0;       // fsync and fdatasync
    int fallocate = 0;  // fallocate, e.g. EOPNOTSUPP
    int link = 0;       // link and linkat, e.g. EPERM as on vfat
    int renameat2 = 0;  // renameat2 only, e.g. EINVAL for a flag the file system lacks
    bool any() const { return write || sync || fallocate || link || renameat2; }
};

// Empty when this process can install such a filter, else why not.
const std::string& whyNoSyscallFaults();

// Makes the faults happen in this process from now on; the standard streams and keepFd
// stay writable. Irreversible, so only for a child. False when the filter was refused.
bool installSyscallFaults(const SyscallFaults& faults, int keepFd);
