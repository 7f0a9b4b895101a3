// What collect --add does around a sweep, local or on a relay: the same refusals, rules
// and messages.
#pragma once

#include <cstdint>

#include "cli/Console.h"
#include "core/HostArray.h"
#include "engine/CollectJson.h"
#include "engine/SettingsStore.h"

namespace cli {

// False (and the line saying why) while a window that writes the same file runs.
bool MayAddToSettings(Console& console, const engine::SettingsStore& store);

// How a sweep ended, local or on a relay.
struct SweepEnding {
    engine::CollectEnd end = engine::CollectEnd::Done;
    int found = 0;
    bool probedAny = false;        // an address was probed
    std::uint32_t lastProbed = 0;  // the last one, when one was
};

// The end of a sweep as collect prints it (the end object with --format json, then the
// line for an ICMP failure, a stop or the host limit), and its exit status before --add.
int ReportSweepEnd(Console& console, bool json, const SweepEnding& ending);

// Appends the hosts the sweep added to the array after its first listed ones, as collect
// --add does, and gives the exit status from the sweep's own.
int AddCollectedHosts(Console& console, engine::SettingsStore& store, const HostArray& hosts,
                      int listed, int status);

}  // namespace cli
