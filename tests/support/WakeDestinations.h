#pragma once

#include <cstdint>
#include <string>

// Where a wake of alpha (10.1.1.10 in the test LAN) sends its packet, for each netmask of the
// host and each PORT_NO: the one table of the net, engine, nudgerctl and window suites.
struct WakeDestination {
    const char* netmask;
    std::int32_t portNo;  // PORT_NO, or the port asked for
    std::uint16_t port;   // where the packet arrives: its low 16 bits
    const char* destination;

    std::string Describe() const {
        return "netmask '" + std::string(netmask) + "' port " + std::to_string(portNo);
    }
};

inline constexpr WakeDestination kWakeDestinations[] = {
    {"255.255.255.0", 7, 7, "10.1.1.255"},          // the subnet's broadcast
    {"", 7, 7, "10.255.255.255"},                   // empty: the class default of 10.x, 255.0.0.0
    {"0.0.0.0", 7, 7, "255.255.255.255"},           // the limited broadcast
    {"255.255.255.255", 7, 7, "10.1.1.10"},         // a host netmask: the host itself
    {"255.255.255.0", 9, 9, "10.1.1.255"},          // another port
    {"255.255.255.0", 65536 + 7, 7, "10.1.1.255"},  // the low 16 bits of PORT_NO only
};
