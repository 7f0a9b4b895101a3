#pragma once

#include <string>
#include <string_view>

#include "core/HostInfo.h"

// Text that comes from outside the program (a paste, an imported file, a relay, a reverse
// look-up) made safe to store and to show: each broken UTF-8 sequence becomes U+FFFD, so
// that one stray byte never decides how the settings file is read, and the control
// characters C0, DEL and C1 are removed, so that a name can neither forge lines nor drive
// a terminal. The characters in keep (single bytes, e.g. "\n") stay.
std::string RepairOutsideText(std::string_view text, std::string_view keep = {});

// The host with its five texts repaired, each cut to its field again.
tHostInfo RepairOutsideHost(const tHostInfo& host);
