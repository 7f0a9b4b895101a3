/*
 * Turns the lines of a sweep run on a relay into the sweep worker's posts and host array.
 * RelayCollectSweep builds the remote request from the worker's CollectRequest and runs it with
 * one RelaySweepReporter as both line sink and stop test. The counters and cancelled flag the
 * reporter keeps across those calls decide what Finish posts, and Added is the count the sweep
 * returns.
 */
#include "engine/RelaySweepReports.h"

#include <variant>

#include "core/base/Address.h"
#include "monitor/CollectedHost.h"

namespace engine {

bool RelaySweepReporter::StopAsked() {
    // The flag stays set once seen, so Finish still reports the cancel after RunRelaySweep has
    // returned.
    cancelled_ = cancelled_ || !sweep_.running();
    return cancelled_;
}

void RelaySweepReporter::Answered(std::uint32_t address) {
    // Every answer counts, listed or new, so the posted count runs 1, 2, 3 in the order the lines
    // arrive.
    sweep_.post(MONITOR_COLLECT_FOUND{++answered_, address});
}

bool RelaySweepReporter::OnLine(const RelaySweepLine& line) {
    const CollectRequest& request = sweep_.request;
    if (const auto* progress = std::get_if<RelaySweepProgress>(&line)) {
        // Before each address, as the local sweep: the limit, then Stop.
        if (sweep_.hosts.Count() >= request.maxHostNum || StopAsked())
            return false;
        sweep_.post(MONITOR_COLLECT_ADDRESS{progress->address});
        return true;
    }
    if (const auto* found = std::get_if<RelaySweepHost>(&line)) {
        // The answer is posted before the list is checked, so a host already listed is reported as
        // found but not appended.
        Answered(NET_ParseIPv4(found->host.szIpAddr));
        if (IsAddressListed(sweep_.hosts, found->host.szIpAddr))
            return true;
        switch (sweep_.hosts.AppendUnique(found->host, request.maxHostNum)) {
            case HostArray::AppendResult::Added:
                ++added_;
                return true;
            case HostArray::AppendResult::Duplicate:
                return true;
            // This stop sets no cancelled flag and RunRelaySweep then has no end line, so Finish
            // posts nothing: the quiet stop at the limit.
            case HostArray::AppendResult::Full:
                return false;  // the list is full: the sweep stops, as here
        }
        return true;
    }
    if (const auto* listed = std::get_if<RelaySweepListed>(&line))
        Answered(listed->address);
    return true;
}

void RelaySweepReporter::Finish(const RelaySweepResult& result) {
    // A failure is reported before a cancel, and a cancel before an ICMP end; a plain Done posts
    // nothing here.
    if (result.failure) {
        MONITOR_COLLECT_DONE failed{COLLECT_RESULT_FAILED};
        failed.messageId = result.failure.id;
        failed.messageArgs = result.failure.args;
        sweep_.post(failed);
    } else if (cancelled_ || (result.end && result.end->end == CollectEnd::Cancelled)) {
        sweep_.post(MONITOR_COLLECT_DONE{COLLECT_RESULT_CANCELLED});
    } else if (result.end && result.end->end == CollectEnd::IcmpUnavailable) {
        sweep_.post(MONITOR_COLLECT_DONE{COLLECT_RESULT_ICMP_FAILED});
    }
}

CollectSweep RelayCollectSweep(const RelayDestination& relay, const RelayTimes& times) {
    return [relay, times](const CollectSweepContext& sweep) {
        const CollectRequest& request = sweep.request;
        RelaySweepRequest remote;
        remote.relay = relay;
        remote.times = times;
        remote.start = request.start;
        remote.end = request.end;
        remote.netmask = request.netmask;
        // parallel stays unset, so the relay uses its own PARALLEL_PROBES.
        remote.timeoutMs = request.timeout;
        RelaySweepReporter reporter(sweep);
        reporter.Finish(RunRelaySweep(
            remote, [&](const RelaySweepLine& line) { return reporter.OnLine(line); },
            [&] { return reporter.StopAsked(); }));
        return reporter.Added();
    };
}

}  // namespace engine
