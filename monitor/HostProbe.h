#pragma once

#include <cstdint>
#include <optional>

#include "core/HostArray.h"
#include "core/HostInfo.h"

class IcmpChannel;

// The probes of a host record of the list (CNudgerDlg::CheckHostActive hands over to
// these). They block the calling thread for the probe; any thread may call them, each with
// its own channel. timeoutMs is the wait for the answer (ICMP_TIME_OUT).

// Whether a host of the list is to be probed and at which address text: not when its
// address is empty, and not when all its host bits are set under its netmask (the class
// default for an empty one): a broadcast address, a netmask of all ones, or a text that
// does not parse.
bool IsProbeable(const tHostInfo& host);

// Probes one host record: ICMP_Echo on channel when one is given, else the ping command.
// Empty when the host is not probeable (see IsProbeable).
std::optional<bool> ProbeHost(int32_t timeoutMs, IcmpChannel* channel, const tHostInfo& host);

// The host at index: reads it from the array, probes it without holding the array's lock,
// then stores the answer in that same host's active flag (by its id, wherever it now
// stands; nothing when it has been removed meanwhile). True when it is alive. A host that
// is not probed, or an index outside the array, gives false and changes nothing.
bool CheckHostActive(int32_t timeoutMs, HostArray& hosts, IcmpChannel* channel, int index);
