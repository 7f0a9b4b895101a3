/*
 * Builds and checks 28-byte ARP payloads in network byte order. Put16 and Put32 write big-endian
 * fields, and Get16, Get32 and GetMac read them back at fixed offsets: types at 0 and 2, sizes at
 * 4 and 5, the operation at 6, the sender's MAC and address at 8 and 14, and the target's at 18
 * and 24. Addresses are passed in host order and converted only here.
 */
#include "net/ArpMessage.h"

#include <algorithm>

namespace {

constexpr std::uint16_t kHardwareEthernet = 1;
constexpr std::uint16_t kProtocolIpv4 = 0x0800;
constexpr std::uint16_t kOpRequest = 1;
constexpr std::uint16_t kOpReply = 2;

void Put16(std::uint8_t* at, std::uint16_t value) {
    // For 0x0800 this writes 0x08 and then 0x00.
    at[0] = static_cast<std::uint8_t>(value >> 8);
    at[1] = static_cast<std::uint8_t>(value);
}
void Put32(std::uint8_t* at, std::uint32_t value) {
    // The shifts are 24, 16, 8 and 0, so 0x01020304 is written as 01 02 03 04.
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}
std::uint16_t Get16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] << 8 | at[1]);
}
std::uint32_t Get32(const std::uint8_t* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 |
           at[3];
}
MacBytes GetMac(const std::uint8_t* at) {
    MacBytes mac;
    std::copy(at, at + mac.size(), mac.begin());
    return mac;
}

}  // namespace

ArpPayload ARP_BuildRequest(const ArpAsker& asker, std::uint32_t target) {
    // Zero-initialised, so target MAC bytes 18 to 23 stay zero.
    ArpPayload payload{};
    Put16(&payload[0], kHardwareEthernet);
    Put16(&payload[2], kProtocolIpv4);
    payload[4] = 6;
    payload[5] = 4;
    Put16(&payload[6], kOpRequest);
    std::copy(asker.mac.begin(), asker.mac.end(), &payload[8]);
    Put32(&payload[14], asker.address);
    // The target's hardware address stays zero: it is what the request asks for.
    Put32(&payload[24], target);
    return payload;
}

std::optional<ArpAnswer> ARP_ParseReplyTo(const ArpAsker& asker,
                                          std::span<const std::uint8_t> payload) {
    // A shorter length cannot hold every field. A longer one is accepted, and only its first 28
    // bytes are read.
    if (payload.size() < kArpPayloadSize)
        return std::nullopt;
    const std::uint8_t* p = payload.data();
    if (Get16(p) != kHardwareEthernet || Get16(p + 2) != kProtocolIpv4 || p[4] != 6 || p[5] != 4 ||
        Get16(p + 6) != kOpReply)
        return std::nullopt;
    if (GetMac(p + 18) != asker.mac || Get32(p + 24) != asker.address)
        return std::nullopt;  // a reply to another machine, or an announcement
    ArpAnswer answer{Get32(p + 14), GetMac(p + 8)};
    // Bit 0 of the first byte set marks a group MAC, which covers broadcast.
    const bool groupMac = (answer.mac[0] & 1) != 0;
    const bool noMac = answer.mac == MacBytes{};
    // A sender address of 0, kAddressNone, or the asker's own address does not count as a real
    // answer.
    if (groupMac || noMac || answer.address == 0 || answer.address == kAddressNone ||
        answer.address == asker.address)
        return std::nullopt;
    return answer;
}
