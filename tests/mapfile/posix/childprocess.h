#pragma once

#include "tests/mapfile/posix/syscallfaults.h"

#include <functional>
#include <optional>
#include <string>

#include <sys/resource.h>

// A Unix socket bound (not listening) at path; its descriptor stays open to the end of the run.
void makeSocketFile(const std::string& path);

struct ChildOptions {
    // Run without root's power to ignore permission bits.
    bool unprivileged = false;
    rlim_t fileSizeLimit = RLIM_INFINITY;
    // Calls that fail in the child before body runs (see SyscallFaults).
    SyscallFaults faults = {};
};

// Runs body in a forked child and returns what() of the MapFileError it threw, "" when it
// threw none, or a note in angle brackets when it failed otherwise (a child still busy
// after 20 seconds is ended by SIGALRM, one whose faults could not be installed ends with
// status 5). nullopt when the child could not give up root.
std::optional<std::string> errorInChild(const std::function<void()>& body, ChildOptions options);
