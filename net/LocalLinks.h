#pragma once

#include <cstdint>
#include <vector>

// The IPv4 prefixes of this machine's interfaces that are up (loopback left out), in the
// calling thread's network namespace: an address inside one is reached on that link.
struct LocalLink {
    std::uint32_t address = 0;  // host order
    std::uint32_t netmask = 0;
};

std::vector<LocalLink> NET_ReadLocalLinks();

// Whether address lies inside one of links (and is none of the machine's own addresses).
bool NET_OnLocalLink(const std::vector<LocalLink>& links, std::uint32_t address);
