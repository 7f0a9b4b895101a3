// collect through a relay: the sweep runs on the relay's subnet, where ARP and reverse
// names answer; its hosts come back as JSON lines and go through the local rules.
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "cli/CollectAdd.h"
#include "cli/CollectJson.h"
#include "cli/CollectListing.h"
#include "cli/Interrupt.h"
#include "cli/Relays.h"
#include "core/HostArray.h"
#include "core/base/Address.h"
#include "engine/Texts.h"
#include "monitor/CollectedHost.h"

namespace cli {
namespace {

// A host line of the relay, taken only when every text is what a sweep of this range
// produces: an address inside it, the sweep's netmask, a MAC or nothing.
std::optional<tHostInfo> RelayedHost(const JsonFields& fields, std::uint32_t start,
                                     std::uint32_t end, const std::string& netmaskText) {
    const std::string address = fields.Text("address");
    const std::uint32_t parsed = NET_ParseIPv4(address);
    if (parsed < start || parsed > end || NET_FormatIPv4(parsed) != address)
        return std::nullopt;
    MacBytes mac{};
    std::string macText = fields.Text("mac");
    if (!macText.empty()) {
        if (NET_ParseMacText(macText, mac) != 0)
            return std::nullopt;
        macText = NET_FormatMac(mac);
    }
    tHostInfo host = MakeHostInfo(fields.Text("name"), "", address, netmaskText, macText);
    host.bActive = 1;
    return host;
}

}  // namespace

std::optional<engine::RelayDestination> SweepRelay(Console& console, const CollectArgs& args,
                                                   const engine::RelayTable& relays,
                                                   std::uint32_t start, std::uint32_t end) {
    if (!args.via.empty())
        return GivenRelay(console, args.via);
    const engine::RelayRoute* first = relays.For(start);
    if (first == nullptr || relays.For(end) != first)
        return std::nullopt;
    return first->destination;
}

int RunRelayedCollect(Console& console, const CollectArgs& args, engine::SettingsStore& store,
                      const engine::RelayDestination& relay, std::uint32_t start, std::uint32_t end,
                      std::uint32_t netmask) {
    ReportRelayProblems(console, store.Relays());
    const Options& options = store.GetOptions();
    if (args.add && !MayAddToSettings(console, store))
        return kExitFailed;
    HostArray hosts;
    int maxHostNum = std::numeric_limits<int32_t>::max();
    if (args.add) {
        hosts.Assign(store.Hosts());
        maxHostNum = options.MAX_HOST_NUM;
    }
    const int listed = hosts.Count();
    const std::string netmaskText = NET_FormatIPv4(netmask);
    const int timeout = args.timeoutMs.value_or(options.COLLECT_HOST_ICMP_TIME_OUT);
    std::vector<std::string> words{
        "nudgerctl", "collect",   NET_FormatIPv4(start),   NET_FormatIPv4(end), "--netmask",
        netmaskText, "--timeout", std::to_string(timeout), "--format",          "json"};
    // Only when asked for: the relay's own PARALLEL_PROBES holds otherwise.
    if (args.parallel)
        words.insert(words.end(), {"--parallel", std::to_string(*args.parallel)});
    const bool json = args.format == "json";

    std::string endResult, garbage;
    int found = 0;
    bool limited = false;
    std::uint32_t lastProbed = start;
    bool probedAny = false;
    const auto onLine = [&](std::string_view line) {
        const std::optional<JsonFields> fields = ParseFlatJson(line);
        const std::string type = fields ? fields->Text("type") : std::string();
        if (type == "progress") {
            const std::uint32_t address = NET_ParseIPv4(fields->Text("address"));
            if (address < start || address > end)
                return garbage = std::string(line), false;
            lastProbed = address;
            probedAny = true;
            found = static_cast<int>(fields->Number("found").value_or(found));
            if (json)
                console.Data(CollectProgressJson(address, address - start,
                                                 std::uint64_t{end} - start + 1, found));
            else
                console.Status("sweeping " + fields->Text("address") + " on " + relay.Text() +
                               "  found " + std::to_string(found));
            return true;
        }
        if (type == "host") {
            const std::optional<tHostInfo> host = RelayedHost(*fields, start, end, netmaskText);
            if (!host)
                return garbage = std::string(line), false;
            if (IsAddressListed(hosts, host->szIpAddr)) {
                console.Data(CollectEntryLine({std::nullopt, host->szIpAddr}, json));
                return true;
            }
            if (hosts.AppendUnique(*host, maxHostNum) == HostArray::AppendResult::Full) {
                limited = true;  // the local list is full: the sweep stops, as here
                return false;
            }
            console.Data(CollectEntryLine({*host, {}}, json));
            return true;
        }
        if (type == "listed")
            return true;  // the relay's own list; this one decides
        if (type == "end") {
            endResult = fields->Text("result");
            found = static_cast<int>(fields->Number("found").value_or(found));
            return true;
        }
        garbage = std::string(line);
        return false;
    };
    InterruptGuard interrupt;
    engine::RelayTimes times = CliRelayTimes();
    times.deadline = std::chrono::hours(24);  // a sweep's length is its range's
    const CapturedRun run = engine::RunOnRelay(
        relay, times, words, onLine, [] { return InterruptGuard::Requested(); },
        std::chrono::seconds(times.connectTimeoutSeconds + 30) +
            std::chrono::milliseconds(timeout));
    console.ClearStatus();

    if (!garbage.empty()) {
        console.Error(engine::EnglishMessage(engine::RelayFailure(
            relay, "unexpected answer from the relay: " + garbage.substr(0, 200))));
        return kExitFailed;
    }
    const bool cancelled = run.stopped && !limited;
    if (!limited && !cancelled && endResult.empty()) {
        engine::RelayTimes said = times;
        said.deadline = std::chrono::seconds(times.connectTimeoutSeconds + 30);
        console.Error(engine::EnglishMessage(
            engine::RelayFailure(relay, run.exitCode == 0 ? "no answer from nudgerctl on the relay"
                                                          : engine::RelayFailureLine(run, said))));
        return kExitFailed;
    }
    if (json)
        console.Data(CollectEndJson(cancelled || endResult == "cancelled" ? "cancelled"
                                    : limited                             ? "limit"
                                                                          : endResult,
                                    found));
    int status = found > 0 ? kExitOk : kExitFailed;
    if (endResult == "icmp-unavailable") {
        console.Error(engine::English(engine::IDS_ICMP_UNAVAILABLE));
        return kExitFailed;
    }
    if (cancelled || endResult == "cancelled") {
        console.Error(engine::English(engine::IDS_COLLECT_CANCELED));
        status = kExitFailed;
    } else if (limited || endResult == "limit") {
        console.Error(std::string(engine::English(engine::IDS_MAX_HOSTS_EXCEEDED)) +
                      "; the sweep stopped at " +
                      (probedAny ? NET_FormatIPv4(lastProbed) : "its start"));
        status = kExitFailed;
    }
    if (args.add)
        return AddCollectedHosts(console, store, hosts, listed, status);
    return status;
}

}  // namespace cli
