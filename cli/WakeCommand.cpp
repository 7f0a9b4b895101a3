// wake: the magic packet for hosts of the list or one given by its addresses, with the
// checks of the window's wake-up, and optionally a wait until they answer.
#include <chrono>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/HostSelection.h"
#include "cli/HostWaiter.h"
#include "cli/Privilege.h"
#include "cli/Relays.h"
#include "cli/SettingsPath.h"
#include "core/base/Address.h"
#include "engine/SettingsStore.h"
#include "engine/Wake.h"
#include "monitor/ProbeMethod.h"

namespace cli {
namespace {

// CHECK_NETWORK_SEGMENT: a host outside the local segment is woken only when the user
// says so, with --yes or, on a terminal, by answering the window's question.
bool AllowedOnOtherNetwork(Console& console, const tHostInfo& host, bool yes) {
    if (yes)
        return true;
    const std::string question =
        engine::OtherNetworkQuestion(host, engine::English(engine::IDS_OTHER_NETWORK));
    if (console.CanAsk())
        return console.Ask(question);
    console.Error(question + " Not sent; --yes sends it.");
    return false;
}

}  // namespace

int RunWake(Context& context, const WakeArgs& args) {
    Console& console = context.console;
    engine::SettingsStore store(SettingsPathOf(context));
    if (!LoadSettingsToRead(context, store))
        return kExitFailed;
    const Options& options = store.GetOptions();

    std::vector<tHostInfo> targets;
    if (!args.hosts.empty()) {
        const HostSelection selection = SelectHosts(store.Hosts(), args.hosts);
        for (const std::string& name : selection.unmatched)
            console.Error("no host matches '" + name + "'");
        if (!selection.unmatched.empty())
            return kExitFailed;
        for (const int index : selection.indices)
            targets.push_back(store.Hosts()[static_cast<std::size_t>(index)]);
    }
    if (!args.ip.empty())
        targets.push_back(MakeHostInfo("", "", args.ip, args.netmask, args.mac));
    if (!args.password.empty())
        for (tHostInfo& target : targets)
            CopyField(target.szSecureOn, args.password);
    // The wait probes all woken hosts at once: over one channel, or one by one (PARALLEL_PROBES
    // 1) each over a channel of its own.
    const bool oneByOne = ParallelProbeCount(options.PARALLEL_PROBES) == 1;
    const int channels = args.waitSeconds ? (oneByOne ? static_cast<int>(targets.size()) : 1) : 0;
    if (!DropPrivilegeAfterOpeningProbes(console, options, channels))
        return kExitFailed;

    // Every check and question comes before the first packet: a wake either reaches every
    // host it names or, when one of them is refused, none.
    engine::WakeRules rules;
    rules.portNo = options.PORT_NO;
    rules.checkNetworkSegment = options.CHECK_NETWORK_SEGMENT != 0;
    rules.walk = engine::WakeWalk::AllCheckedFirst;
    rules.refuseUnparsableMacFirst = true;
    rules.relays = store.Relays();
    rules.relayTimes = CliRelayTimes();
    ReportRelayProblems(console, store.Relays());
    const engine::WakeReport report = engine::WakeHosts(targets, rules, [&](const tHostInfo& host) {
        return AllowedOnOtherNetwork(console, host, args.yes);
    });

    int status = kExitOk;
    std::vector<WaitTarget> woken;
    for (const engine::HostWake& wake : report.hosts) {
        const tHostInfo& host = targets[wake.index];
        if (wake.outcome == engine::WakeOutcome::Sent) {
            woken.push_back({host, std::chrono::steady_clock::now()});
            console.Out(HostLabel(host) + ": magic packet sent to " +
                        NET_FormatIPv4(wake.destination) + " port " + std::to_string(wake.port) +
                        (wake.relay.empty() ? "" : " via " + wake.relay));
            continue;
        }
        status = kExitFailed;
        if (wake.message)
            console.Error(HostLabel(host) + ": " + engine::EnglishMessage(wake.message));
    }

    if (args.waitSeconds && !woken.empty()) {
        const auto limit =
            std::chrono::milliseconds(static_cast<long long>(*args.waitSeconds * 1000));
        for (const WaitOutcome& outcome : WaitForHosts(options, woken, limit, console))
            if (!outcome.answered)
                status = kExitFailed;
    }
    return status;
}

}  // namespace cli
