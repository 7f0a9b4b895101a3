/*
 * Reads the machine's up, non-loopback IPv4 prefixes from getifaddrs and joins each with its
 * interface's index and Ethernet address from the AF_PACKET entries. NET_ReadLocalLinks builds the
 * vector once; the lookups take it as read-only input. NET_LinkOf returns pointers into that
 * vector, which stay valid only while the vector is unchanged.
 */
#include "net/LocalLinks.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

std::vector<LocalLink> NET_ReadLocalLinks() {
    std::vector<LocalLink> links;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return links;
    std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> owner(list, &::freeifaddrs);
    // The hardware of each interface comes in entries of its own.
    struct Hardware {
        int index = 0;
        bool ethernet = false;
        MacBytes mac{};
    };
    // First pass: the AF_PACKET entries, keyed by interface name, so the second pass can look up
    // the hardware for each IPv4 address.
    std::map<std::string, Hardware> hardware;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET)
            continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        Hardware& item = hardware[entry->ifa_name];
        item.index = link->sll_ifindex;
        // Only an Ethernet hardware type with six address bytes counts; otherwise mac stays all
        // zero.
        item.ethernet = link->sll_hatype == ARPHRD_ETHER && link->sll_halen == 6;
        if (item.ethernet)
            std::memcpy(item.mac.data(), link->sll_addr, item.mac.size());
    }
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !entry->ifa_netmask)
            continue;
        if ((entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0)
            continue;
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        const auto* netmask = reinterpret_cast<const sockaddr_in*>(entry->ifa_netmask);
        LocalLink link;
        link.address = ntohl(address->sin_addr.s_addr);
        link.netmask = ntohl(netmask->sin_addr.s_addr);
        link.interfaceName = entry->ifa_name;
        // An alias ("eth0:1") shares its interface's hardware.
        const std::string base = link.interfaceName.substr(0, link.interfaceName.find(':'));
        if (const auto found = hardware.find(base); found != hardware.end()) {
            link.interfaceIndex = found->second.index;
            // An interface flagged IFF_NOARP keeps its MAC but gets hasMac false, since ARP is not
            // asked on it.
            link.hasMac = found->second.ethernet && (entry->ifa_flags & IFF_NOARP) == 0;
            link.mac = found->second.mac;
        }
        // Without a packet entry the index comes from if_nametoindex, which gives 0 for an unknown
        // name.
        if (link.interfaceIndex == 0)
            link.interfaceIndex = static_cast<int>(::if_nametoindex(base.c_str()));
        links.push_back(link);
    }
    return links;
}

const LocalLink* NET_LinkOf(const std::vector<LocalLink>& links, std::uint32_t address) {
    const LocalLink* inside = nullptr;
    for (const LocalLink& link : links) {
        // Meeting one of the machine's own addresses ends the search with nullptr, even when an
        // earlier link already held the address.
        if (link.address == address)
            return nullptr;
        // The longest prefix, as the route to it is chosen.
        if ((link.address & link.netmask) == (address & link.netmask) &&
            (!inside || link.netmask > inside->netmask))
            inside = &link;
    }
    return inside;
}

std::vector<LocalLink> NET_LinksOfRange(const std::vector<LocalLink>& links, std::uint32_t first,
                                        std::uint32_t last) {
    std::vector<LocalLink> touched;
    for (const LocalLink& link : links) {
        const std::uint32_t low = link.address & link.netmask;
        const std::uint32_t high = low | ~link.netmask;
        // Only the first overlapping link of each interface index is kept, so aliases and second
        // addresses of one interface add nothing.
        const bool seen = std::any_of(touched.begin(), touched.end(), [&](const LocalLink& other) {
            return other.interfaceIndex == link.interfaceIndex;
        });
        if (!seen && low <= last && first <= high)
            touched.push_back(link);
    }
    return touched;
}

bool NET_OnLocalLink(const std::vector<LocalLink>& links, std::uint32_t address) {
    return NET_LinkOf(links, address) != nullptr;
}
