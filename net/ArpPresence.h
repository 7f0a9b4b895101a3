#pragma once

#include <chrono>
#include <functional>
#include <span>

#include "net/LocalLinks.h"
#include "net/PresenceBatch.h"

// The socket to ask by ARP on a link (its interface), or -1 when this process has none.
using ArpSocketOf = std::function<int(const LocalLink& link)>;

// NET_ProbePresence, where the targets on a link that socketOf gives a socket for are asked
// by ARP of our own first (ARP_AskAll: rules.arpPerSecond, the timeout shared by its asks): one
// that does not answer is down without an echo request, so the kernel's neighbour table gets no
// entry for it; one that answers is probed by echo and TCP as any other (up), else it is "silent",
// and "other" when its MAC is not the target's (rules.checkMac). The MAC of each answer is the one
// the ARP reply carried. The other targets are probed first, as NET_ProbePresence probes them.
// Reports on the calling thread, as NET_ProbePresence does.
void NET_ProbePresenceByArp(std::span<const PresenceTarget> targets, const PresenceRules& rules,
                            std::chrono::milliseconds timeout, const ProbePacing& pacing,
                            const ArpSocketOf& socketOf, const EchoProbes& echo,
                            const PresenceBatchReport& report);
