#pragma once

#include <optional>
#include <string>
#include <string_view>

// The MAC text of an IPv4 address text. The text is first brought to canonical dotted
// form by the inet_addr rules (text that does not parse becomes 255.255.255.255, which
// fails). An address of one of this machine's adapters gives that adapter's MAC without
// any packet; any other address is resolved through the kernel's neighbour table (see
// NET_ResolveNeighbour), which gives up after the kernel's resolution time (about 3 s).
std::optional<std::string> NET_GetMacAddress(std::string_view address);
