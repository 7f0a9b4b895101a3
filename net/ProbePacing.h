#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <unordered_set>
#include <vector>

// How fast probes in flight at once may go, so that speed never costs the LAN or the
// kernel: a cap on requests awaiting an answer, a cap on the send rate, and a budget of
// neighbour-table entries for on-link addresses that are not resolved yet.

// The send rate: 4,000 echo requests a second keep a /24 sweep well under 100 ms while a
// burst never exceeds a few milliseconds of traffic.
inline constexpr int kProbeSendsPerSecond = 4000;
// The most requests PARALLEL_PROBES may keep in flight.
inline constexpr int kMaxParallelProbes = 4096;
// The most ping processes that run at once for the ping command method.
inline constexpr int kMaxPingProcesses = 16;

struct ProbePacing {
    int maxInFlight = 1;  // PARALLEL_PROBES
    int sendsPerSecond = kProbeSendsPerSecond;
    // The most that leaves at once: this long's worth of the rate (at least one request).
    std::chrono::milliseconds burst{5};
};

// The neighbour table of the calling thread's network namespace. An echo request to an
// on-link address the table does not know creates an incomplete entry that stays while
// the kernel asks for it (mcast_solicit requests, retrans_time apart: about 3 s) even
// when nobody answers; a sweep that creates more than the table holds makes the kernel
// evict the user's own entries ("neighbour table overflow" past gc_thresh3).
struct NeighbourLimits {
    int gcThresh1 = 128;
    int gcThresh2 = 512;
    int gcThresh3 = 1024;
    std::chrono::milliseconds unansweredHold{3000};
    // The routes that decide where a request goes, longest prefix first: an address whose
    // route is on a link (no gateway) is resolved there and needs an entry of its own.
    struct Route {
        std::uint32_t destination = 0;
        int prefixLength = 0;
        bool onLink = false;  // false: through a gateway, or local, blackhole, unreachable
    };
    std::vector<Route> routes;
    std::unordered_set<std::uint32_t> known;  // addresses with an entry already

    // The new entries probes may hold at once: three quarters of the soft limit (below
    // which the kernel never forces a collection), less what the table holds already.
    int Budget() const;
    // Whether a request to address is resolved on a link of this machine and would need a
    // new entry.
    bool NeedsNewEntry(std::uint32_t address) const;
};

// Reads the limits from /proc/sys/net/ipv4/neigh/default, the entries from the thread's
// /proc/net/arp and the routes (rtnetlink) of the calling thread's namespace. The
// limits are the kernel's, for all namespaces together, and only the first namespace shows
// them: elsewhere the kernel's defaults stand in, as for anything that cannot be read.
NeighbourLimits NET_ReadNeighbourLimits();

// When the next echo request may go out. Used by one thread.
class SendPacer {
  public:
    using Clock = std::chrono::steady_clock;

    SendPacer(const ProbePacing& pacing, NeighbourLimits limits);

    // The earliest time a request to target may leave: now, or later when the rate or the
    // neighbour budget does not allow it yet.
    Clock::time_point EarliestSend(std::uint32_t target, Clock::time_point now);
    // Counts a request that went out.
    void Sent(std::uint32_t target, Clock::time_point now);

  private:
    void Refill(Clock::time_point now);

    const double perSecond_;
    const double burst_;
    double tokens_;
    Clock::time_point refilled_;
    NeighbourLimits limits_;
    int budget_;
    std::deque<Clock::time_point> held_;  // when each new entry of a probe is let go
};
