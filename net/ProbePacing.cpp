/*
 * Reads the kernel's neighbour-table limits, its known ARP entries and its IPv4 routes for the
 * calling thread's namespace, and paces echo requests with them. SendPacer takes the
 * NeighbourLimits by value: EarliestSend says when a request may leave, and Sent counts one that
 * did. Both first call Refill, which adds tokens for the time passed and drops held entries that
 * are due. held_ stays oldest first only while both are given non-decreasing steady-clock times.
 */
#include "net/ProbePacing.h"

#include <arpa/inet.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

// Budget never returns less than this, so a sweep goes on even when the table is already near its
// soft limit.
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

// Rows whose first field is not a dotted IPv4 address are skipped, and a table that opens in
// neither place adds nothing.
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

std::uint32_t PrefixMask(int length) {
    // For example, 24 gives 0xFFFFFF00; 0 and 32 are handled apart because shifting a 32-bit value
    // by 32 is undefined.
    return length <= 0 ? 0 : length >= 32 ? 0xFFFFFFFFu : ~((1u << (32 - length)) - 1);
}

// One route of a dump: its destination, prefix, table and whether it is on a link.
void AddRoute(const nlmsghdr* message, std::vector<NeighbourLimits::Route>& routes) {
    const auto* route = static_cast<const rtmsg*>(NLMSG_DATA(message));
    if (route->rtm_family != AF_INET)
        return;
    // rtm_table holds 8 bits only; RTA_TABLE, when present, carries the full table id and replaces
    // it.
    std::uint32_t table = route->rtm_table;
    // A route with no RTA_DST, such as a default route, leaves 0 with prefix 0, which matches
    // every address.
    std::uint32_t destination = 0;
    bool gateway = false;
    int length = static_cast<int>(RTM_PAYLOAD(message));
    for (auto* attribute = RTM_RTA(route); RTA_OK(attribute, length);
         attribute = RTA_NEXT(attribute, length)) {
        switch (attribute->rta_type) {
            case RTA_TABLE:
                std::memcpy(&table, RTA_DATA(attribute), sizeof table);
                break;
            case RTA_DST:
                std::memcpy(&destination, RTA_DATA(attribute), sizeof destination);
                destination = ntohl(destination);
                break;
            case RTA_GATEWAY:
            case RTA_MULTIPATH:
            case RTA_VIA:
                gateway = true;
                break;
            default:
                break;
        }
    }
    // The lookup a packet takes: the local table, then the main one.
    if (table != RT_TABLE_LOCAL && table != RT_TABLE_MAIN)
        return;
    NeighbourLimits::Route entry;
    entry.prefixLength = route->rtm_dst_len;
    entry.destination = destination & PrefixMask(entry.prefixLength);
    // Local-table routes are kept but are never on-link, so an address of this machine that
    // matches one needs no entry.
    entry.onLink = table == RT_TABLE_MAIN && route->rtm_type == RTN_UNICAST && !gateway;
    routes.push_back(entry);
}

void ReadRoutes(std::vector<NeighbourLimits::Route>& routes) {
    // On any failure, routes keeps what was read so far; with no route at all, NeedsNewEntry
    // reports false.
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0)
        return;
    struct {
        nlmsghdr header;
        rtmsg route;
    } request{};
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(rtmsg));
    request.header.nlmsg_type = RTM_GETROUTE;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = 1;
    request.route.rtm_family = AF_INET;
    if (::send(fd, &request, request.header.nlmsg_len, 0) < 0) {
        ::close(fd);
        return;
    }
    alignas(nlmsghdr) char buffer[32768];
    for (bool done = false; !done;) {
        const ssize_t received = ::recv(fd, buffer, sizeof buffer, 0);
        if (received <= 0)
            break;
        int left = static_cast<int>(received);
        for (auto* message = reinterpret_cast<const nlmsghdr*>(buffer); NLMSG_OK(message, left);
             message = NLMSG_NEXT(message, left)) {
            if (message->nlmsg_type == NLMSG_DONE || message->nlmsg_type == NLMSG_ERROR) {
                done = true;
                break;
            }
            if (message->nlmsg_type == RTM_NEWROUTE)
                AddRoute(message, routes);
        }
    }
    ::close(fd);
    // Longest prefix first; on a tie the local table, which the kernel looks at first.
    std::stable_sort(routes.begin(), routes.end(), [](const auto& a, const auto& b) {
        return a.prefixLength > b.prefixLength ||
               (a.prefixLength == b.prefixLength && !a.onLink && b.onLink);
    });
}

}  // namespace

