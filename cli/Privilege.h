#pragma once

#include <vector>

#include "cli/Console.h"
#include "core/Options.h"

namespace cli {

// nudgerctl may be given CAP_NET_RAW (setcap) for raw ICMP, as ping is. It keeps nothing
// else, passes nothing to the programs it starts, and holds CAP_NET_RAW only until the
// command knows whether and how many raw ICMP sockets it needs. Each returns false, after
// one line on standard error, when the capabilities could not be given up: the command
// must not go on then.

// At the start: every capability but CAP_NET_RAW goes; nothing stays inheritable.
bool KeepOnlyRawIcmpPrivilege(Console& console);

// For a command that does not probe: every capability goes.
bool DropPrivilege(Console& console);

// For a command that probes with these options over at most channels ICMP channels at
// once: opens their raw sockets first when it probes over ICMP and may open them, and the
// ARP sockets of these interfaces (presence on a link asked by ARP of its own), then
// every capability goes. Later channels use those sockets; beyond them (or without the
// capability) the ICMP datagram socket or the ping command take over, as for any user,
// and on the link the kernel's neighbour table.
bool DropPrivilegeAfterOpeningProbes(Console& console, const Options& options, int channels,
                                     const std::vector<int>& arpInterfaces = {});

}  // namespace cli
