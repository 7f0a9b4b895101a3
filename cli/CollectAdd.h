// What collect does around a sweep, local or on a relay: the same refusals, host list,
// end lines, rules and messages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/Commands.h"
#include "cli/Console.h"
#include "core/HostArray.h"
#include "engine/CollectJson.h"
#include "engine/SettingsStore.h"

namespace cli {

// The hosts a sweep runs over. With --add the listed ones, so that it skips and stops as the
// window's does (MAX_HOST_NUM), and refused (none, with the line saying why) while a window
// that writes the same file runs: the window would undo the change. Without --add none, so
// that every answering address is looked up and shown.
struct SweepHosts {
    HostArray hosts;
    int listed = 0;      // how many hosts of the file the sweep starts with
    int maxHostNum = 0;  // the limit the sweep appends to
};
// Fills `sweep` and gives true, or says why not and gives false.
bool PrepareSweepHosts(Console& console, const CollectArgs& args,
                       const engine::SettingsStore& store, SweepHosts& sweep);

// How a sweep ended, local or on a relay.
struct SweepEnding {
    engine::CollectEnd end = engine::CollectEnd::Done;
    int found = 0;
    bool probedAny = false;        // an address was probed
    std::uint32_t lastProbed = 0;  // the last one, when one was
};

// The end of a sweep as collect prints it (the end object with --format json, then the line
// for an ICMP failure, a stop or the host limit); then, with --add, the hosts the sweep
// appended go into the settings file. Gives the exit status.
int FinishSweep(Console& console, const CollectArgs& args, engine::SettingsStore& store,
                const SweepHosts& sweep, const SweepEnding& ending);

// The end of a sweep that failed: the failure line. When it failed part way (a relay that
// broke off after it began), also a line saying the sweep ended early, and with --add the
// hosts found until then go into the settings file, as a stopped sweep's do. Exit status 1.
int FinishFailedSweep(Console& console, const CollectArgs& args, engine::SettingsStore& store,
                      const SweepHosts& sweep, const std::string& failure, bool began);

}  // namespace cli
