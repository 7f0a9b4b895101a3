#pragma once

#include <string>
#include <vector>

#include "tests/support/IcmpPeer.h"
#include "tests/support/TestLan.h"

// Everything a busy LAN might throw at the client that is not an answer to a probe, for an
// IcmpFlood from the mute host: echo replies with another identifier from the very hosts
// being probed (alpha answers, mute and the absent address do not), an echo reply with our
// identifier from a host nobody probes, errors from that host and from mute, and echo
// requests. The requests come from mute: the client's kernel answers them, and answers to an
// address that never resolves would have it ask for that address all the time, which costs
// alpha and beta some of their own replies.
std::vector<CraftedIcmp> UnrelatedIcmp(const TestLan& lan);

// A counter of the Icmp line of /proc/net/snmp ("InMsgs", "InEchoReps", ...) in the
// network namespace of the calling thread; -1 when unknown.
long IcmpCountHere(const std::string& counter);

// ICMP messages received by the network namespace of the calling thread, -1 when unknown.
long IcmpMessagesReceived();
