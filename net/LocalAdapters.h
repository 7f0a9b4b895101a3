#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The MAC text of the local network adapter that owns the IPv4 address given as dotted
// text (compared character for character with each address's dotted form). Loopback
// adapters and adapters without a 6-byte hardware address never match. No packet is sent.
std::optional<std::string> NET_GetLocalMacAddress(std::string_view dottedAddress);

// The netmask of the interface that holds the IPv4 address (host order), when one does.
std::optional<std::uint32_t> NET_InterfaceNetmask(std::uint32_t address);

// The network to offer for a sweep around the address: its interface's prefix (a /24 stays a
// /24), or its class network when no interface holds the address or the prefix leaves no
// two hosts (/31, /32).
std::uint32_t NET_SweepNetmask(std::uint32_t address);
