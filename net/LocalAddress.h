#pragma once

#include <cstdint>

// The machine's own IPv4 address: the resolver's first non-loopback address for the host
// name, else the first address of an up, non-loopback interface, else 0.
std::uint32_t NET_GetLocalAddress();
