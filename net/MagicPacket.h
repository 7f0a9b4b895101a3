#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/base/Address.h"
#include "core/base/Result.h"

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

// How a send went, step by step in the order the send takes them.
enum class WolOutcome {
    Sent,         // the packet was handed to the system
    NoAddress,    // the address text is empty
    BadMac,       // the MAC text is empty or does not parse
    NoSocket,     // the UDP socket cannot be opened
    NoBroadcast,  // broadcast permission refused; nothing sent
    SendFailed,   // the send failed
};

// What a magic packet cannot go without, the one rule of every way to one (the window's and
// nudgerctl's walks over the selected hosts, one host's wake, a relayed wake and the send):
// an address text that is not empty ("The IP address is not set.", NoAddress) and a MAC text
// ("The MAC address is not valid.", BadMac), the first refusal in the order given. A MAC text
// that is there but does not parse is refused only with MacTextRule::Parses; the send itself
// always asks that, so a check that does not leaves the refusal to it.
enum class WakeTextOrder { AddressFirst, MacFirst };
enum class MacTextRule { Present, Parses };
Result<WolOutcome> WOL_CheckWakeTexts(std::string_view ipAddr, std::string_view macAddr,
                                      WakeTextOrder order, MacTextRule macRule);

struct WolSend : Result<WolOutcome> {
    std::uint32_t destination = 0;  // Sent: where it went (host order)
    std::uint16_t port = 0;         // Sent: its UDP port
    int error = 0;                  // NoSocket, NoBroadcast, SendFailed: errno of the failed step
};

// Sends one magic packet for mac to WOL_Destination(ipAddr, netMask), UDP port = the low
// 16 bits of port, from a socket of its own, with the SecureOn password (when not empty)
// after it. Refused as WOL_CheckWakeTexts says (address first); a failure of the socket says
// "Could not send the magic packet: %1" with the system's text of the failed operation, or
// for port 0, which the kernel refuses as an invalid argument, names the port instead.
WolSend WOL_SendWake(std::string_view ipAddr, std::string_view netMask, std::string_view macAddr,
                     std::int32_t port, std::span<const std::uint8_t> password = {});

// Result codes of WOL_SendMagicPacket: the outcome's place in WolOutcome, negated (0, -1 ... -5).
constexpr int WOL_ResultCode(WolOutcome outcome) {
    return -static_cast<int>(outcome);
}
inline constexpr int kWolSent = WOL_ResultCode(WolOutcome::Sent);
inline constexpr int kWolNoAddress = WOL_ResultCode(WolOutcome::NoAddress);
inline constexpr int kWolBadMac = WOL_ResultCode(WolOutcome::BadMac);
inline constexpr int kWolNoSocket = WOL_ResultCode(WolOutcome::NoSocket);
inline constexpr int kWolNoBroadcast = WOL_ResultCode(WolOutcome::NoBroadcast);
inline constexpr int kWolSendFailed = WOL_ResultCode(WolOutcome::SendFailed);

// WOL_SendWake with its outcome as a result code. On -3, -4 and -5, *errorCode (when given)
// holds the errno of the failed operation, for "sendto(): %s"; otherwise it is set to 0.
int WOL_SendMagicPacket(std::string_view ipAddr, std::string_view netMask, std::string_view macAddr,
                        std::int32_t port, int* errorCode = nullptr,
                        std::span<const std::uint8_t> password = {});
