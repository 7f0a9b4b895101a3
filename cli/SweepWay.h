#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/Console.h"
#include "net/LocalLinks.h"

namespace cli {

// The interfaces of these links that ARP can ask on: their sockets are opened before the
// capability goes.
std::vector<int> ArpInterfaces(const std::vector<LocalLink>& links);

// collect's lines for standard error about how it sweeps the part of its range on these
// links: by ARP of its own, or through the kernel's neighbour table, and then how to get
// the faster way. None for a range off the links.
std::vector<std::string> SweepWayNotes(const std::vector<LocalLink>& links, int arpPerSecond);

}  // namespace cli
