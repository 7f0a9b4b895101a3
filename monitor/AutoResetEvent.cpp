/*
 * One mutex guards both flags, and Wait blocks on a condition variable until either flag is set.
 */
#include "monitor/AutoResetEvent.h"

void AutoResetEvent::Signal() {
    {
        std::lock_guard lock(mutex_);
        signalled_ = true;
    }
    changed_.notify_one();
}

void AutoResetEvent::Reset() {
    std::lock_guard lock(mutex_);
    signalled_ = false;
}

void AutoResetEvent::RequestStop() {
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = true;
    }
    changed_.notify_all();
}

bool AutoResetEvent::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return signalled_ || stopRequested_; });
    // A stop wins over a pending signal and leaves it set, so every later Wait also returns false.
    if (stopRequested_)
        return false;
    signalled_ = false;
    return true;
}

bool AutoResetEvent::IsSignalled() const {
    std::lock_guard lock(mutex_);
    return signalled_;
}
