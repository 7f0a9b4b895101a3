#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "core/base/Address.h"

// The hardware address of an on-link IPv4 address (host order) from the kernel's
// neighbour table, read through rtnetlink. When the table has no usable entry, one small
// UDP datagram to the address (discard port) makes the kernel resolve it; the answer is
// the entry once it is reachable (or stale, delayed, probing, permanent). Empty at once
// for addresses that are not resolved on a link (loopback, broadcast, multicast, routed
// through a gateway), and when resolution fails or bound passes.
std::optional<MacBytes> NET_ResolveNeighbour(std::uint32_t address,
                                             std::chrono::milliseconds bound);
