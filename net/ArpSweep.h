#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "core/base/Address.h"
#include "net/LocalLinks.h"

// The most ARP requests a second a sweep sends (ARP_REQUESTS_PER_SECOND may lower it):
// every machine of the link receives each one, and a /16 takes under half a minute.
inline constexpr int kArpRequestsPerSecond = 6000;
// ARP_REQUESTS_PER_SECOND as a rate: 1 and above, at most kArpRequestsPerSecond.
constexpr int ArpRequestsPerSecond(std::int32_t setting) {
    return setting < 1 ? 1 : setting > kArpRequestsPerSecond ? kArpRequestsPerSecond : setting;
}
// How often an address is asked before it counts as absent.
inline constexpr int kArpAsks = 2;

struct ArpAskReport {
    // The first request for address index goes out; in the list's order.
    std::function<void(std::size_t index)> asking;
    // The answer for address index: the MAC that answered, or none after its last ask's wait.
    std::function<void(std::size_t index, const std::optional<MacBytes>& mac)> decided;
    // Asked often; once true no further request goes out, and the call ends when the
    // requests out are answered or their wait is over.
    std::function<bool()> stop;
};

// How one sweep asks: the wait for each address in all (its asks share it), the cap on
// addresses awaited at once (PARALLEL_PROBES) and on requests a second.
struct ArpAskPacing {
    std::chrono::milliseconds wait{10};
    int maxInFlight = 1;
    int perSecond = kArpRequestsPerSecond;
};

// Asks for each address on link over fd (ARP_OpenSocket for the link's interface): each at
// most kArpAsks times within its wait, as pacing allows. A reply counts only
// when it comes on the link's interface, answers this machine, and names an address that
// was asked and is still awaited: unsolicited replies and answers for other addresses add
// nothing. Nothing enters the neighbour table. Reports on the calling thread; returns the
// errno of a send that failed for good (its address counts as unanswered), else 0.
int ARP_AskAll(int fd, const LocalLink& link, std::span<const std::uint32_t> addresses,
               const ArpAskPacing& pacing, const ArpAskReport& report);
