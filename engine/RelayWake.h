#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Relay.h"
#include "engine/RelaySsh.h"
#include "engine/Wake.h"

// The wake of a host of a relayed subnet: nudgerctl on the relay sends the magic packet on
// the host's own segment.
namespace engine {

// "nudgerctl wake --mac M --ip I --netmask N --yes", each text formatted anew from the
// parsed bytes; none when the MAC or an address does not parse.
std::optional<std::vector<std::string>> RelayWakeWords(std::string_view ipAddr,
                                                       std::string_view netMask,
                                                       std::string_view macAddr);

// The address and port in nudgerctl's "<label>: magic packet sent to <address> port <n>".
struct RelaySentLine {
    std::uint32_t destination = 0;
    std::uint16_t port = 0;
};
std::optional<RelaySentLine> ParseRelaySentLine(std::string_view line);

// The wake through the relay; Failed with "Relay <destination>: <why>" when it did not send.
HostWake RelayWake(const RelayDestination& relay, const RelayTimes& times, std::string_view ipAddr,
                   std::string_view netMask, std::string_view macAddr);

}  // namespace engine
