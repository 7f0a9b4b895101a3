#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/HostArray.h"
#include "core/Options.h"
#include "net/PresenceBatch.h"
#include "net/ProbeBatch.h"
#include "net/UniqueFd.h"

class IcmpChannel;

// PARALLEL_PROBES as a count of probes in flight: 1 and above, at most kMaxParallelProbes.
int ParallelProbeCount(int32_t parallelProbes);

// How one status pass or one sweep probes: over a single ICMP channel opened for the
// whole run when NO_EXTERNAL_COMMAND is 1, otherwise with the ping command. Where this
// process may ask by ARP itself (CAP_NET_RAW: sockets reserved before it went, or root),
// presence on a link is asked that way first (NET_ProbePresenceByArp). The channel and
// the ARP sockets close when the object goes.
class ProbeMethod {
  public:
    ProbeMethod(bool useIcmp, int32_t timeout, PresenceRules presence = {});
    // NO_EXTERNAL_COMMAND, ICMP_TIME_OUT, PRESENCE_TCP_PORTS, PRESENCE_CHECK_MAC
    explicit ProbeMethod(const Options& options);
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

    // The presence of one target: echo and TCP connects as the rules say, then the
    // neighbour entry on the local link. Unknown when the method is not ready.
    PresenceAnswer ProbePresence(const PresenceTarget& target);

    // The presence of every target with up to parallel probes in flight (see ProbeAll).
    void ProbePresenceAll(std::span<const PresenceTarget> targets, int parallel,
                          const PresenceBatchReport& report);

    // Probes host index of the array and stores its presence in that host's flag, as
    // CheckHostActive does; the host's id and answer, or nothing when it was not probed.
    struct HostPresence {
        HostArray::HostId id = 0;
        PresenceAnswer answer;
    };
    std::optional<HostPresence> CheckHostPresence(HostArray& hosts, int index);

    // Probes every address (host order) once with up to parallel probes in flight: echo
    // requests over the channel, or up to kMaxPingProcesses ping commands at once.
    void ProbeAll(std::span<const std::uint32_t> addresses, int parallel,
                  const ProbeBatchReport& report);

    void Close();

  private:
    const bool useIcmp_;
    const int32_t timeout_;
    const PresenceRules presence_;
    int error_ = 0;
    std::unique_ptr<IcmpChannel> channel_;
    // By interface, taken on first use; an empty one where ARP cannot be asked.
    std::map<int, UniqueFd> arpSockets_;
};
