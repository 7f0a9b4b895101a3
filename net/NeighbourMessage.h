#pragma once

#include <linux/netlink.h>

#include <cstdint>
#include <optional>

#include "core/base/Address.h"

// One IPv4 neighbour message of rtnetlink (a dump's line or a change), read field by field.
struct NeighbourMessage {
    bool removed = false;  // RTM_DELNEIGH
    std::uint16_t state = 0;
    bool hasAddress = false;
    std::uint32_t address = 0;  // host order
    bool hasMac = false;
    MacBytes mac{};
};

// Nothing for another message type, another family or a message too short.
std::optional<NeighbourMessage> NET_ReadNeighbourMessage(const nlmsghdr* message);

// Asks the kernel over the rtnetlink socket fd for a dump of the IPv4 neighbour table, its
// messages marked with sequence; false when the request could not be sent.
bool NET_RequestNeighbourDump(int fd, std::uint32_t sequence);
