#pragma once

namespace cli {

// Ctrl+C during a long command (a sweep, a wait): the first one asks the command to stop
// and finish in order (a sweep keeps what it found); the second ends the process as usual.
class InterruptGuard {
  public:
    InterruptGuard();
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

    static bool Requested();
};

}  // namespace cli
