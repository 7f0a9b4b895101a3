#include "net/NeighbourTable.h"

#include <arpa/inet.h>
#include <linux/neighbour.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "net/NeighbourMessage.h"
#include "net/UniqueFd.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint16_t kUsableStates =
    NUD_REACHABLE | NUD_STALE | NUD_DELAY | NUD_PROBE | NUD_PERMANENT | NUD_NOARP;

struct Entry {
    bool present = false;
    std::uint16_t state = 0;
    bool hasMac = false;
    MacBytes mac{};

    bool Usable() const { return present && hasMac && (state & kUsableStates); }
    bool Failed() const { return present && (state & NUD_FAILED); }
};

bool Resolvable(std::uint32_t address) {
    const std::uint32_t first = address >> 24;
    return first != 0 && first != 127 && first < 224;
}

// Reads one neighbour message into entry when it is about address; a removal counts as
// failed.
void Inspect(const nlmsghdr* message, std::uint32_t address, Entry& entry) {
    const std::optional<NeighbourMessage> read = NET_ReadNeighbourMessage(message);
    if (!read || !read->hasAddress || read->address != address)
        return;
    // Several interfaces may hold an entry for the address: a usable one wins.
    if (entry.Usable())
        return;
    if (read->removed) {
        entry = Entry{true, NUD_FAILED, false, {}};
        return;
    }
    entry = Entry{true, read->state, read->hasMac, read->mac};
}

class NeighbourReader {
  public:
    bool Open() {
        fd_.Reset(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE));
        if (!fd_)
            return false;
        sockaddr_nl local{};
        local.nl_family = AF_NETLINK;
        local.nl_groups = RTMGRP_NEIGH;  // changes arrive as they happen
        return ::bind(fd_.Get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
    }

    // The table's entry for address, dumped now. Notifications read on the way count too.
    bool Dump(std::uint32_t address, Entry& entry, Clock::time_point deadline) {
        if (!NET_RequestNeighbourDump(fd_.Get(), ++sequence_))
            return false;
        entry = Entry{};
        bool done = false;
        while (!done) {
            if (!Read(address, entry, deadline, &done))
                return false;
        }
        return true;
    }

    // Waits for the next batch of messages; false when the deadline passed or reading failed.
    // *dumpDone is set when the end of the current dump was read.
    bool Read(std::uint32_t address, Entry& entry, Clock::time_point deadline,
              bool* dumpDone = nullptr) {
        pollfd fds{fd_.Get(), POLLIN, 0};
        for (;;) {
            const auto left = deadline - Clock::now();
            if (left <= Clock::duration::zero())
                return false;
            const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
            const int ready = ::poll(&fds, 1, static_cast<int>(std::min<long long>(ms, 60000)));
            if (ready > 0)
                break;
            if (ready < 0 && errno != EINTR)
                return false;
        }
        alignas(nlmsghdr) char buffer[16384];
        const ssize_t length = ::recv(fd_.Get(), buffer, sizeof buffer, 0);
        if (length < 0) {
            // ENOBUFS: notifications were lost; the caller's next dump catches up.
            if (errno == ENOBUFS)
                overflowed_ = true;
            return errno == EAGAIN || errno == EINTR || errno == ENOBUFS;
        }
        int left = static_cast<int>(length);
        for (const nlmsghdr* message = reinterpret_cast<const nlmsghdr*>(buffer);
             NLMSG_OK(message, left); message = NLMSG_NEXT(message, left)) {
            const bool ofDump = message->nlmsg_seq == sequence_ && message->nlmsg_seq != 0;
            if (message->nlmsg_type == NLMSG_DONE || message->nlmsg_type == NLMSG_ERROR) {
                if (ofDump && dumpDone)
                    *dumpDone = true;
                continue;
            }
            Inspect(message, address, entry);
        }
        return true;
    }

    bool TakeOverflow() { return std::exchange(overflowed_, false); }

  private:
    UniqueFd fd_;
    std::uint32_t sequence_ = 0;
    bool overflowed_ = false;
};

bool Trigger(std::uint32_t address) {
    UniqueFd sock(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP));
    if (!sock)
        return false;
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_addr.s_addr = htonl(address);
    destination.sin_port = htons(9);  // discard
    return ::sendto(sock.Get(), nullptr, 0, 0, reinterpret_cast<const sockaddr*>(&destination),
                    sizeof destination) == 0;
}

}  // namespace

std::optional<MacBytes> NET_ResolveNeighbour(std::uint32_t address,
                                             std::chrono::milliseconds bound) {
    if (!Resolvable(address))
        return std::nullopt;
    const Clock::time_point deadline = Clock::now() + bound;
    NeighbourReader reader;
    if (!reader.Open())
        return std::nullopt;

    Entry entry;
    if (!reader.Dump(address, entry, deadline))
        return std::nullopt;
    if (entry.Usable())
        return entry.mac;

    if (!Trigger(address))
        return std::nullopt;
    // The send creates the entry (incomplete) before it returns when the address is on a
    // link; no entry means the packet went elsewhere and nothing will resolve.
    if (!reader.Dump(address, entry, deadline))
        return std::nullopt;
    for (;;) {
        if (entry.Usable())
            return entry.mac;
        if (!entry.present || entry.Failed())
            return std::nullopt;
        if (!reader.Read(address, entry, deadline))
            return std::nullopt;
        if (reader.TakeOverflow() && !reader.Dump(address, entry, deadline)) {
            return std::nullopt;
        }
    }
}
