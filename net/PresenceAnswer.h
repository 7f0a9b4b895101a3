#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/Address.h"

// Whether a machine is at a host's address, one word each wherever it is shown.
enum class PresenceState {
    Unknown,  // never probed, or not probeable
    Up,       // answered an echo request or a TCP connect
    Silent,   // on this machine's link and resolved by ARP, but answers nothing else
    Down,     // nothing answered
    Other,    // another machine (another MAC) holds the address
};

// What answered.
enum class PresenceSource { None, Icmp, Tcp, Arp };

struct PresenceAnswer {
    PresenceState state = PresenceState::Unknown;
    PresenceSource by = PresenceSource::None;
    std::uint16_t port = 0;          // the TCP port, when by is Tcp
    std::optional<MacBytes> mac;     // the MAC the neighbour table holds for the address
    std::chrono::microseconds took{0};  // from the probe's first request to its answer
};

// "up", "silent", "down", "other", "unknown".
std::string_view PresenceWord(PresenceState state);
// "icmp", "tcp:445", "arp"; empty when nothing answered.
std::string PresenceSourceText(const PresenceAnswer& answer);
