#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "net/ProbePacing.h"

// What answered a batch of TCP connects for one target.
struct TcpAnswer {
    bool alive = false;
    std::uint16_t port = 0;  // the port that answered, when alive
};

// What a batch of connects reports, always on the thread that runs it.
struct TcpBatchReport {
    // The connects to target index go out now (or its address is probed already).
    std::function<void(std::size_t index)> sending;
    std::function<void(std::size_t index, const TcpAnswer& answer)> decided;
    // Asked often; once true no further connect starts, and the batch ends when the
    // targets in flight are decided.
    std::function<bool()> stop;
    // Whether target index is decided elsewhere already (an echo reply came first): it is
    // not connected to, and its connects in flight are dropped; it is reported not alive.
    std::function<bool(std::size_t index)> settled;
};

// Connects to every port of each target (host order) at once, with up to pacing.maxInFlight
// targets in flight. A connect that completes, or is refused (a reset, or an ICMP
// port-unreachable sent by the target itself), means the target is up; the first answer
// decides it and closes its other connects. A target none of whose ports answers within
// timeout, counted from its own connects, is not alive. Every socket is closed with a reset,
// so nothing stays half-open or in TIME_WAIT. The pacer counts one target's connects as one
// send: they leave together. Blocks until every target started is decided or the batch is
// stopped.
void TCP_ConnectAll(std::span<const std::uint32_t> targets, std::span<const std::uint16_t> ports,
                    std::chrono::milliseconds timeout, const ProbePacing& pacing,
                    const TcpBatchReport& report);
