#pragma once

#include <functional>
#include <string>

// What a body run in a child gave back: its text, or why the situation it needed could
// not be set up here.
struct ChildResult {
    bool skipped = false;
    std::string text;
};

// Runs body in a forked child, without root's power to ignore permission bits when
// unprivileged (as nobody when started as root), and returns its text. A child that
// fails otherwise gives a text in angle brackets. On Windows the body runs in this
// process, and an unprivileged run is skipped: permission bits do not apply there.
ChildResult inChild(const std::function<std::string()>& body, bool unprivileged);

// Ends the child of inChild as skipped, for why (POSIX).
[[noreturn]] void skipChild(const std::string& why);
