#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The ICMP echo request every probe of this process sends, and the filter that decides
// what a received datagram means for the probe. Pure functions over bytes.

inline constexpr std::size_t kEchoRequestSize = 32;
inline constexpr std::size_t kEchoDataSize = 24;
// The echo data starts with the request's cookie; the rest is this filler.
inline constexpr std::size_t kEchoCookieSize = 8;
inline constexpr std::uint8_t kEchoDataByte = 0xCC;
// Room for the request plus a plain IPv4 header: a datagram larger than this is a failed
// receive.
inline constexpr std::size_t kIcmpReceiveBufferSize = kEchoRequestSize + 20;

using EchoRequest = std::array<std::uint8_t, kEchoRequestSize>;
// The identifier exactly as it stands at offsets 4 and 5 of the request.
using IcmpIdentifier = std::array<std::uint8_t, 2>;
using EchoCookie = std::array<std::uint8_t, kEchoCookieSize>;

// What a reply must carry back to answer a request. The sequence and the cookie are chosen
// at random per request, so that a host that sees none of our requests cannot forge an
// answer to one (a reply from a spoofed source would make a host that does not exist look
// alive).
struct EchoTag {
    IcmpIdentifier identifier{};
    std::uint16_t sequence = 0;
    EchoCookie cookie{};
};

// The 16-bit Internet checksum of RFC 1071 over the bytes taken as big-endian 16-bit words
// (an odd last byte is padded with zero). Write it high byte first.
std::uint16_t ICMP_CheckSum(std::span<const std::uint8_t> bytes);

// The low 16 bits of the process id, least significant byte first.
IcmpIdentifier ICMP_ProcessIdentifier();

// Type 8, code 0, the tag's identifier and sequence number, 24 bytes of data (the cookie,
// then 0xCC), and its checksum.
EchoRequest ICMP_BuildEchoRequest(const EchoTag& tag);

enum class IcmpVerdict {
    Ignore,    // not about this probe: keep waiting
    Alive,     // the target's echo reply
    NotAlive,  // the target answered with something else, or sent a datagram too short
};

// What a received datagram means for a probe of target (host order) whose request carried
// tag. datagram holds the received bytes only (its received length); ipHeaderIncluded
// says whether the socket delivers the IPv4 header in front of the ICMP message (raw
// sockets do). An echo reply counts only with the request's identifier, sequence and
// cookie; any other message keeps the four bytes after its checksum zero to count.
IcmpVerdict ICMP_FilterReply(std::span<const std::uint8_t> datagram, bool ipHeaderIncluded,
                             std::uint32_t source, std::uint32_t target, const EchoTag& tag);
