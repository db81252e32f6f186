#pragma once

#include <functional>
#include <string>

#ifdef _WIN32
// What a body gave back: its text, or why the situation it needed could not be set up.
struct ChildResult {
    bool skipped = false;
    std::string text;
};
#else
#include "tests/mapfile/posix/childprocess.h"
#endif

// Runs body in a forked child, without root's power to ignore permission bits when
// unprivileged, and returns its text (the mapfile tests' inChild, POSIX). On Windows the
// body runs in this process, and an unprivileged run is skipped: permission bits do not
// apply there.
ChildResult inChild(const std::function<std::string()>& body, bool unprivileged);
