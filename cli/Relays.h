// The relays of the settings file as nudgerctl uses them.
#pragma once

#include <optional>
#include <string>

#include "cli/Console.h"
#include "engine/Relay.h"
#include "engine/RelaySsh.h"

namespace cli {

// One line on standard error for each [RELAY] line that was ignored.
void ReportRelayProblems(Console& console, const engine::RelayTable& relays);

// The destination given on the command line; none (and a line saying why) when ssh would not
// take it as one.
std::optional<engine::RelayDestination> GivenRelay(Console& console, const std::string& text);

// The limits every relay run of nudgerctl keeps.
engine::RelayTimes CliRelayTimes();

}  // namespace cli
