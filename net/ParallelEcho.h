#pragma once

#include <chrono>
#include <cstdint>
#include <span>

#include "net/ProbeBatch.h"
#include "net/ProbePacing.h"

class IcmpChannel;

// Probes every target (host order) once over channel with up to pacing.maxInFlight echo
// requests in flight, each with its own sequence number and its own deadline counted from
// its own send. A reply counts for the request in flight to its source with the channel's
// identifier and that request's sequence and cookie; nothing else ends or extends a wait. A target
// listed twice is probed once and both get its answer. A send the kernel refuses for want
// of buffer space is retried after a short back-off rather than taken for silence; any
// other refused send means the target does not answer. Blocks until every target that
// was sent to is decided, or the batch is stopped.
void ICMP_EchoAll(IcmpChannel& channel, std::span<const std::uint32_t> targets,
                  std::chrono::milliseconds timeout, const ProbePacing& pacing,
                  const ProbeBatchReport& report);
