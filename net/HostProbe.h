#pragma once

#include <optional>
#include <string_view>

#include "core/HostArray.h"
#include "core/HostInfo.h"
#include "core/Options.h"

class IcmpChannel;

// The two host probes of the window (CNudgerDlg::IsHostAlive, CNudgerDlg::CheckHostActive
// hand over to these). Both block the calling thread for the probe; any thread may call
// them, each with its own channel.

// A host typed as text (an address or a name). NO_EXTERNAL_COMMAND on: one ICMP probe on
// a channel of its own, or, when no channel opens, the ping command without a word; off:
// the ping command. Waits ICMP_TIME_OUT milliseconds.
bool IsHostAlive(const Options& options, std::string_view host);

// Whether a host of the list is to be probed and at which address text: not when its
// address is empty, and not when all its host bits are set under its netmask (the class
// default for an empty one): a broadcast address, a netmask of all ones, or a text that
// does not parse.
bool IsProbeable(const tHostInfo& host);

// Probes one host record: ICMP_Echo on channel when one is given, else the ping command,
// with ICMP_TIME_OUT. Empty when the host is not probeable (see IsProbeable).
std::optional<bool> ProbeHost(const Options& options, IcmpChannel* channel, const tHostInfo& host);

// The host at index: reads it from the array, probes it without holding the array's lock,
// then stores the answer in that same host's active flag (by its id, wherever it now
// stands; nothing when it has been removed meanwhile). True when it is alive. A host that
// is not probed, or an index outside the array, gives false and changes nothing.
bool CheckHostActive(const Options& options, HostArray& hosts, IcmpChannel* channel, int index);
