#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Address.h"

// The IPv4 prefixes of this machine's interfaces that are up (loopback left out), in the
// calling thread's network namespace: an address inside one is reached on that link.
struct LocalLink {
    std::uint32_t address = 0;  // host order
    std::uint32_t netmask = 0;
    int interfaceIndex = 0;
    std::string interfaceName;
    bool hasMac = false;  // an Ethernet-like interface: ARP asks on it with mac
    MacBytes mac{};
};

std::vector<LocalLink> NET_ReadLocalLinks();

// Whether address lies inside one of links (and is none of the machine's own addresses).
bool NET_OnLocalLink(const std::vector<LocalLink>& links, std::uint32_t address);

// The link address is reached on (the longest prefix that holds it); nullptr when none does or it
// is one of the machine's own addresses.
const LocalLink* NET_LinkOf(const std::vector<LocalLink>& links, std::uint32_t address);

// The links (each interface once) whose prefix shares an address with first..last.
std::vector<LocalLink> NET_LinksOfRange(const std::vector<LocalLink>& links, std::uint32_t first,
                                        std::uint32_t last);
