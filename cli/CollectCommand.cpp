// collect: the sweep of an address range, as the window's host collection runs it.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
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
#include "cli/SweepWay.h"
#include "core/HostArray.h"
#include "core/base/Address.h"
#include "engine/CollectJson.h"
#include "engine/SettingsStore.h"
#include "engine/Texts.h"
#include "monitor/CollectWorker.h"
#include "monitor/MonitorEvents.h"
#include "net/ArpSweep.h"
#include "net/LocalLinks.h"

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

// Well inside the silence a relay's client allows (30 s and more).
constexpr std::chrono::seconds kBusyInterval{5};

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

struct SweepRange {
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    std::uint32_t netmask = 0;
};

// The range of the command line; none (and the line saying why) when it is not one.
std::optional<SweepRange> ParseRange(Console& console, const CollectArgs& args) {
    SweepRange range;
    if (!ParseAddress(args.start, range.start) || !ParseAddress(args.end, range.end)) {
        console.Error("collect: START and END must be IPv4 addresses");
        return std::nullopt;
    }
    if (range.start > range.end)
        std::swap(range.start, range.end);  // as the collection dialog takes a reversed range
    if (args.netmask.empty()) {
        range.netmask = NET_ClassNetmask(range.start);
    } else if (!ParseAddress(args.netmask, range.netmask)) {
        console.Error("collect: --netmask must be a netmask in dotted form");
        return std::nullopt;
    }
    return range;
}

// The command's view of a local sweep, built from the worker's reports: the hosts listed as
// they are appended, the progress line, and how the sweep ended.
class LocalSweepWatch {
  public:
    // wayNotes: said once, when the first address goes out.
    LocalSweepWatch(Console& console, bool json, const SweepRange& range, const SweepHosts& sweep,
                    std::vector<std::string> wayNotes)
        : console_(console),
          wayNotes_(std::move(wayNotes)),
          json_(json),
          range_(range),
          hosts_(sweep.hosts),
          listing_(sweep.listed),
          current_(range.start),
          lastProbed_(range.start) {}

    // Handles one report; true once the sweep is over.
    bool Handle(const MonitorReport& event) {
        if (const auto* address = std::get_if<MONITOR_COLLECT_ADDRESS>(&event)) {
            ShowNewHosts(false);
            for (const std::string& note : wayNotes_)
                console_.Note(note);
            wayNotes_.clear();
            current_ = address->address;
            lastProbed_ = current_;
            probedAny_ = true;
            if (json_)
                Data(engine::CollectProgressJson(current_, current_ - range_.start, Total(),
                                                 found_));
        } else if (const auto* answered = std::get_if<MONITOR_COLLECT_FOUND>(&event)) {
            found_ = answered->found;
            listing_.Answered(answered->address);
        } else if (const auto* done = std::get_if<MONITOR_COLLECT_DONE>(&event)) {
            if (done->result == COLLECT_RESULT_CANCELLED) {
                cancelled_ = true;
            } else if (done->result == COLLECT_RESULT_ICMP_FAILED) {
                icmpFailed_ = true;
            } else {
                ShowNewHosts(true);
                return true;
            }
        }
        return false;
    }

    // Between reports: the hosts whose look-ups have ended since, and with --format json a
    // line that says the sweep still works when nothing was written for a while, so that a
    // client reading it through a relay can tell slow look-ups from a relay that hangs.
    void ShowProgress() {
        ShowNewHosts(false);
        if (json_ && std::chrono::steady_clock::now() - lastData_ >= kBusyInterval)
            Data(engine::CollectBusyJson(found_));
        DrawProgress();
    }

