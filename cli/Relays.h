// The relays of the settings file as nudgerctl uses them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/Commands.h"
#include "cli/Console.h"
#include "engine/Relay.h"
#include "engine/RelaySsh.h"
#include "engine/SettingsStore.h"

namespace cli {

// One line on standard error for each [RELAY] line that was ignored.
void ReportRelayProblems(Console& console, const engine::RelayTable& relays);

// The destination given on the command line; none (and a line saying why) when ssh would not
// take it as one.
std::optional<engine::RelayDestination> GivenRelay(Console& console, const std::string& text);

// The limits every relay run of nudgerctl keeps.
engine::RelayTimes CliRelayTimes();

// The relay a sweep of the range runs on: --via, or the relay of [RELAY] whose subnet holds
// both ends of the range; none for a local sweep (or a --via that is not a destination, which
// is said).
std::optional<engine::RelayDestination> SweepRelay(Console& console, const CollectArgs& args,
                                                   const engine::RelayTable& relays,
                                                   std::uint32_t start, std::uint32_t end);

// collect on the relay: nudgerctl collect ... --format json there, read as it comes, its
// hosts listed and added here as a local sweep lists and adds them.
int RunRelayedCollect(Console& console, const CollectArgs& args, engine::SettingsStore& store,
                      const engine::RelayDestination& relay, std::uint32_t start, std::uint32_t end,
                      std::uint32_t netmask);

}  // namespace cli
