#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Address and MAC text arithmetic: no sockets, no look-ups. IPv4 numbers are unsigned 32-bit
// in host order, first octet in the most significant byte. None of these functions shows a
// message.

using MacBytes = std::array<std::uint8_t, 6>;

// All ones: both the address 255.255.255.255 and the mark for text that is not an address.
inline constexpr std::uint32_t kAddressNone = 0xFFFFFFFFu;

// Parses by the rules of inet_addr: dotted, short (a, a.b, a.b.c), octal and hexadecimal
// parts. Anything else, and the empty text, gives kAddressNone.
std::uint32_t NET_ParseIPv4(std::string_view text);

// Dotted decimal without leading zeros, as inet_ntoa writes it.
std::string NET_FormatIPv4(std::uint32_t address);

// The class default netmask, decided by the two leading bits of the address.
std::uint32_t NET_ClassNetmask(std::uint32_t address);

// A host's netmask: the one given, or the class default when none is (the empty text).
std::uint32_t NET_EffectiveNetmask(std::uint32_t address, std::string_view netmask);

// address | ~netmask.
std::uint32_t NET_BroadcastAddress(std::uint32_t address, std::uint32_t netmask);

// True when target and local agree in every bit that netmask sets.
bool NET_IsSameSegment(std::uint32_t target, std::uint32_t netmask, std::uint32_t local);

// The value of one hexadecimal digit (either case); -1 for any other character.
int HexDigitValue(char c);

// Reads hexadecimal digit pairs, separators optional; 0 when exactly six bytes result,
// -1 otherwise. Nothing is stored beyond the sixth byte.
int NET_ParseMacText(std::string_view text, MacBytes& mac);

// "%02X:%02X:%02X:%02X:%02X:%02X".
std::string NET_FormatMac(const MacBytes& mac);
