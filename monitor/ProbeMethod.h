#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "core/HostArray.h"
#include "core/Options.h"
#include "net/ProbeBatch.h"

class IcmpChannel;

// PARALLEL_PROBES as a count of probes in flight: 1 and above, at most kMaxParallelProbes.
int ParallelProbeCount(int32_t parallelProbes);

// How one status pass or one sweep probes: over a single ICMP channel opened for the
// whole run when NO_EXTERNAL_COMMAND is 1, otherwise with the ping command. The channel
// closes when the object goes.
class ProbeMethod {
  public:
    ProbeMethod(bool useIcmp, int32_t timeout);
    explicit ProbeMethod(const Options& options);  // NO_EXTERNAL_COMMAND, ICMP_TIME_OUT
    ~ProbeMethod();
    ProbeMethod(const ProbeMethod&) = delete;
    ProbeMethod& operator=(const ProbeMethod&) = delete;

    // False when the ICMP channel could not be opened; nothing is probed then.
    bool Ready() const { return !useIcmp_ || channel_ != nullptr; }

    // "ICMP_Init(): error:(%u)%s" with the system's error code and its text; a refusal for
    // want of rights adds the settings that allow it.
    std::string FailureMessage() const;

    // One echo exchange with the host text; true when it answered.
    bool Probe(const std::string& hostText);

    // Probes host index of the array and stores the answer in that host's flag. A host
    // without a usable address is not probed and keeps its flag.
    void CheckHostActive(HostArray& hosts, int index);

    // Probes every address (host order) once with up to parallel probes in flight: echo
    // requests over the channel, or up to kMaxPingProcesses ping commands at once.
    void ProbeAll(std::span<const std::uint32_t> addresses, int parallel,
                  const ProbeBatchReport& report);

    void Close();

  private:
    const bool useIcmp_;
    const int32_t timeout_;
    int error_ = 0;
    std::unique_ptr<IcmpChannel> channel_;
};
