#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Name look-ups through the system resolver (getaddrinfo/getnameinfo: thread-safe, no
// shared state). Each call blocks until the resolver answers.

// The first IPv4 address the resolver gives for the text (a name, or a dotted address,
// which needs no look-up), in host order.
std::optional<std::uint32_t> NET_ResolveIPv4(std::string_view host);

// The dotted text of NET_ResolveIPv4(host). The text goes to the resolver unchanged, also
// when it is empty.
std::optional<std::string> NET_GetHostAddress(std::string_view host);

// The official name the reverse look-up of the address (host order) gives.
std::optional<std::string> NET_GetHostName(std::uint32_t address);

// Where a probe sends to: the text parsed by the inet_addr rules, or else resolved as a
// name. Empty when neither gives an address.
std::optional<std::uint32_t> NET_ProbeDestination(std::string_view host);
