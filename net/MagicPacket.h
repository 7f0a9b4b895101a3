#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/base/Address.h"

// The Wake-on-LAN magic packet: six 0xFF bytes, then the MAC sixteen times.
inline constexpr std::size_t kMagicPacketSize = 102;
using MagicPacket = std::array<std::uint8_t, kMagicPacketSize>;

MagicPacket WOL_BuildMagicPacket(const MacBytes& mac);

// The same with a SecureOn password of 4 or 6 bytes after it (106 or 108 bytes); an empty
// password gives the 102 bytes alone.
std::vector<std::uint8_t> WOL_BuildMagicPacket(const MacBytes& mac,
                                               std::span<const std::uint8_t> password);

// The netmask a wake uses (host order): the netmask text's, or for an empty text the class
// default of the address (for that wake only; the host keeps its empty netmask).
std::uint32_t WOL_Netmask(std::string_view ipAddr, std::string_view netMask);

// Where a wake goes: the directed broadcast address of the address and netmask texts
// (host order). An empty netmask text stands for the class default of the address; a
// netmask that does not parse counts as all ones, which gives the address itself.
std::uint32_t WOL_Destination(std::string_view ipAddr, std::string_view netMask);

// Result codes of WOL_SendMagicPacket.
inline constexpr int kWolSent = 0;
inline constexpr int kWolNoAddress = -1;    // the address text is empty
inline constexpr int kWolBadMac = -2;       // the MAC text does not parse
inline constexpr int kWolNoSocket = -3;     // the UDP socket cannot be opened
inline constexpr int kWolNoBroadcast = -4;  // broadcast permission refused; nothing sent
inline constexpr int kWolSendFailed = -5;   // the send failed

// Sends one magic packet for mac to WOL_Destination(ipAddr, netMask), UDP port = the low
// 16 bits of port, from a socket of its own, with the SecureOn password (when not empty)
// after it. On -3, -4 and -5, *errorCode (when given) holds the errno of the failed
// operation, for "sendto(): %s"; otherwise it is set to 0.
int WOL_SendMagicPacket(std::string_view ipAddr, std::string_view netMask, std::string_view macAddr,
                        std::int32_t port, int* errorCode = nullptr,
                        std::span<const std::uint8_t> password = {});
