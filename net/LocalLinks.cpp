#include "net/LocalLinks.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <memory>

std::vector<LocalLink> NET_ReadLocalLinks() {
    std::vector<LocalLink> links;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return links;
    std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> owner(list, &::freeifaddrs);
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !entry->ifa_netmask)
            continue;
        if ((entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0)
            continue;
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        const auto* netmask = reinterpret_cast<const sockaddr_in*>(entry->ifa_netmask);
        links.push_back(LocalLink{ntohl(address->sin_addr.s_addr), ntohl(netmask->sin_addr.s_addr)});
    }
    return links;
}

bool NET_OnLocalLink(const std::vector<LocalLink>& links, std::uint32_t address) {
    bool inside = false;
    for (const LocalLink& link : links) {
        if (link.address == address)
            return false;
        if ((link.address & link.netmask) == (address & link.netmask))
            inside = true;
    }
    return inside;
}
