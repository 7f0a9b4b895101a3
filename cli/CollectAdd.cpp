/*
 * Does the work collect needs around a sweep: `PrepareSweepHosts` before it, and `FinishSweep` or
 * `FinishFailedSweep` after it. The `SweepHosts` filled in by preparation is handed to the finish
 * step, and its `listed` count separates the file's hosts from those the sweep appended. With
 * --add the file's hosts and MAX_HOST_NUM seed the sweep, and the new hosts are appended through
 * `SettingsStore::Append`. Without --add the array starts empty, the limit is effectively
 * unbounded, and nothing is written.
 */
#include "cli/CollectAdd.h"

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "core/base/Address.h"
#include "engine/RunningWindow.h"
#include "engine/Texts.h"

namespace cli {
namespace {

// False (and the line saying why) while a window that writes the same file runs.
bool MayAddToSettings(Console& console, const engine::SettingsStore& store) {
    if (const std::optional<pid_t> window = engine::FindWindowUsing(store.Path())) {
        console.Error("the settings file " + store.Path() +
                      " is in use by a running window (process " + std::to_string(*window) +
                      "), which writes all of it when it closes; close it and try again");
        return false;
    }
    return true;
}

// The end lines, and the exit status before --add.
int ReportSweepEnd(Console& console, bool json, const SweepEnding& ending) {
    // The JSON end object comes first for every kind of end, before any error line.
    if (json)
        console.Data(engine::CollectEndJson(ending.end, ending.found));
    if (ending.end == engine::CollectEnd::IcmpUnavailable) {
        console.Error(engine::English(engine::IDS_ICMP_UNAVAILABLE));
        return kExitFailed;
    }
    if (ending.end == engine::CollectEnd::Cancelled) {
        console.Error(engine::English(engine::IDS_COLLECT_CANCELED));
        return kExitFailed;
    }
    if (ending.end == engine::CollectEnd::Limit) {
        console.Error(std::string(engine::English(engine::IDS_MAX_HOSTS_EXCEEDED)) +
                      " The sweep stopped at " +
                      (ending.probedAny ? NET_FormatIPv4(ending.lastProbed) : "its start") + ".");
        return kExitFailed;
    }
    // A finished sweep that found nothing still fails, so found 0 gives `kExitFailed`.
    return ending.found > 0 ? kExitOk : kExitFailed;
}

// Appends the hosts the sweep added to the array after its first listed ones, and gives the
// exit status from the sweep's own.
int AddCollectedHosts(Console& console, engine::SettingsStore& store, const HostArray& hosts,
                      int listed, int status) {
    // The first `listed` entries are the file's own hosts; the rest are the sweep's. For example,
    // 10 listed and 13 in the array gives 3 collected.
    const std::vector<tHostInfo> all = hosts.Snapshot();
    const std::vector<tHostInfo> collected(all.begin() + listed, all.end());
    // The "added 0" line is still printed, and the sweep's status is kept.
    if (collected.empty()) {
        console.Out("added 0 hosts to " + store.Path());
        return status;
    }
    // The file is read again and the rules applied to it as it is now: a window that
    // closed during the sweep may have changed it.
    const engine::SettingsStore::AppendResult result =
        store.Append(collected, engine::SettingsStore::AppendRule::Collect);
    // When the append fails, only the error line is printed.
    if (!result.Succeeded()) {
        console.Error(engine::EnglishMessage(result.message));
        return kExitFailed;
    }
    if (result.notice)
        console.Error(engine::EnglishMessage(result.notice));
    // Duplicates and hosts over the limit are reported one by one, but only hosts over the limit
    // turn the status into a failure.
    for (const tHostInfo& host : result.duplicates)
        console.Error(std::string(host.szIpAddr) + " is listed already; not added");
    for (const tHostInfo& host : result.overLimit)
        console.Error(std::string(host.szIpAddr) + ": " +
                      engine::English(engine::IDS_MAX_HOSTS_EXCEEDED));
    if (!result.overLimit.empty())
        status = kExitFailed;
    console.Out("added " + std::to_string(result.added.size()) + " hosts to " + store.Path());
    return status;
}

}  // namespace

bool PrepareSweepHosts(Console& console, const CollectArgs& args,
                       const engine::SettingsStore& store, SweepHosts& sweep) {
    // Refused before the sweep rather than after it.
    if (args.add && !MayAddToSettings(console, store))
        return false;
    // Without --add the limit is the largest int32, so the sweep does not stop at the host limit.
    sweep.maxHostNum = std::numeric_limits<std::int32_t>::max();
    if (args.add) {
        sweep.hosts.Assign(store.Hosts());
        sweep.maxHostNum = store.GetOptions().MAX_HOST_NUM;
    }
    // Zero without --add; with it, the number of hosts in the file.
    sweep.listed = sweep.hosts.Count();
    return true;
}

int FinishSweep(Console& console, const CollectArgs& args, engine::SettingsStore& store,
                const SweepHosts& sweep, const SweepEnding& ending) {
    const int status = ReportSweepEnd(console, args.format == "json", ending);
    // Only an ICMP failure skips the add. Cancelled and Limit ends still add what was found,
    // keeping their failed status.
    if (ending.end == engine::CollectEnd::IcmpUnavailable || !args.add)
        return status;
    return AddCollectedHosts(console, store, sweep.hosts, sweep.listed, status);
}

int FinishFailedSweep(Console& console, const CollectArgs& args, engine::SettingsStore& store,
                      const SweepHosts& sweep, const std::string& failure, bool began) {
    console.Error(failure);
    // A sweep that never began prints only the failure line and adds nothing.
    if (!began)
        return kExitFailed;
    // The hosts appended so far; for example, 10 listed and 12 in the array gives 2.
    const int found = sweep.hosts.Count() - sweep.listed;
    console.Error("the sweep ended early; " + std::to_string(found) +
                  (found == 1 ? " host was" : " hosts were") + " found until then");
    if (!args.add)
        return kExitFailed;
    // The hosts found are added, but the status stays failed either way.
    return AddCollectedHosts(console, store, sweep.hosts, sweep.listed, kExitFailed);
}

}  // namespace cli
