#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/base/Address.h"
#include "net/ArpSweep.h"
#include "net/PresenceAnswer.h"
#include "net/ProbeBatch.h"
#include "net/ProbePacing.h"

// One address to probe, with the MAC its host is known by (none: it is never "other").
struct PresenceTarget {
    std::uint32_t address = 0;  // host order
    std::optional<MacBytes> mac;
};

struct PresenceRules {
    std::vector<std::uint16_t> ports;  // TCP ports connected to beside the echo; none: echo only
    bool checkMac = true;              // a resolved MAC other than the host's means "other"
    // On the link, the neighbour entry decides "silent" and "other" after the probes; off
    // when ARP of our own has told already.
    bool neighbourTable = true;
    int arpPerSecond = kArpRequestsPerSecond;  // ARP_REQUESTS_PER_SECOND
};

struct PresenceBatchReport {
    // Every probe of target index has started (or its address is probed already); in order.
    std::function<void(std::size_t index)> sending;
    // The answer for target index, in the order answers come.
    std::function<void(std::size_t index, const PresenceAnswer& answer)> decided;
    // Asked often; once true no further probe starts.
    std::function<bool()> stop;
};

// Runs the echo probes of the given addresses (in order) and reports through the given
// report, which may be called on any one thread: ICMP_EchoAll over a channel, or the ping
// command.
using EchoProbes =
    std::function<void(std::span<const std::uint32_t> addresses, const ProbeBatchReport& report)>;

// Probes whether a machine is at each target: the echo probes and the TCP connects to the
// rules' ports at the same moment, the first answer deciding (up); a target that answers
// neither within timeout is down. For an address on one of this machine's links the
// kernel's neighbour entry is read once the probes are decided: a resolved entry makes a
// silent target "silent", and a MAC other than the target's (when checked) "other". Reports
// on the calling thread; blocks until every target started is decided.
void NET_ProbePresence(std::span<const PresenceTarget> targets, const PresenceRules& rules,
                       std::chrono::milliseconds timeout, const ProbePacing& pacing,
                       const EchoProbes& echo, const PresenceBatchReport& report);
