// relay check: whether nudgerctl answers on a relay, and how long a round trip takes.
#include <chrono>
#include <vector>

#include "cli/Commands.h"
#include "cli/Relays.h"
#include "cli/SettingsPath.h"
#include "engine/SettingsStore.h"

namespace cli {
namespace {

// Runs "nudgerctl --version" there; true when it answered as nudgerctl does.
bool CheckRelay(Console& console, const engine::RelayDestination& relay) {
    // The same limits go to the run and to RelayFailureLine, so a failure message speaks of the
    // limits the run actually kept.
    const engine::RelayTimes times = CliRelayTimes();
    // The round trip spans the whole RunOnRelay call, not just the remote command.
    const auto start = std::chrono::steady_clock::now();
    const CapturedRun run = engine::RunOnRelay(relay, times, {"nudgerctl", "--version"});
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    // Only the last line counts as the answer, so earlier lines printed during the run are passed
    // over.
    const std::string answer = CMD_LastLine(run.output);
    // A timeout or non-zero exit is a failure of the run itself, and RelayFailureLine gives its
    // reason.
    if (run.timedOut || run.exitCode != 0) {
        console.Error(engine::EnglishMessage(
            engine::RelayFailure(relay, engine::RelayFailureLine(run, times))));
        return false;
    }
    // Exit status 0 is not enough: the answer must also start with "nudgerctl ", as the version
    // line does.
    if (!answer.starts_with("nudgerctl ")) {
        console.Error(engine::EnglishMessage(engine::RelayFailure(
            relay, answer.empty() ? "no answer from nudgerctl on the relay"
                                  : "unexpected answer from the relay: " + answer.substr(0, 200))));
        return false;
    }
    // For example, an elapsed time of 42 gives "..., round trip 42 ms".
    console.Data(relay.Text() + ": " + answer + ", round trip " + std::to_string(elapsed.count()) +
                 " ms\n");
    return true;
}

}  // namespace

void ReportRelayProblems(Console& console, const engine::RelayTable& relays) {
    for (const std::string& problem : relays.Problems())
        console.Error(problem);
}

// Returns none when parsing fails, and the error line has already been written; RunRelayCheck
// turns that into a usage exit.
std::optional<engine::RelayDestination> GivenRelay(Console& console, const std::string& text) {
    std::optional<engine::RelayDestination> relay = engine::ParseRelayDestination(text);
    if (!relay)
        console.Error("'" + text + "' is not a relay destination (user@host or user@host:port)");
    return relay;
}

engine::RelayTimes CliRelayTimes() {
    return engine::RelayTimes{};
}

// Checks the one destination given, or else every distinct destination in [RELAY].
int RunRelayCheck(Context& context, const RelayCheckArgs& args) {
    Console& console = context.console;
    std::vector<engine::RelayDestination> relays;
    if (!args.destination.empty()) {
        const std::optional<engine::RelayDestination> relay = GivenRelay(console, args.destination);
        if (!relay)
            return kExitUsage;
        relays.push_back(*relay);
    } else {
        engine::SettingsStore store(SettingsPathOf(context));
        // A missing file reads as empty, so that case ends at the "no relay" line below, which
        // names the path.
        if (!LoadSettingsOrNone(context, store))
            return kExitFailed;
        ReportRelayProblems(console, store.Relays());
        // Several routes may share a destination; this search keeps each destination once, in the
        // order first seen.
        for (const engine::RelayRoute& route : store.Relays().Routes()) {
            bool seen = false;
            for (const engine::RelayDestination& relay : relays)
                seen = seen || relay == route.destination;
            if (!seen)
                relays.push_back(route.destination);
        }
        if (relays.empty()) {
            console.Error("no relay in the [RELAY] section of " + store.Path());
            return kExitFailed;
        }
    }
    // Every relay is checked even after one fails, and any failure makes the exit status
    // kExitFailed.
    int status = kExitOk;
    for (const engine::RelayDestination& relay : relays)
        if (!CheckRelay(console, relay))
            status = kExitFailed;
    return status;
}

}  // namespace cli
