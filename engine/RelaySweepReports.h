#pragma once

#include <cstdint>

#include "engine/Relay.h"
#include "engine/RelaySsh.h"
#include "engine/RelaySweep.h"
#include "monitor/CollectWorker.h"

// The window's sweep of a relayed range: the sweep worker runs it on the relay instead of
// probing from here, and the relay's lines become the reports and hosts a local sweep gives.
namespace engine {

// The sweep of CollectRequest::sweep through this relay (the relay's own PARALLEL_PROBES
// holds there), reported as RelaySweepReporter says.
CollectSweep RelayCollectSweep(const RelayDestination& relay, const RelayTimes& times);

// The relay's lines turned into the worker's reports and hosts: each progress line is a
// MONITOR_COLLECT_ADDRESS, each answer a MONITOR_COLLECT_FOUND, and each answer the array
// does not list is appended, in the relay's (address) order. Before each address the sweep
// stops, as a local sweep does, at MAX_HOST_NUM (quietly) or when the running flag is
// cleared; then COLLECT_RESULT_CANCELLED, COLLECT_RESULT_ICMP_FAILED or
// COLLECT_RESULT_FAILED with the relay's one line, when they apply.
class RelaySweepReporter {
  public:
    explicit RelaySweepReporter(const CollectSweepContext& sweep) : sweep_(sweep) {}

    bool OnLine(const RelaySweepLine& line);  // false: stop the sweep
    bool StopAsked();                         // the running flag cleared
    void Finish(const RelaySweepResult& result);
    int Added() const { return added_; }

  private:
    void Answered(std::uint32_t address);

    const CollectSweepContext& sweep_;
    int answered_ = 0;
    int added_ = 0;
    bool cancelled_ = false;
};

}  // namespace engine