    // The progress line, at most every 50 ms.
    void DrawProgress() {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastDraw_ > std::chrono::milliseconds(50)) {
            console_.Status(ProgressBar(current_ - range_.start, Total(), current_, found_));
            lastDraw_ = now;
        }
    }

    SweepEnding Ending() const {
        // Only the host limit ends a sweep early without a word from the worker.
        const bool limited = !cancelled_ && (!probedAny_ || lastProbed_ != range_.end);
        SweepEnding ending;
        ending.end = icmpFailed_  ? engine::CollectEnd::IcmpUnavailable
                     : cancelled_ ? engine::CollectEnd::Cancelled
                     : limited    ? engine::CollectEnd::Limit
                                  : engine::CollectEnd::Done;
        ending.found = found_;
        ending.probedAny = probedAny_;
        ending.lastProbed = lastProbed_;
        return ending;
    }

  private:
    std::uint64_t Total() const { return std::uint64_t{range_.end} - range_.start + 1; }

    void ShowNewHosts(bool sweepOver) {
        for (const CollectEntry& entry : listing_.TakeEntries(hosts_.Snapshot(), sweepOver))
            Data(CollectEntryLine(entry, json_));
    }

    void Data(const std::string& text) {
        console_.Data(text);
        lastData_ = std::chrono::steady_clock::now();
    }

    Console& console_;
    std::vector<std::string> wayNotes_;
    const bool json_;
    const SweepRange range_;
    const HostArray& hosts_;
    CollectListing listing_;
    std::uint32_t current_;
    std::uint32_t lastProbed_;
    bool probedAny_ = false;
    int found_ = 0;
    bool cancelled_ = false;
    bool icmpFailed_ = false;
    std::chrono::steady_clock::time_point lastDraw_{};
    std::chrono::steady_clock::time_point lastData_ = std::chrono::steady_clock::now();
};

// The sweep on this machine, by the collect worker the window runs.
int RunLocalCollect(Console& console, const CollectArgs& args, engine::SettingsStore& store,
                    const SweepRange& range) {
    // The sweep probes over one ICMP channel, and asks by ARP on the range's links.
    const std::vector<LocalLink> links =
        NET_LinksOfRange(NET_ReadLocalLinks(), range.start, range.end);
    if (!DropPrivilegeAfterOpeningProbes(console, store.GetOptions(), 1, ArpInterfaces(links)))
        return kExitFailed;
    const Options& options = store.GetOptions();

    SweepHosts sweep;
    if (!PrepareSweepHosts(console, args, store, sweep))
        return kExitFailed;

    CollectRequest request = CollectRequestOf(options, range.start, range.end, range.netmask);
    request.timeout = args.timeoutMs.value_or(request.timeout);
    request.parallel = args.parallel.value_or(request.parallel);
    request.maxHostNum = sweep.maxHostNum;

    // Before the worker starts: it takes the ARP sockets kept for it.
    LocalSweepWatch watch(
        console, args.format == "json", range, sweep,
        SweepWayNotes(links, ArpRequestsPerSecond(options.ARP_REQUESTS_PER_SECOND)));
    EventQueue queue;
    InterruptGuard interrupt;
    CollectWorker worker(sweep.hosts,
                         [&queue](const MonitorReport& report) { queue.Post(report); });
    worker.Start(request);
    bool finished = false, stopAsked = false;
    while (!finished) {
        if (InterruptGuard::Requested() && !stopAsked) {
            worker.Stop();
            stopAsked = true;
        }
        for (const MonitorReport& event : queue.Take(std::chrono::milliseconds(100)))
            finished = watch.Handle(event) || finished;
        if (!finished)
            watch.ShowProgress();
    }
    worker.Join();
    console.ClearStatus();
    return FinishSweep(console, args, store, sweep, watch.Ending());
}

}  // namespace

int RunCollect(Context& context, const CollectArgs& args) {
    Console& console = context.console;
    const std::optional<SweepRange> range = ParseRange(console, args);
    if (!range)
        return kExitUsage;
    engine::SettingsStore store(SettingsPathOf(context));
    if (!LoadSettingsOrNone(context, store))
        return kExitFailed;
    // A range of a relayed subnet is swept there: ARP and names are local to a subnet.
    if (const std::optional<engine::RelayDestination> relay =
            SweepRelay(console, args, store.Relays(), range->start, range->end)) {
        return DropPrivilege(console) ? RunRelayedCollect(console, args, store, *relay,
                                                          range->start, range->end, range->netmask)
                                      : kExitFailed;
    }
    if (!args.via.empty())
        return kExitUsage;  // SweepRelay said why
    return RunLocalCollect(console, args, store, *range);
}

}  // namespace cli
