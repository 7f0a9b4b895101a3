#pragma once

#include <optional>
#include <string>
#include <string_view>

// The MAC text of the local network adapter that owns the IPv4 address given as dotted
// text (compared character for character with each address's dotted form). Loopback
// adapters and adapters without a 6-byte hardware address never match. No packet is sent.
std::optional<std::string> NET_GetLocalMacAddress(std::string_view dottedAddress);
