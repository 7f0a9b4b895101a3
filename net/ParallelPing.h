#pragma once

#include <span>
#include <string>

#include "net/ProbeBatch.h"

// Probes every host text with the ping command (CMD_Ping's command line and timeout),
// running up to processes pings at once (at least one, at most kMaxPingProcesses). The
// report's callbacks run on the calling thread. Blocks until every ping started has ended;
// once stopped, no further ping starts.
void CMD_PingAll(std::span<const std::string> hosts, int timeoutMs, int processes,
                 const ProbeBatchReport& report);
