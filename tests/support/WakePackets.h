#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/UdpListener.h"

// The magic packet of a MAC text ("02:4E:55:00:00:0A"), as a wake must send it.
std::vector<std::uint8_t> MagicPacketFor(const std::string& macText);

// Whose magic packet each datagram is, in order: one of the known MAC texts, or "?".
std::vector<std::string> WokenMacs(const std::vector<UdpListener::Datagram>& datagrams,
                                   const std::vector<std::string>& known);
