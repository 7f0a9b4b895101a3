#pragma once

#include <condition_variable>
#include <mutex>

// An auto-reset event: Signal() lets one Wait() through and the event falls back to
// non-signalled as that wait returns. Signals do not count: several before a wait let one
// wait through. Reset() drops a pending signal, which is how the status worker discards
// the requests that came in during a pass.
//
// RequestStop() ends the current and every later Wait() with false, so an owner can wake
// a waiter for good without it mistaking the wake for a request.
class AutoResetEvent {
  public:
    AutoResetEvent() = default;
    AutoResetEvent(const AutoResetEvent&) = delete;
    AutoResetEvent& operator=(const AutoResetEvent&) = delete;

    void Signal();
    void Reset();
    void RequestStop();

    // True when a signal ended the wait, false when a stop was requested.
    bool Wait();

    bool IsSignalled() const;

  private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool signalled_ = false;
    bool stopRequested_ = false;
};
