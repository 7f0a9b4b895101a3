/*
 * Wraps one way of probing: an ICMP channel opened at construction when raw ICMP is chosen, else
 * the system ping command. Single probes, batched echo probes and presence probes all go through
 * it. The presence batch asks for one ARP socket per interface, opened once and kept in
 * arpSockets_, and sends its echo probes through ProbeAll. Close releases the channel and the
 * sockets, and FailureMessage words a failed ICMP_Init from the stored error code.
 */
#include "monitor/ProbeMethod.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

#include "core/base/Address.h"
#include "core/base/SystemError.h"
#include "monitor/HostProbe.h"
#include "monitor/PresenceFlag.h"
#include "net/ArpPresence.h"
#include "net/ArpSocket.h"
#include "net/IcmpChannel.h"
#include "net/ParallelEcho.h"
#include "net/ParallelPing.h"
#include "net/PingCommand.h"
#include "net/ProbePacing.h"

int ParallelProbeCount(int32_t parallelProbes) {
    // Example: 0 gives 1 probe in flight, and any value above kMaxParallelProbes is cut down to
    // it.
    return std::clamp<int32_t>(parallelProbes, 1, kMaxParallelProbes);
}

namespace {

// Neither socket kind may be opened: say where the system allows the unprivileged one.
constexpr const char* kIcmpPermissionRemedy =
    "\nAllow ICMP echo without root by adding your group to net.ipv4.ping_group_range (see "
    "\"What to know on Linux\" in the README), or clear \"Do not use the ping command\" in "
    "Options.";

}  // namespace

ProbeMethod::ProbeMethod(bool useIcmp, int32_t timeout, PresenceRules presence)
    : useIcmp_(useIcmp), timeout_(timeout), presence_(std::move(presence)) {
    // A failed open leaves channel_ empty and records the error code in error_.
    if (useIcmp_)
        channel_ = ICMP_Init(&error_);
}

ProbeMethod::ProbeMethod(const Options& options)
    : ProbeMethod(options.NO_EXTERNAL_COMMAND == 1, options.ICMP_TIME_OUT,
                  PresenceRulesOf(options)) {}

ProbeMethod::~ProbeMethod() = default;

std::string ProbeMethod::FailureMessage() const {
    const std::string text = GetSystemErrorText(error_);
    // The first snprintf only measures the text. The second writes into a string of exactly that
    // length, and size()+1 covers the terminator that std::string keeps past its end.
    const int length = std::snprintf(nullptr, 0, "ICMP_Init(): error:(%u)%s",
                                     static_cast<unsigned>(error_), text.c_str());
    std::string message(static_cast<std::size_t>(length), '\0');
    std::snprintf(message.data(), message.size() + 1, "ICMP_Init(): error:(%u)%s",
                  static_cast<unsigned>(error_), text.c_str());
    // Only permission errors get the hint about unprivileged ICMP.
    if (error_ == EPERM || error_ == EACCES) {
        message += kIcmpPermissionRemedy;
    }
    return message;
}

bool ProbeMethod::Probe(const std::string& hostText) {
    if (useIcmp_)
        return channel_ && ICMP_Echo(*channel_, timeout_, hostText) == 0;
    return CMD_Ping(hostText, timeout_) == 0;
}

void ProbeMethod::CheckHostActive(HostArray& hosts, int index) {
    // Nothing is probed or stored unless Ready() holds.
    if (!Ready())
        return;
    ::CheckHostActive(timeout_, hosts, channel_.get(), index);
}

void ProbeMethod::ProbeAll(std::span<const std::uint32_t> addresses, int parallel,
                           const ProbeBatchReport& report) {
    if (useIcmp_) {
        if (!channel_)
            return;
        ProbePacing pacing;
        pacing.maxInFlight = ParallelProbeCount(parallel);
        ICMP_EchoAll(*channel_, addresses, std::chrono::milliseconds(timeout_), pacing, report);
        return;
    }
    std::vector<std::string> texts;
    texts.reserve(addresses.size());
    for (const std::uint32_t address : addresses)
        texts.push_back(NET_FormatIPv4(address));
    // The number of ping processes at once is the smaller of the clamped parallel count and
    // kMaxPingProcesses.
    CMD_PingAll(texts, timeout_, std::min(ParallelProbeCount(parallel), kMaxPingProcesses), report);
}

PresenceAnswer ProbeMethod::ProbePresence(const PresenceTarget& target) {
    PresenceAnswer found;
    PresenceBatchReport report;
    // The batch of one reports through decided; if the target is never decided, the
    // default-constructed answer is returned.
    report.decided = [&](std::size_t, const PresenceAnswer& answer) { found = answer; };
    ProbePresenceAll(std::span(&target, 1), 1, report);
    return found;
}

void ProbeMethod::ProbePresenceAll(std::span<const PresenceTarget> targets, int parallel,
                                   const PresenceBatchReport& report) {
    if (!Ready())
        return;
    ProbePacing pacing;
    pacing.maxInFlight = ParallelProbeCount(parallel);
    const auto arpSocket = [this](const LocalLink& link) {
        // try_emplace makes one entry per interface and the socket is taken only on the first
        // request, so a failed take is not retried for that interface until Close clears the map.
        auto [socket, added] = arpSockets_.try_emplace(link.interfaceIndex);
        if (added)
            socket->second = ARP_TakeSocket(link.interfaceIndex);
        return socket->second.Get();
    };
    NET_ProbePresenceByArp(
        targets, presence_, std::chrono::milliseconds(timeout_), pacing, arpSocket,
        [&](std::span<const std::uint32_t> addresses, const ProbeBatchReport& echo) {
            // The echo probes the presence batch needs go through ProbeAll with the same parallel
            // count, so they use whichever method this object was built with.
            ProbeAll(addresses, parallel, echo);
        },
        report);
}

std::optional<ProbeMethod::HostPresence> ProbeMethod::CheckHostPresence(HostArray& hosts,
                                                                        int index) {
    if (!Ready())
        return std::nullopt;
    const auto entry = hosts.EntryAt(index);
    if (!entry || !IsProbeable(entry->host))
        return std::nullopt;
    const PresenceAnswer answer = ProbePresence(PresenceTargetOf(entry->host));
    // The flag is written by the host's id and the record that was read, so the answer lands on
    // that host even if its index has changed.
    hosts.SetActiveFor(entry->id, entry->host, PresenceFlag(answer.state), index);
    return HostPresence{entry->id, answer};
}

void ProbeMethod::Close() {
    channel_.reset();
    // Clearing the map makes the next presence probe take fresh ARP sockets.
    arpSockets_.clear();
}
