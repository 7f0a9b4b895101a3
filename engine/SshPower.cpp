/*
 * Shuts down or suspends a host by running its command over ssh at the destination given in its
 * SSH_POWER text. PlanPower checks the host, resolves the destination, filling a missing host part
 * from the host's address, and builds the ssh words. PowerHost runs them within the times'
 * deadline and turns the run into an accepted or failed result. A session the host cuts counts as
 * accepted, alongside exit status 0.
 */
#include "engine/SshPower.h"

#include <algorithm>

#include "core/base/Address.h"
#include "net/CapturedCommand.h"

namespace engine {
namespace {

bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes below 0x20 and DEL are refused, so the command can hold no line break or escape.
        return byte < 0x20 || byte == 0x7F;
    });
}

bool ClosedByHost(const CapturedRun& run) {
    return SessionCutByHost(run.exitCode, CMD_LastLine(run.error));
}

std::string FailureLine(const CapturedRun& run, const RelayTimes& times) {
    if (run.timedOut) {
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(times.deadline).count();
        return "no answer within " + std::to_string(seconds) +
               " s; ssh was stopped (the host may have gone down without answering)";
    }
    // When ssh never started or wrote an error line, the relay's wording is used; otherwise the
    // remote command itself ended with a non-zero status.
    if (!run.started || !CMD_LastLine(run.error).empty())
        return RelayFailureLine(run, times);
    return "the command ended with status " + std::to_string(run.exitCode);
}

}  // namespace

bool SessionCutByHost(int exitCode, std::string_view lastLine) {
    // 255 is the status ssh gives for its own errors; any other status came from the remote
    // command, so it is never a cut session.
    if (exitCode != 255)
        return false;
    const auto endsWith = [&](std::string_view end) {
        return lastLine.size() >= end.size() &&
               lastLine.substr(lastLine.size() - end.size()) == end;
    };
    if (lastLine.find("closed by remote host") != std::string_view::npos)
        return true;
    // The prefix must start the line and the cause end it, so "client_loop: send disconnect:
    // Broken pipe" matches.
    return lastLine.rfind("client_loop: ", 0) == 0 &&
           (endsWith("Broken pipe") || endsWith("Connection reset by peer"));
}

bool IsSshHost(const tHostInfo& host) {
    return host.szSshPower[0] != '\0';
}

std::string PowerCommandOf(const tHostInfo& host, PowerAction action) {
    const char* own =
        action == PowerAction::Shutdown ? host.szSshShutdownCommand : host.szSshSuspendCommand;
    if (own[0] != '\0')
        return own;
    // An empty command of the host's own falls back to the default for the action.
    return action == PowerAction::Shutdown ? kDefaultShutdownCommand : kDefaultSuspendCommand;
}

namespace {

// The destination of an SSH_POWER text, with address standing in for a missing host part.
std::optional<RelayDestination> DestinationWith(std::string_view text, std::uint32_t address) {
    const std::size_t at = text.rfind('@');
    const std::string_view afterUser = at == std::string_view::npos ? text : text.substr(at + 1);
    if (!afterUser.empty() && afterUser.front() != ':')
        return ParseRelayDestination(text);
    // Formatted anew, so that only digits and dots reach ssh whatever the address text holds.
    if (address == kAddressNone || address == 0)
        return std::nullopt;
    const std::string_view user =
        at == std::string_view::npos ? std::string_view() : text.substr(0, at + 1);
    return ParseRelayDestination(std::string(user) + NET_FormatIPv4(address) +
                                 std::string(afterUser));
}

}  // namespace

std::optional<RelayDestination> PowerDestinationOf(const tHostInfo& host) {
    return DestinationWith(host.szSshPower, NET_ParseIPv4(host.szIpAddr));
}

bool IsPowerDestinationText(std::string_view text) {
    // Checks the form only: a fixed loopback address fills any missing host part, so "root@" alone
    // passes.
    return DestinationWith(text, 0x7F000001u).has_value();
}

std::string PowerHostLabel(const tHostInfo& host) {
    const std::string name = host.szHostName;
    const std::string ip = host.szIpAddr;
    if (name.empty())
        return ip.empty() ? std::string("(no address)") : ip;
    return ip.empty() ? name : name + " (" + ip + ")";
}

PowerPlan PlanPower(const tHostInfo& host, PowerAction action, const RelayTimes& times) {
    const std::string label = PowerHostLabel(host);
    if (!IsSshHost(host))
        return {std::nullopt, {IDS_FMT_NOT_SSH_HOST, {label}}};
    const std::optional<RelayDestination> destination = PowerDestinationOf(host);
    if (!destination)
        return {std::nullopt, {IDS_FMT_SSH_POWER_INVALID, {label, host.szSshPower}}};
    const std::string command = PowerCommandOf(host, action);
    if (HasControlCharacter(command))
        return {std::nullopt, {IDS_FMT_SSH_COMMAND_INVALID, {label, command}}};
    // One remote word: ssh hands it to the login shell there as the user wrote it.
    return {RelaySshCommand(*destination, times, {command}), {}};
}

PowerResult PowerHost(const tHostInfo& host, PowerAction action, const RelayTimes& times) {
    const PowerPlan plan = PlanPower(host, action, times);
    if (!plan.command)
        return {false, plan.refusal};
    CaptureLimits limits;
    limits.deadline = times.deadline;
    const CapturedRun run = CMD_Capture(*plan.command, limits);
    const std::string label = PowerHostLabel(host);
    // The label and command are worked out again as in PlanPower, for the result's message.
    const std::string command = PowerCommandOf(host, action);
    if (run.exitCode == 0 || ClosedByHost(run))
        return {true, {IDS_FMT_SSH_POWER_ACCEPTED, {label, command}}};
    return {false, {IDS_FMT_SSH_POWER_FAILED, {label, command, FailureLine(run, times)}}};
}

}  // namespace engine
