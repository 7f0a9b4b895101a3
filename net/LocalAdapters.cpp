/*
 * Reads the interface list from getifaddrs to answer three questions about local IPv4 addresses:
 * which adapter's hardware address owns one, which netmask goes with one, and what network to
 * offer for a sweep. Each function reads its own list and frees it on every return through the
 * unique_ptr owner, so calls share no state.
 */
#include "net/LocalAdapters.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "core/base/Address.h"

namespace {

// An IPv4 address is listed under its label, which is the interface name or, for an
// alias, the name followed by ':' and more.
bool BelongsTo(std::string_view label, std::string_view interfaceName) {
    // For "eth0" the labels "eth0" and "eth0:1" match, while "eth01" does not because the
    // character after the name is not ':'.
    return label.starts_with(interfaceName) &&
           (label.size() == interfaceName.size() || label[interfaceName.size()] == ':');
}

}  // namespace

std::optional<std::string> NET_GetLocalMacAddress(std::string_view dottedAddress) {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return std::nullopt;
    std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> owner(list, &::freeifaddrs);

    // The adapters in the system's order, each with its hardware address.
    struct Adapter {
        const char* name;
        MacBytes mac;
    };
    std::vector<Adapter> adapters;
    // AF_PACKET entries carry the link-layer address; loopback adapters and any adapter with fewer
    // than six address bytes are skipped.
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET)
            continue;
        if (entry->ifa_flags & IFF_LOOPBACK)
            continue;
        sockaddr_ll link;
        std::memcpy(&link, entry->ifa_addr, sizeof link);
        if (link.sll_halen < 6)
            continue;
        Adapter adapter{entry->ifa_name, {}};
        std::copy_n(link.sll_addr, 6, adapter.mac.begin());
        adapters.push_back(adapter);
    }
    for (const Adapter& adapter : adapters) {
        for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
            if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
                continue;
            if (!BelongsTo(entry->ifa_name, adapter.name))
                continue;
            sockaddr_in address;
            std::memcpy(&address, entry->ifa_addr, sizeof address);
            if (NET_FormatIPv4(ntohl(address.sin_addr.s_addr)) == dottedAddress) {
                return NET_FormatMac(adapter.mac);
            }
        }
    }
    return std::nullopt;
}

std::optional<std::uint32_t> NET_InterfaceNetmask(std::uint32_t address) {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return std::nullopt;
    std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> owner(list, &::freeifaddrs);
    // The first AF_INET entry that holds exactly address gives its netmask in host order; entries
    // without a netmask are skipped.
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || !entry->ifa_netmask || entry->ifa_addr->sa_family != AF_INET)
            continue;
        sockaddr_in held;
        std::memcpy(&held, entry->ifa_addr, sizeof held);
        if (ntohl(held.sin_addr.s_addr) != address)
            continue;
        sockaddr_in mask;
        std::memcpy(&mask, entry->ifa_netmask, sizeof mask);
        return ntohl(mask.sin_addr.s_addr);
    }
    return std::nullopt;
}

std::uint32_t NET_SweepNetmask(std::uint32_t address) {
    const std::optional<std::uint32_t> mask = NET_InterfaceNetmask(address);
    // Masks compare as numbers: a /24 (0xFFFFFF00) is kept, while /31 (0xFFFFFFFE) and /32 exceed
    // the bound and fall back to the class netmask.
    constexpr std::uint32_t kLongestUsefulPrefix = 0xFFFFFFFCu;  // /30: two hosts
    if (mask && *mask <= kLongestUsefulPrefix)
        return *mask;
    return NET_ClassNetmask(address);
}
