/*
 * A background thread aborts the process when an armed action outlives its limit. arm and disarm
 * change the shared state under the mutex and wake watch, which waits for the current deadline;
 * the destructor stops and joins the thread.
 */
#include "tests/ui/window/randomuse_watchdog.h"

#include <cstdio>
#include <cstdlib>

Watchdog::Watchdog(std::chrono::seconds limit, unsigned seed)
    : limit_(limit), seed_(seed), thread_([this] { watch(); })
{
}

Watchdog::~Watchdog()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_one();
    thread_.join();
}

void Watchdog::arm(long event, std::string what)
{
    {
        std::lock_guard lock(mutex_);
        ++armed_;
        watching_ = true;
        event_ = event;
        what_ = std::move(what);
        deadline_ = std::chrono::steady_clock::now() + limit_;
    }
    changed_.notify_one();
}

void Watchdog::disarm()
{
    {
        std::lock_guard lock(mutex_);
        ++armed_;
        watching_ = false;
    }
    changed_.notify_one();
}

void Watchdog::watch()
{
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (!watching_) {
            changed_.wait(lock);
            continue;
        }
        // The count tells a new arm from a spurious wake-up: when arm follows arm, watching_ stays
        // true, yet the old deadline no longer holds and the loop must take up the new one.
        const std::uint64_t armed = armed_;
        // False when the time ran out before the action ended or another began.
        if (changed_.wait_until(lock, deadline_, [&] { return stop_ || armed_ != armed; }))
            continue;
        std::fprintf(stderr, "FAIL at event %ld (seed %u): %s did not end within %lld s\n", event_, seed_,
                     what_.c_str(), static_cast<long long>(limit_.count()));
        std::fflush(stderr);
        std::abort();
    }
}
