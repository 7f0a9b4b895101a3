/*
 * Wraps the system resolver for IPv4 only: forward look-ups give the first IPv4 address in host
 * order, reverse look-ups give the name, and NET_ProbeDestination tries plain parsing before any
 * look-up.
 */
#include "net/Resolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>
#include <memory>

#include "core/base/Address.h"

std::optional<std::uint32_t> NET_ResolveIPv4(std::string_view host) {
    // A text with a NUL inside would reach the resolver cut short: refuse it instead.
    if (host.find('\0') != std::string_view::npos)
        return std::nullopt;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;  // one answer per address
    addrinfo* answer = nullptr;
    if (::getaddrinfo(std::string(host).c_str(), nullptr, &hints, &answer) != 0 || !answer) {
        return std::nullopt;
    }
    // Frees the answer list on every return below.
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> owner(answer, &::freeaddrinfo);
    for (const addrinfo* entry = answer; entry; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET && entry->ai_addr &&
            entry->ai_addrlen >= sizeof(sockaddr_in)) {
            sockaddr_in address;
            std::memcpy(&address, entry->ai_addr, sizeof address);
            return ntohl(address.sin_addr.s_addr);
        }
    }
    return std::nullopt;
}

std::optional<std::string> NET_GetHostAddress(std::string_view host) {
    const auto address = NET_ResolveIPv4(host);
    if (!address)
        return std::nullopt;
    std::string text = NET_FormatIPv4(*address);
    // An empty formatted text counts as a failure.
    if (text.empty())
        return std::nullopt;
    return text;
}

std::optional<std::string> NET_GetHostName(std::uint32_t address) {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = htonl(address);
    char name[NI_MAXHOST];
    if (::getnameinfo(reinterpret_cast<const sockaddr*>(&target), sizeof target, name, sizeof name,
                      nullptr, 0, NI_NAMEREQD) != 0) {
        return std::nullopt;
    }
    return std::string(name);
}

std::optional<std::uint32_t> NET_ProbeDestination(std::string_view host) {
    const std::uint32_t address = NET_ParseIPv4(host);
    // Only a text that NET_ParseIPv4 rejects, reported as kAddressNone, goes on to the resolver.
    if (address != kAddressNone)
        return address;
    return NET_ResolveIPv4(host);
}
