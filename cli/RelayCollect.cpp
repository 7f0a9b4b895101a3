// collect through a relay: the sweep runs on the relay's subnet, where ARP and reverse
// names answer; its hosts come back as JSON lines and go through the local rules.
#include <optional>
#include <string>
#include <variant>

#include "cli/CollectAdd.h"
#include "cli/CollectListing.h"
#include "cli/Interrupt.h"
#include "cli/Relays.h"
#include "core/HostArray.h"
#include "core/base/Address.h"
#include "engine/CollectJson.h"
#include "engine/RelaySweep.h"
#include "engine/Texts.h"
#include "monitor/CollectedHost.h"

namespace cli {

std::optional<engine::RelayDestination> SweepRelay(Console& console, const CollectArgs& args,
                                                   const engine::RelayTable& relays,
                                                   std::uint32_t start, std::uint32_t end) {
    if (!args.via.empty())
        return GivenRelay(console, args.via);
    if (const engine::RelayRoute* route = engine::SweepRoute(relays, start, end))
        return route->destination;
    return std::nullopt;
}

int RunRelayedCollect(Console& console, const CollectArgs& args, engine::SettingsStore& store,
                      const engine::RelayDestination& relay, std::uint32_t start, std::uint32_t end,
                      std::uint32_t netmask) {
    ReportRelayProblems(console, store.Relays());
    const Options& options = store.GetOptions();
    SweepHosts sweep;
    if (!PrepareSweepHosts(console, args, store, sweep))
        return kExitFailed;
    HostArray& hosts = sweep.hosts;
    engine::RelaySweepRequest request;
    request.relay = relay;
    request.times = CliRelayTimes();
    request.start = start;
    request.end = end;
    request.netmask = netmask;
    request.timeoutMs = args.timeoutMs.value_or(options.COLLECT_HOST_ICMP_TIME_OUT);
    // Only when asked for: the relay's own PARALLEL_PROBES holds otherwise.
    request.parallel = args.parallel;
    const bool json = args.format == "json";

    int found = 0;
    bool limited = false;
    std::uint32_t lastProbed = start;
    bool probedAny = false;
    const auto onLine = [&](const engine::RelaySweepLine& line) {
        if (const auto* progress = std::get_if<engine::RelaySweepProgress>(&line)) {
            lastProbed = progress->address;
            probedAny = true;
            found = progress->found;
            const std::string address = NET_FormatIPv4(progress->address);
            if (json)
                console.Data(engine::CollectProgressJson(progress->address,
                                                         progress->address - start,
                                                         std::uint64_t{end} - start + 1, found));
            else
                console.Status("sweeping " + address + " on " + relay.Text() + "  found " +
                               std::to_string(found));
            return true;
        }
        if (const auto* answer = std::get_if<engine::RelaySweepHost>(&line)) {
            const tHostInfo& host = answer->host;
            if (IsAddressListed(hosts, host.szIpAddr)) {
                console.Data(CollectEntryLine({std::nullopt, host.szIpAddr}, json));
                return true;
            }
            if (hosts.AppendUnique(host, sweep.maxHostNum) == HostArray::AppendResult::Full) {
                limited = true;  // the local list is full: the sweep stops, as here
                return false;
            }
            console.Data(CollectEntryLine({host, {}}, json));
            return true;
        }
        if (const auto* ended = std::get_if<engine::RelaySweepEnd>(&line))
            found = ended->found;
        return true;  // a host the relay's own list holds: this one decides
    };
    InterruptGuard interrupt;
    const engine::RelaySweepResult result =
        engine::RunRelaySweep(request, onLine, [] { return InterruptGuard::Requested(); });
    console.ClearStatus();

    // What was found before a failure is kept, as after a stop.
    if (result.failure)
        return FinishFailedSweep(console, args, store, sweep,
                                 engine::EnglishMessage(result.failure), probedAny);
    const engine::CollectEnd ended = result.end ? result.end->end : engine::CollectEnd::Done;
    const bool cancelled = (result.stopped && !limited) || ended == engine::CollectEnd::Cancelled;
    limited = limited || ended == engine::CollectEnd::Limit;
    SweepEnding ending;
    // As for a local sweep, an ICMP failure on the relay goes before a stop.
    ending.end = ended == engine::CollectEnd::IcmpUnavailable ? ended
                 : cancelled                                  ? engine::CollectEnd::Cancelled
                 : limited                                    ? engine::CollectEnd::Limit
                                                              : ended;
    ending.found = found;
    ending.probedAny = probedAny;
    ending.lastProbed = lastProbed;
    return FinishSweep(console, args, store, sweep, ending);
}

}  // namespace cli
