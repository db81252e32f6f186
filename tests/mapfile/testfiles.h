#pragma once

#include "syscallfaults.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>

// A fresh folder, removed with everything in it at the end of the test. Others may enter
// it, so a child that has given up root can still reach its files.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }
    // Names of the entries in the folder, sorted.
    std::vector<std::string> entries() const;

private:
    std::filesystem::path path_;
};

// A Unix socket bound (not listening) at path; its descriptor stays open to the end of the run.
void makeSocketFile(const std::string& path);

void writeBytes(const std::string& path, const std::string& bytes);
std::string readBytes(const std::string& path);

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
