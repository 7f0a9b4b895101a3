#include "net/ProbePacing.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

constexpr int kMinimumBudget = 16;
// Added to the kernel's own time for an unanswered entry: its timers are not exact.
constexpr std::chrono::milliseconds kHoldMargin{500};

std::optional<long> ReadNumber(const std::string& path) {
    std::ifstream file(path);
    long value = 0;
    if (file >> value)
        return value;
    return std::nullopt;
}

std::string NeighbourSysctl(const char* key) {
    return std::string("/proc/sys/net/ipv4/neigh/default/") + key;
}

void ReadKnownEntries(std::unordered_set<std::uint32_t>& known) {
    // The thread's own view: a thread may sit in another network namespace than the process.
    std::ifstream file("/proc/thread-self/net/arp");
    if (!file)
        file.open("/proc/net/arp");
    std::string line;
    std::getline(file, line);  // the heading
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string address;
        fields >> address;
        in_addr parsed{};
        if (::inet_pton(AF_INET, address.c_str(), &parsed) == 1)
            known.insert(ntohl(parsed.s_addr));
    }
}

void ReadOnLinkSubnets(std::vector<std::pair<std::uint32_t, std::uint32_t>>& subnets) {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || !entry->ifa_netmask || entry->ifa_addr->sa_family != AF_INET)
            continue;
        if ((entry->ifa_flags & IFF_LOOPBACK) || (entry->ifa_flags & IFF_NOARP))
            continue;
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        const auto* netmask = reinterpret_cast<const sockaddr_in*>(entry->ifa_netmask);
        subnets.emplace_back(ntohl(address->sin_addr.s_addr), ntohl(netmask->sin_addr.s_addr));
    }
    ::freeifaddrs(list);
}

}  // namespace

int NeighbourLimits::Budget() const {
    const int soft = std::min(gcThresh2, gcThresh3 / 2);
    const int room = soft * 3 / 4 - static_cast<int>(known.size());
    return std::max(room, kMinimumBudget);
}

bool NeighbourLimits::NeedsNewEntry(std::uint32_t address) const {
    if (known.contains(address))
        return false;
    return std::any_of(onLinkSubnets.begin(), onLinkSubnets.end(), [&](const auto& subnet) {
        return (address & subnet.second) == (subnet.first & subnet.second);
    });
}

NeighbourLimits NET_ReadNeighbourLimits() {
    NeighbourLimits limits;
    const auto limit = [](const char* key, int fallback) {
        const std::optional<long> value = ReadNumber(NeighbourSysctl(key));
        return value && *value > 0 ? static_cast<int>(std::min<long>(*value, 1 << 24)) : fallback;
    };
    limits.gcThresh1 = limit("gc_thresh1", limits.gcThresh1);
    limits.gcThresh2 = limit("gc_thresh2", limits.gcThresh2);
    limits.gcThresh3 = limit("gc_thresh3", limits.gcThresh3);
    const long solicit = ReadNumber(NeighbourSysctl("mcast_solicit")).value_or(3);
    const long retransMs = ReadNumber(NeighbourSysctl("retrans_time_ms")).value_or(1000);
    limits.unansweredHold = std::chrono::milliseconds(std::clamp<long>(solicit, 1, 100) *
                                                      std::clamp<long>(retransMs, 10, 60'000)) +
                            kHoldMargin;
    ReadKnownEntries(limits.known);
    ReadOnLinkSubnets(limits.onLinkSubnets);
    return limits;
}

SendPacer::SendPacer(const ProbePacing& pacing, NeighbourLimits limits)
    : perSecond_(std::max(pacing.sendsPerSecond, 1)),
      // A few milliseconds' worth at once, never less than one request.
      burst_(std::max(perSecond_ / 200.0, 1.0)),
      tokens_(burst_),
      refilled_(Clock::now()),
      limits_(std::move(limits)),
      budget_(limits_.Budget()) {}

void SendPacer::Refill(Clock::time_point now) {
    const double elapsed = std::chrono::duration<double>(now - refilled_).count();
    if (elapsed > 0) {
        tokens_ = std::min(burst_, tokens_ + elapsed * perSecond_);
        refilled_ = now;
    }
    while (!held_.empty() && held_.front() <= now)
        held_.pop_front();
}

SendPacer::Clock::time_point SendPacer::EarliestSend(std::uint32_t target, Clock::time_point now) {
    Refill(now);
    Clock::time_point earliest = now;
    if (tokens_ < 1.0) {
        const auto wait = std::chrono::duration<double>((1.0 - tokens_) / perSecond_);
        earliest = now + std::chrono::duration_cast<Clock::duration>(wait) + Clock::duration(1);
    }
    if (static_cast<int>(held_.size()) >= budget_ && limits_.NeedsNewEntry(target))
        earliest = std::max(earliest, held_.front());
    return earliest;
}

void SendPacer::Sent(std::uint32_t target, Clock::time_point now) {
    Refill(now);
    tokens_ -= 1.0;
    if (limits_.NeedsNewEntry(target)) {
        held_.push_back(now + limits_.unansweredHold);
        limits_.known.insert(target);  // a second request to it needs no second entry
    }
}
