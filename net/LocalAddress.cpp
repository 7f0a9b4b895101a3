#include "net/LocalAddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <memory>

namespace {

bool IsLoopback(std::uint32_t address) {
    return (address >> 24) == 127;
}

// The machine's own name as the resolver answers it: the first IPv4 address outside the
// loopback range, or 0. Debian maps the host name to 127.0.1.1, which says nothing about
// the network the machine sits on.
std::uint32_t ResolverLocalAddress() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return 0;

    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;  // one entry per address, not one per socket type
    addrinfo* list = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &list) != 0)
        return 0;
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> guard(list, &freeaddrinfo);

    for (const addrinfo* ai = list; ai != nullptr; ai = ai->ai_next) {
        if (ai->ai_family != AF_INET || ai->ai_addr == nullptr)
            continue;
        const auto* sin = reinterpret_cast<const sockaddr_in*>(ai->ai_addr);
        const std::uint32_t address = ntohl(sin->sin_addr.s_addr);
        if (address != 0 && !IsLoopback(address))
            return address;
    }
    return 0;
}

// The first IPv4 address of an interface that is up and not a loopback, or 0.
std::uint32_t InterfaceLocalAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return 0;
    std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> guard(list, &freeifaddrs);

    for (const ifaddrs* ifa = list; ifa != nullptr; ifa = ifa->ifa_next) {
        if (ifa->ifa_addr == nullptr || ifa->ifa_addr->sa_family != AF_INET)
            continue;
        if ((ifa->ifa_flags & IFF_UP) == 0 || (ifa->ifa_flags & IFF_LOOPBACK) != 0)
            continue;
        const auto* sin = reinterpret_cast<const sockaddr_in*>(ifa->ifa_addr);
        const std::uint32_t address = ntohl(sin->sin_addr.s_addr);
        if (address != 0 && !IsLoopback(address))
            return address;
    }
    return 0;
}

}  // namespace

std::uint32_t NET_GetLocalAddress() {
    // Only reentrant calls and no shared state: the status worker and the window may ask
    // at the same time.
    if (const std::uint32_t address = ResolverLocalAddress(); address != 0)
        return address;
    return InterfaceLocalAddress();
}
