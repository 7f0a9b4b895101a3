#pragma once

#include <cstdint>
#include <string_view>

// Whether a host typed as text (an address or a name) answers. useIcmp (the window's
// NO_EXTERNAL_COMMAND): one ICMP probe on a channel of its own, or, when no channel opens,
// the ping command without a word; otherwise the ping command. Waits timeoutMs
// (ICMP_TIME_OUT) milliseconds. Blocks the calling thread; any thread may call it.
bool IsHostAlive(bool useIcmp, int32_t timeoutMs, std::string_view host);
