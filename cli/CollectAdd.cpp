#include "cli/CollectAdd.h"

#include <optional>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "core/base/Address.h"
#include "engine/RunningWindow.h"
#include "engine/Texts.h"

namespace cli {

bool MayAddToSettings(Console& console, const engine::SettingsStore& store) {
    if (const std::optional<pid_t> window = engine::FindWindowUsing(store.Path())) {
        console.Error("the settings file " + store.Path() +
                      " is in use by a running window (process " + std::to_string(*window) +
                      "), which writes all of it when it closes; close it and try again");
        return false;
    }
    return true;
}

int ReportSweepEnd(Console& console, bool json, const SweepEnding& ending) {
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
                      "; the sweep stopped at " +
                      (ending.probedAny ? NET_FormatIPv4(ending.lastProbed) : "its start"));
        return kExitFailed;
    }
    return ending.found > 0 ? kExitOk : kExitFailed;
}

int AddCollectedHosts(Console& console, engine::SettingsStore& store, const HostArray& hosts,
                      int listed, int status) {
    const std::vector<tHostInfo> all = hosts.Snapshot();
    const std::vector<tHostInfo> collected(all.begin() + listed, all.end());
    if (collected.empty()) {
        console.Out("added 0 hosts to " + store.Path());
        return status;
    }
    // The file is read again and the rules applied to it as it is now: a window that
    // closed during the sweep may have changed it.
    const engine::SettingsStore::AppendResult result =
        store.Append(collected, engine::SettingsStore::AppendRule::Collect);
    if (!result.saved) {
        console.Error(result.error);
        return kExitFailed;
    }
    if (!result.notice.empty())
        console.Error(result.notice);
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

}  // namespace cli
