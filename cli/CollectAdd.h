// What collect --add does around a sweep, local or on a relay: the same refusals, rules
// and messages.
#pragma once

#include "cli/Console.h"
#include "core/HostArray.h"
#include "engine/SettingsStore.h"

namespace cli {

// False (and the line saying why) while a window that writes the same file runs.
bool MayAddToSettings(Console& console, const engine::SettingsStore& store);

// Appends the hosts the sweep added to the array after its first listed ones, as collect
// --add does, and gives the exit status from the sweep's own.
int AddCollectedHosts(Console& console, engine::SettingsStore& store, const HostArray& hosts,
                      int listed, int status);

}  // namespace cli
