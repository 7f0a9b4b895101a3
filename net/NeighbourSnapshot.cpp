/*
 * Takes a one-time copy of the kernel's IPv4 neighbour table. It opens an rtnetlink socket,
 * requests a dump with sequence 1 and folds each message into a map until NLMSG_DONE. A timeout, a
 * receive failure or NLMSG_ERROR discards what was collected and returns an empty map, so callers
 * never see a partial table.
 */
#include "net/NeighbourSnapshot.h"

#include <arpa/inet.h>
#include <linux/neighbour.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <poll.h>
#include <sys/socket.h>

#include <cstring>

#include "net/NeighbourMessage.h"
#include "net/UniqueFd.h"

namespace {

constexpr std::uint16_t kResolvedStates =
    NUD_REACHABLE | NUD_STALE | NUD_DELAY | NUD_PROBE | NUD_PERMANENT;
// The kernel answers a dump at once; this only bounds a table that never finishes.
constexpr int kDumpWaitMs = 1000;

void AddEntry(const nlmsghdr* message, std::unordered_map<std::uint32_t, MacBytes>& entries) {
    const std::optional<NeighbourMessage> read = NET_ReadNeighbourMessage(message);
    if (!read || read->removed || (read->state & kResolvedStates) == 0)
        return;
    // A later message for the same address replaces the earlier MAC.
    if (read->hasAddress && read->hasMac)
        entries[read->address] = read->mac;
}

}  // namespace

std::unordered_map<std::uint32_t, MacBytes> NET_ReadResolvedNeighbours() {
    std::unordered_map<std::uint32_t, MacBytes> entries;
    UniqueFd fd(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE));
    if (!fd)
        return entries;
    if (!NET_RequestNeighbourDump(fd.Get(), 1))
        return entries;
    alignas(nlmsghdr) char buffer[32768];
    for (;;) {
        pollfd ready{fd.Get(), POLLIN, 0};
        // A timeout and a poll error both give up with an empty map.
        if (::poll(&ready, 1, kDumpWaitMs) <= 0)
            return {};
        const ssize_t received = ::recv(fd.Get(), buffer, sizeof buffer, 0);
        if (received < 0)
            return {};
        int left = static_cast<int>(received);
        // One recv may carry many messages; the dump continues across further recv calls until
        // NLMSG_DONE arrives.
        for (const nlmsghdr* message = reinterpret_cast<const nlmsghdr*>(buffer);
             NLMSG_OK(message, left); message = NLMSG_NEXT(message, left)) {
            if (message->nlmsg_type == NLMSG_DONE)
                return entries;
            if (message->nlmsg_type == NLMSG_ERROR)
                return {};
            AddEntry(message, entries);
        }
    }
}
