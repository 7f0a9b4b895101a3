#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/HostArray.h"
#include "core/base/Address.h"

// The record a sweep adds for an answering address: active, its reverse-lookup name (cut
// to the field on a character boundary), no comment, the address and netmask texts, and
// its MAC: the one the probe saw (an ARP reply, the neighbour entry), else looked up. A
// look-up without an answer leaves its field empty. Blocks for the look-ups.
tHostInfo MakeCollectedHost(std::uint32_t address, const std::string& netmaskText,
                            const std::optional<MacBytes>& seenMac = std::nullopt);

// True when a host of the array has exactly this IP address text.
bool IsAddressListed(const HostArray& hosts, const std::string& addressText);
