/*
 * Builds the 32-byte echo request and decides what each received datagram means for a probe by its
 * source, its type and the tag the request carried.
 */
#include "net/IcmpMessage.h"

#include <unistd.h>

#include <algorithm>

namespace {

constexpr std::uint8_t kEchoReply = 0;
constexpr std::uint8_t kEchoRequestType = 8;
constexpr std::uint8_t kTimeExceeded = 11;

}  // namespace

// Example: the four bytes 08 00 00 00 sum to 0x0800, giving the checksum 0xF7FF.
std::uint16_t ICMP_CheckSum(std::span<const std::uint8_t> bytes) {
    std::uint32_t sum = 0;
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        sum += static_cast<std::uint32_t>(bytes[i]) << 8 | bytes[i + 1];
    }
    if (i < bytes.size())
        sum += static_cast<std::uint32_t>(bytes[i]) << 8;
    // Folds carries back into the low 16 bits until none remain, as the one's-complement sum
    // requires.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum & 0xFFFF);
}

IcmpIdentifier ICMP_ProcessIdentifier() {
    const auto pid = static_cast<std::uint32_t>(::getpid());
    // Example: pid 70000 (0x11170) keeps 0x1170 and yields {0x70, 0x11}.
    return {static_cast<std::uint8_t>(pid & 0xFF), static_cast<std::uint8_t>(pid >> 8 & 0xFF)};
}

EchoRequest ICMP_BuildEchoRequest(const EchoTag& tag) {
    EchoRequest request{};
    request[0] = kEchoRequestType;
    request[1] = 0;
    request[4] = tag.identifier[0];
    request[5] = tag.identifier[1];
    request[6] = static_cast<std::uint8_t>(tag.sequence >> 8);
    request[7] = static_cast<std::uint8_t>(tag.sequence & 0xFF);
    const auto cookieEnd = std::copy(tag.cookie.begin(), tag.cookie.end(), request.begin() + 8);
    std::fill(cookieEnd, request.end(), kEchoDataByte);
    // The checksum is taken while bytes 2 and 3 are still zero from value-initialization.
    const std::uint16_t checksum = ICMP_CheckSum(request);
    request[2] = static_cast<std::uint8_t>(checksum >> 8);
    request[3] = static_cast<std::uint8_t>(checksum & 0xFF);
    return request;
}

IcmpVerdict ICMP_FilterReply(std::span<const std::uint8_t> datagram, bool ipHeaderIncluded,
                             std::uint32_t source, std::uint32_t target, const EchoTag& tag) {
    // Datagrams from any other address, including ICMP errors sent by routers on the path, never
    // decide the probe.
    if (source != target)
        return IcmpVerdict::Ignore;
    std::size_t header = 0;
    if (ipHeaderIncluded) {
        if (datagram.empty())
            return IcmpVerdict::NotAlive;
        // The low nibble gives the IPv4 header length in 4-byte words: 0x45 gives 20 bytes.
        header = static_cast<std::size_t>(datagram[0] & 0x0F) * 4;
    }
    if (datagram.size() < header + 8)
        return IcmpVerdict::NotAlive;
    const std::uint8_t* icmp = datagram.data() + header;
    const std::uint16_t carried = static_cast<std::uint16_t>(icmp[6] << 8 | icmp[7]);
    if (icmp[0] == kEchoReply) {
        // A reply too short to return the cookie is nobody's answer.
        const std::span<const std::uint8_t> data = datagram.subspan(header + 8);
        const bool ours = icmp[4] == tag.identifier[0] && icmp[5] == tag.identifier[1] &&
                          carried == tag.sequence && data.size() >= kEchoCookieSize &&
                          std::equal(tag.cookie.begin(), tag.cookie.end(), data.begin());
        return ours ? IcmpVerdict::Alive : IcmpVerdict::Ignore;
    }
    if (carried != 0)
        return IcmpVerdict::Ignore;
    switch (icmp[0]) {
        case kTimeExceeded:
            return IcmpVerdict::Ignore;
        default:
            return IcmpVerdict::NotAlive;
    }
}
