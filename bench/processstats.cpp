/*
 * Reads Linux's /proc text files afresh on each call and keeps no state.
 */
#include "bench/processstats.h"

#include <filesystem>
#include <fstream>
#include <string>

long peakMemoryKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    // stol skips the blanks and stops at the unit: "VmHWM:   5120 kB" gives 5120.
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

double cpuMs(pid_t pid)
{
    double ns = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
        // The first field is the thread's CPU time in nanoseconds; a thread that has just ended
        // adds 0.
        std::ifstream schedstat(task.path() / "schedstat");
        double taskNs = 0;
        schedstat >> taskNs;
        ns += taskNs;
    }
    return ns / 1e6;
}
