#include "net/RemoteShutdown.h"

#include "core/base/Address.h"
#include "net/CapturedCommand.h"

#include <algorithm>
#include <chrono>

std::optional<Command> CMD_RemoteShutdownCommand(std::string_view address) {
    const std::uint32_t parsed = NET_ParseIPv4(address);
    // All ones marks a text that is not an address; 0.0.0.0 would reach this machine.
    if (parsed == kAddressNone || parsed == 0)
        return std::nullopt;
    return Command{"net", {"rpc", "shutdown", "-I", NET_FormatIPv4(parsed), "-t", "0"}};
}

int CMD_RemoteShutdown(std::string_view address) {
    return CMD_RemoteShutdownWithReason(address).accepted ? 0 : -1;
}

namespace {

// The first line of a text that holds more than blanks, trimmed; empty when none does.
std::string FirstLine(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first != std::string_view::npos) {
            line = line.substr(first);
            return std::string(line.substr(0, line.find_last_not_of(" \t\r") + 1));
        }
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return {};
}

}  // namespace

RemoteShutdownOutcome CMD_RemoteShutdownWithReason(std::string_view address) {
    const auto command = CMD_RemoteShutdownCommand(address);
    if (!command)
        return {false, "not an IPv4 host address"};
    // net gives up on an unreachable host by itself; the deadline only ends a hung one.
    CaptureLimits limits;
    limits.deadline = std::chrono::minutes(2);
    const CapturedRun run = CMD_Capture(*command, limits);
    if (run.exitCode == 0)
        return {true, {}};
    if (!run.started)
        return {false, "the net command could not be started"};
    if (run.timedOut)
        return {false, "net did not finish within two minutes"};
    std::string reason = FirstLine(run.error);
    if (reason.empty())
        reason = FirstLine(run.output);
    if (reason.empty())
        reason = "net ended with exit code " + std::to_string(run.exitCode);
    return {false, reason};
}
