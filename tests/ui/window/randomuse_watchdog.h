#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

// Ends the process, naming what it waited for, when one action of the random use does not
// end within its time: a command that blocks (an open that waits on a FIFO, say) would
// otherwise hold the run, silent, until CTest's timeout.
class Watchdog {
public:
    // seed goes into the message, which reads as the run's other failures do.
    Watchdog(std::chrono::seconds limit, unsigned seed);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // From now on what, which starts at that event, must end within the limit; replaces
    // what was watched before.
    void arm(long event, std::string what);
    void disarm();

    std::chrono::seconds limit() const { return limit_; }

private:
    void watch();

    const std::chrono::seconds limit_;
    const unsigned seed_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t armed_ = 0;  // counts the arms; 0: nothing watched yet
    bool watching_ = false;
    long event_ = 0;
    std::string what_;
    std::chrono::steady_clock::time_point deadline_;
    bool stop_ = false;
    std::thread thread_;
};
