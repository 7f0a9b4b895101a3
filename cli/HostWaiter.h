#pragma once

#include <chrono>
#include <vector>

#include "cli/Console.h"
#include "core/HostInfo.h"
#include "core/Options.h"

namespace cli {

// After a wake: probes each woken host until it answers or its time is up, all hosts at
// once: in rounds of probes in flight together (PARALLEL_PROBES), or with PARALLEL_PROBES 1
// each on a thread of its own. The time of each is counted from its own packet.
struct WaitTarget {
    tHostInfo host;
    std::chrono::steady_clock::time_point sentAt;
};

struct WaitOutcome {
    bool probeable = true;  // false: no usable address, never probed
    bool answered = false;  // the goal was reached: the host answered, or went away
    double seconds = 0;     // from the packet (or the command) to that
};

// What a wait waits for: a woken host's answer, or, after a shutdown or suspend, its going
// down or silent (only its network card answering).
enum class WaitGoal { Answer, Gone };

// Probes the way the status check does (NO_EXTERNAL_COMMAND, ICMP_TIME_OUT, capped at the
// wait itself); when the ICMP channel cannot be opened the ping command serves, as for the
// window's single-host probe. Reports each host on the console as it is decided and keeps
// a status line on a terminal. Ctrl+C ends the wait early.
std::vector<WaitOutcome> WaitForHosts(const Options& options,
                                      const std::vector<WaitTarget>& targets,
                                      std::chrono::milliseconds limit, Console& console,
                                      WaitGoal goal = WaitGoal::Answer);

}  // namespace cli
