#pragma once

#include "engine/Relay.h"
#include "engine/RelaySsh.h"
#include "monitor/CollectWorker.h"

// The window's sweep of a relayed range: the sweep worker runs it on the relay instead of
// probing from here, and the relay's lines become the reports and hosts a local sweep gives.
namespace engine {

// The sweep of CollectRequest::sweep through this relay. Reports each progress line as
// MONITOR_COLLECT_ADDRESS and each answer as MONITOR_COLLECT_FOUND, appends the answers the
// array does not list, in the relay's (address) order, stops at MAX_HOST_NUM as the local
// sweep stops, and ends the ssh session when the running flag is cleared. Then
// COLLECT_RESULT_CANCELLED, COLLECT_RESULT_ICMP_FAILED or COLLECT_RESULT_FAILED with the
// relay's one line, when they apply. The relay's own PARALLEL_PROBES holds there.
CollectSweep RelayCollectSweep(const RelayDestination& relay, const RelayTimes& times);

}  // namespace engine