// With the defaults, soft = min(512, 1024 / 2) = 512, and three quarters of it is 384; 100 known
// entries leave 284, while 400 would leave -16, which is raised to 16.
int NeighbourLimits::Budget() const {
    const int soft = std::min(gcThresh2, gcThresh3 / 2);
    const int room = soft * 3 / 4 - static_cast<int>(known.size());
    return std::max(room, kMinimumBudget);
}

// Routes are sorted longest prefix first, so the first match is the route the kernel would pick.
bool NeighbourLimits::NeedsNewEntry(std::uint32_t address) const {
    if (known.contains(address))
        return false;
    for (const Route& route : routes)
        if ((address & PrefixMask(route.prefixLength)) == route.destination)
            return route.onLink;
    return false;  // no route: the send fails, nothing is resolved
}

NeighbourLimits NET_ReadNeighbourLimits() {
    NeighbourLimits limits;
    const auto limit = [](const char* key, int fallback) {
        const std::optional<long> value = ReadNumber(NeighbourSysctl(key));
        // Missing, zero or negative values keep the default; large ones are capped at 1 << 24,
        // keeping the int cast and Budget's arithmetic within range.
        return value && *value > 0 ? static_cast<int>(std::min<long>(*value, 1 << 24)) : fallback;
    };
    limits.gcThresh1 = limit("gc_thresh1", limits.gcThresh1);
    limits.gcThresh2 = limit("gc_thresh2", limits.gcThresh2);
    limits.gcThresh3 = limit("gc_thresh3", limits.gcThresh3);
    const long solicit = ReadNumber(NeighbourSysctl("mcast_solicit")).value_or(3);
    const long retransMs = ReadNumber(NeighbourSysctl("retrans_time_ms")).value_or(1000);
    // With the defaults, 3 × 1000 ms plus the 500 ms margin give 3500 ms.
    limits.unansweredHold = std::chrono::milliseconds(std::clamp<long>(solicit, 1, 100) *
                                                      std::clamp<long>(retransMs, 10, 60'000)) +
                            kHoldMargin;
    ReadKnownEntries(limits.known);
    ReadRoutes(limits.routes);
    return limits;
}

// Tokens start full; at 4000 a second and 5 ms, burst_ = 4000 × 0.005 = 20 requests.
SendPacer::SendPacer(const ProbePacing& pacing, NeighbourLimits limits)
    : perSecond_(std::max(pacing.sendsPerSecond, 1)),
      // A few milliseconds' worth at once, never less than one request.
      burst_(std::max(perSecond_ * std::chrono::duration<double>(pacing.burst).count(), 1.0)),
      tokens_(burst_),
      refilled_(Clock::now()),
      limits_(std::move(limits)),
      budget_(limits_.Budget()) {}

void SendPacer::Refill(Clock::time_point now) {
    const double elapsed = std::chrono::duration<double>(now - refilled_).count();
    if (elapsed > 0) {
        // Capped at burst_; a time not after the last refill adds nothing.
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
        // For example, 0.2 tokens at 4000 a second wait (1 - 0.2) / 4000 = 200 µs; the extra tick
        // makes up for duration_cast truncating, so Refill at that time reaches a full token.
        earliest = now + std::chrono::duration_cast<Clock::duration>(wait) + Clock::duration(1);
    }
    // Once the entry budget is used up, only a request that would add an entry waits, until the
    // oldest held entry is let go.
    if (static_cast<int>(held_.size()) >= budget_ && limits_.NeedsNewEntry(target))
        earliest = std::max(earliest, held_.front());
    return earliest;
}

void SendPacer::Sent(std::uint32_t target, Clock::time_point now) {
    Refill(now);
    tokens_ -= 1.0;
    // Every request spends a token; only one that needs a new entry takes a place in held_,
    // released unansweredHold later.
    if (limits_.NeedsNewEntry(target)) {
        held_.push_back(now + limits_.unansweredHold);
        limits_.known.insert(target);  // a second request to it needs no second entry
    }
}
