#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/base/Address.h"

// ARP for IPv4 over Ethernet: the 28-byte payload of a packet socket of type SOCK_DGRAM
// (the kernel adds and strips the Ethernet header).
inline constexpr std::size_t kArpPayloadSize = 28;
using ArpPayload = std::array<std::uint8_t, kArpPayloadSize>;

// This machine on one link: the address it asks from and the MAC replies come back to.
struct ArpAsker {
    std::uint32_t address = 0;  // host order
    MacBytes mac{};
};

// A request "who has target? tell asker".
ArpPayload ARP_BuildRequest(const ArpAsker& asker, std::uint32_t target);

// What a reply says: the address it answers for and the MAC that holds it.
struct ArpAnswer {
    std::uint32_t address = 0;  // host order
    MacBytes mac{};
};

// The answer a received payload (its received length, not a buffer size) carries for
// asker: only an Ethernet/IPv4 reply addressed to the asker's address and MAC, whose sender
// is a unicast MAC and a real address. Requests, announcements, replies to other machines
// and anything malformed carry none.
std::optional<ArpAnswer> ARP_ParseReplyTo(const ArpAsker& asker,
                                          std::span<const std::uint8_t> payload);
