#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The SecureOn password some network cards want after the magic packet: 6 bytes written as
// a MAC is ("xx:xx:xx:xx:xx:xx"), or 4 bytes written as an IPv4 address ("a.b.c.d"), the
// forms etherwake takes.

// The bytes of a password text: empty for an empty text (no password), nullopt for a text
// in neither form (a wrong length, a byte out of range, any other character).
std::optional<std::vector<std::uint8_t>> NET_ParseSecureOn(std::string_view text);

// The longest form, "xx:xx:xx:xx:xx:xx".
inline constexpr std::size_t kSecureOnTextMax = 17;
