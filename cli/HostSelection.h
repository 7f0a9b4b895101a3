#pragma once

#include <string>
#include <vector>

#include "core/HostInfo.h"

namespace cli {

// Hosts of the list named on the command line. A name that is a decimal number is an
// index of the list (as `nudgerctl list` shows it, from 0). Any other name selects every
// host whose host name equals it without regard to case, whose IP address equals it as
// an address (10.1.1.7 and 10.1.1.07 are the same address) or as text, and whose MAC
// address is the same six bytes (any separators, any case). Indices come out in list
// order, each once, however many names select it.
struct HostSelection {
    std::vector<int> indices;
    std::vector<std::string> unmatched;  // names that selected no host
};

HostSelection SelectHosts(const std::vector<tHostInfo>& hosts,
                          const std::vector<std::string>& names);

// "name (address)", or the address alone when the host has no name.
std::string HostLabel(const tHostInfo& host);

}  // namespace cli
