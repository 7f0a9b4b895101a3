#include "engine/RelaySweepReports.h"

#include <variant>

#include "core/base/Address.h"
#include "engine/RelaySweep.h"
#include "monitor/CollectedHost.h"

namespace engine {
namespace {

int SweepOnRelay(const CollectSweepContext& sweep, const RelayDestination& relay,
                 const RelayTimes& times) {
    const CollectRequest& request = sweep.request;
    RelaySweepRequest remote;
    remote.relay = relay;
    remote.times = times;
    remote.start = request.start;
    remote.end = request.end;
    remote.netmask = request.netmask;
    remote.timeoutMs = request.timeout;

    int answered = 0;
    int added = 0;
    bool cancelled = false;
    const auto stopAsked = [&] {
        cancelled = cancelled || !sweep.running();
        return cancelled;
    };
    const auto answer = [&](std::uint32_t address) {
        sweep.post(MONITOR_COLLECT_FOUND{++answered, address});
    };
    const auto onLine = [&](const RelaySweepLine& line) {
        if (const auto* progress = std::get_if<RelaySweepProgress>(&line)) {
            // Before each address, as the local sweep: the limit, then Stop.
            if (sweep.hosts.Count() >= request.maxHostNum || stopAsked())
                return false;
            sweep.post(MONITOR_COLLECT_ADDRESS{progress->address});
            return true;
        }
        if (const auto* found = std::get_if<RelaySweepHost>(&line)) {
            answer(NET_ParseIPv4(found->host.szIpAddr));
            if (IsAddressListed(sweep.hosts, found->host.szIpAddr))
                return true;
            switch (sweep.hosts.AppendUnique(found->host, request.maxHostNum)) {
                case HostArray::AppendResult::Added:
                    ++added;
                    return true;
                case HostArray::AppendResult::Duplicate:
                    return true;
                case HostArray::AppendResult::Full:
                    return false;  // the list is full: the sweep stops, as here
            }
            return true;
        }
        if (const auto* listed = std::get_if<RelaySweepListed>(&line))
            answer(listed->address);
        return true;
    };
    const RelaySweepResult result = RunRelaySweep(remote, onLine, stopAsked);

    if (result.failure) {
        MONITOR_COLLECT_DONE failed{COLLECT_RESULT_FAILED};
        failed.messageId = result.failure.id;
        failed.messageArgs = result.failure.args;
        sweep.post(failed);
    } else if (cancelled || (result.end && result.end->end == CollectEnd::Cancelled)) {
        sweep.post(MONITOR_COLLECT_DONE{COLLECT_RESULT_CANCELLED});
    } else if (result.end && result.end->end == CollectEnd::IcmpUnavailable) {
        sweep.post(MONITOR_COLLECT_DONE{COLLECT_RESULT_ICMP_FAILED});
    }
    return added;
}

}  // namespace

CollectSweep RelayCollectSweep(const RelayDestination& relay, const RelayTimes& times) {
    return [relay, times](const CollectSweepContext& sweep) {
        return SweepOnRelay(sweep, relay, times);
    };
}

}  // namespace engine
