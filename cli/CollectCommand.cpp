// collect: the sweep of an address range, as the window's host collection runs it.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/CollectAdd.h"
#include "cli/CollectListing.h"
#include "cli/Commands.h"
#include "cli/HostSelection.h"
#include "cli/Interrupt.h"
#include "cli/Privilege.h"
#include "cli/Relays.h"
#include "cli/SettingsPath.h"
#include "core/HostArray.h"
#include "core/base/Address.h"
#include "engine/CollectJson.h"
#include "engine/SettingsStore.h"
#include "engine/Texts.h"
#include "monitor/CollectWorker.h"
#include "monitor/MonitorEvents.h"

namespace cli {
namespace {

// The sweep worker posts its reports; they are queued here and handled on the main
// thread, as the window handles them on its own.
class EventQueue {
  public:
    void Post(const MonitorReport& report) {
        std::lock_guard lock(mutex_);
        events_.push_back(report);
        changed_.notify_one();
    }
    std::deque<MonitorReport> Take(std::chrono::milliseconds wait) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, wait, [&] { return !events_.empty(); });
        std::deque<MonitorReport> taken;
        taken.swap(events_);
        return taken;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<MonitorReport> events_;
};

std::string ProgressBar(std::uint64_t done, std::uint64_t total, std::uint32_t address, int found) {
    constexpr int kWidth = 30;
    const double fraction = total ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
    const int filled = static_cast<int>(fraction * kWidth);
    char percent[16];
    std::snprintf(percent, sizeof percent, "%3d%%", static_cast<int>(fraction * 100));
    // Appended piece by piece: GCC 12 misreads a chain of + on temporaries at -O3.
    std::string bar;
    bar.push_back('[');
    bar.append(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(kWidth - filled), '.');
    bar.append("] ").append(percent).append("  ").append(NET_FormatIPv4(address));
    bar.append("  found ").append(std::to_string(found));
    return bar;
}

// An address argument: what NET_ParseIPv4 reads, where all ones must be meant.
bool ParseAddress(const std::string& text, std::uint32_t& address) {
    address = NET_ParseIPv4(text);
    return address != kAddressNone || text == "255.255.255.255";
}

}  // namespace

int RunCollect(Context& context, const CollectArgs& args) {
    Console& console = context.console;
    std::uint32_t start = 0, end = 0, netmask = 0;
    if (!ParseAddress(args.start, start) || !ParseAddress(args.end, end)) {
        console.Error("collect: START and END must be IPv4 addresses");
        return kExitUsage;
    }
    if (start > end)
        std::swap(start, end);  // as the collection dialog takes a reversed range
    if (args.netmask.empty())
        netmask = NET_ClassNetmask(start);
    else if (!ParseAddress(args.netmask, netmask)) {
        console.Error("collect: --netmask must be a netmask in dotted form");
        return kExitUsage;
    }

    engine::SettingsStore store(ChooseSettingsPath(context.settingsOption));
    if (!store.Load()) {
        console.Error("cannot read the settings file " + store.Path());
        return kExitFailed;
    }
    // A range of a relayed subnet is swept there: ARP and names are local to a subnet.
    if (const std::optional<engine::RelayDestination> relay =
            SweepRelay(console, args, store.Relays(), start, end)) {
        return DropPrivilege(console)
                   ? RunRelayedCollect(console, args, store, *relay, start, end, netmask)
                   : kExitFailed;
    }
    if (!args.via.empty())
        return kExitUsage;  // SweepRelay said why
    // The sweep probes over one ICMP channel.
    if (!DropPrivilegeAfterOpeningProbes(console, store.GetOptions(), 1))
        return kExitFailed;
    const Options& options = store.GetOptions();
    // Refused before the sweep rather than after it: the window would undo the change.
    if (args.add && !MayAddToSettings(console, store))
        return kExitFailed;

    // With --add the sweep runs over the listed hosts, so that it skips and stops as the
    // window's does; without it, every answering address is looked up and shown.
    HostArray hosts;
    int maxHostNum = std::numeric_limits<int32_t>::max();
    if (args.add) {
        hosts.Assign(store.Hosts());
        maxHostNum = options.MAX_HOST_NUM;
    }
    const int listed = hosts.Count();

    CollectRequest request;
    request.start = start;
    request.end = end;
    request.netmask = netmask;
    request.timeout = args.timeoutMs.value_or(options.COLLECT_HOST_ICMP_TIME_OUT);
    request.noExternalCommand = options.NO_EXTERNAL_COMMAND;
    request.maxHostNum = maxHostNum;
    request.parallel = args.parallel.value_or(options.PARALLEL_PROBES);

    EventQueue queue;
    InterruptGuard interrupt;
    CollectWorker worker(hosts, [&queue](const MonitorReport& report) { queue.Post(report); });
    worker.Start(request);

    const std::uint64_t total = static_cast<std::uint64_t>(end) - start + 1;
    std::uint32_t current = start;
    std::uint32_t lastProbed = start;
    bool probedAny = false;
    int found = 0;
    CollectListing listing(listed);
    bool cancelled = false, icmpFailed = false, finished = false, stopAsked = false;
    auto lastDraw = std::chrono::steady_clock::time_point{};
    const bool json = args.format == "json";
    const auto showNewHosts = [&] {
        for (const CollectEntry& entry : listing.TakeEntries(hosts.Snapshot()))
            console.Data(CollectEntryLine(entry, json));
    };

    while (!finished) {
        if (InterruptGuard::Requested() && !stopAsked) {
            worker.Stop();
            stopAsked = true;
        }
        for (const MonitorReport& event : queue.Take(std::chrono::milliseconds(100))) {
            if (const auto* address = std::get_if<MONITOR_COLLECT_ADDRESS>(&event)) {
                showNewHosts();
                current = address->address;
                lastProbed = current;
                probedAny = true;
                if (json)
                    console.Data(
                        engine::CollectProgressJson(current, current - start, total, found));
            } else if (const auto* answered = std::get_if<MONITOR_COLLECT_FOUND>(&event)) {
                found = answered->found;
                listing.Answered(answered->address);
            } else if (const auto* done = std::get_if<MONITOR_COLLECT_DONE>(&event)) {
                if (done->result == COLLECT_RESULT_CANCELLED) {
                    cancelled = true;
                } else if (done->result == COLLECT_RESULT_ICMP_FAILED) {
                    icmpFailed = true;
                } else {
                    showNewHosts();
                    finished = true;
                }
            }
        }
        const auto now = std::chrono::steady_clock::now();
        if (!finished && now - lastDraw > std::chrono::milliseconds(50)) {
            console.Status(ProgressBar(current - start, total, current, found));
            lastDraw = now;
        }
    }
    worker.Join();
    console.ClearStatus();

    // Only the host limit ends a sweep early without a word from the worker.
    const bool limited = !cancelled && (!probedAny || lastProbed != end);
    SweepEnding ending;
    ending.end = icmpFailed  ? engine::CollectEnd::IcmpUnavailable
                 : cancelled ? engine::CollectEnd::Cancelled
                 : limited   ? engine::CollectEnd::Limit
                             : engine::CollectEnd::Done;
    ending.found = found;
    ending.probedAny = probedAny;
    ending.lastProbed = lastProbed;
    const int status = ReportSweepEnd(console, json, ending);
    if (icmpFailed)
        return status;

    if (args.add)
        return AddCollectedHosts(console, store, hosts, listed, status);
    return status;
}

}  // namespace cli
