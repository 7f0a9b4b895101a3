#pragma once

#include <cstdint>
#include <unordered_map>

#include "core/base/Address.h"

// The IPv4 entries of the kernel's neighbour table that hold a resolved hardware address
// (reachable, stale, delayed, probing or permanent), by address (host order), read once over
// rtnetlink in the calling thread's network namespace. Needs no privilege and sends nothing.
// Empty when the table cannot be read.
std::unordered_map<std::uint32_t, MacBytes> NET_ReadResolvedNeighbours();
