// check --format json: one JSON object per host and line.
//   {"address":"10.20.5.10","name":"pc","state":"up","by":"tcp:445","mac":"02:4E:55:00:02:0A"}
// state is up, silent, down, other or unknown; by what answered (icmp, tcp:PORT, arp) or
// null; mac the MAC this machine's neighbour table holds for the address, or null.
#pragma once

#include <string>

#include "core/HostInfo.h"
#include "net/PresenceAnswer.h"

namespace engine {

std::string PresenceJson(const tHostInfo& host, const PresenceAnswer& answer);

}  // namespace engine
