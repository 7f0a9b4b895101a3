#pragma once

#include <cstdint>
#include <string>

#include "core/HostArray.h"

// The record a sweep adds for an answering address: active, its reverse-lookup name (cut
// to the field on a character boundary), no comment, the address and netmask texts, and
// its MAC. A look-up without an answer leaves its field empty. Blocks for the look-ups.
tHostInfo MakeCollectedHost(std::uint32_t address, const std::string& netmaskText);

// True when a host of the array has exactly this IP address text.
bool IsAddressListed(const HostArray& hosts, const std::string& addressText);
