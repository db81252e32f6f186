#pragma once

#include "mapfile/mapfileerror.h"
#include "tests/mapfile/posix/syscallfaults.h"

#include <functional>
#include <optional>
#include <string>

#include <sys/resource.h>

// A Unix socket bound (not listening) at path; its descriptor stays open to the end of the run.
void makeSocketFile(const std::string& path);

struct ChildOptions {
    // Run without root's power to ignore permission bits (as nobody when started as root).
    bool unprivileged = false;
    rlim_t fileSizeLimit = RLIM_INFINITY;
    // Calls that fail in the child before body runs (see SyscallFaults).
    SyscallFaults faults = {};
};

// What a body run in a child gave back: its text, or why the situation it needed could
// not be set up there.
struct ChildResult {
    bool skipped = false;
    std::string text;
};

// Runs body in a forked child and returns its text. A child that fails otherwise gives a
// note in angle brackets: one still busy after 20 seconds is ended by SIGALRM, one whose
// faults could not be installed ends with status 5, one whose body threw with status 2.
// Skipped when the child could not give up root.
ChildResult inChild(const std::function<std::string()>& body, const ChildOptions& options);

// Ends the child of inChild as skipped, for why.
[[noreturn]] void skipChild(const std::string& why);

// what() of the MapFileError that body throws in a child, "" when it throws none, or
// inChild's note; nullopt when the child could not give up root.
inline std::optional<std::string> errorInChild(const std::function<void()>& body, const ChildOptions& options)
{
    const ChildResult result = inChild(
        [&]() -> std::string {
            try {
                body();
            } catch (const MapFileError& e) {
                return e.what();
            }
            return "";
        },
        options);
    if (result.skipped)
        return std::nullopt;
    return result.text;
}
