// shutdown and suspend: a Windows host through Samba's net (when ENABLE_REMOTE_SHUTDOWN is
// 1, as the window offers it), a host with SSH_POWER over ssh; suspend is for SSH hosts only.
#include <chrono>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/HostSelection.h"
#include "cli/HostWaiter.h"
#include "cli/Privilege.h"
#include "cli/Relays.h"
#include "cli/SettingsPath.h"
#include "engine/SettingsStore.h"
#include "engine/Shutdown.h"
#include "engine/SshPower.h"
#include "net/RemoteShutdown.h"

namespace cli {
namespace {

// A word as a POSIX shell would read it back: bare when it holds nothing the shell reads
// specially, else in single quotes.
std::string ShellWord(const std::string& word) {
    const bool bare =
        !word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                "0123456789@%+=:,./-_") == std::string::npos;
    if (bare)
        return word;
    std::string quoted = "'";
    for (const char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string CommandLineText(const Command& command) {
    std::string line = ShellWord(command.program);
    for (const std::string& argument : command.arguments)
        line.append(1, ' ').append(ShellWord(argument));
    return line;
}

// One host's run: over ssh, or a Windows host's net.
struct PowerRun {
    tHostInfo host;
    bool ssh = false;
    std::optional<Command> command;  // none: refused, and message says why
    engine::Message message;
};

PowerRun PlanRun(const tHostInfo& host, engine::PowerAction action) {
    if (action == engine::PowerAction::Suspend || engine::IsSshHost(host)) {
        engine::PowerPlan plan = engine::PlanPower(host, action, CliRelayTimes());
        return {host, true, std::move(plan.command), std::move(plan.refusal)};
    }
    if (host.szIpAddr[0] == '\0')
        return {host, false, std::nullopt, {engine::IDS_HOST_ADDRESS_EMPTY, {}}};
    std::optional<Command> command = CMD_RemoteShutdownCommand(host.szIpAddr);
    if (!command)
        return {host, false, std::nullopt,
                {engine::IDS_SHUTDOWN_FAILED, {"not an IPv4 host address"}}};
    return {host, false, std::move(command), {}};
}

// Why a host's plan was refused, naming the host (the SSH messages name it themselves).
std::string RefusalText(const PowerRun& run) {
    const std::string text = engine::EnglishMessage(run.message);
    return run.ssh ? text : HostLabel(run.host) + ": " + text;
}

// Runs one host's plan: true when the host took the request.
bool Run(Console& console, const PowerRun& run, engine::PowerAction action) {
    const std::string label = HostLabel(run.host);
    if (run.ssh) {
        const engine::PowerResult result = engine::PowerHost(run.host, action, CliRelayTimes());
        if (result.accepted)
            console.Out(engine::EnglishMessage(result.message));
        else
            console.Error(engine::EnglishMessage(result.message));
        return result.accepted;
    }
    const engine::ShutdownResult result = engine::ShutdownHost(run.host.szIpAddr);
    if (result.requested)
        console.Out(label + ": shutdown requested");
    else
        console.Error(label + ": " + engine::EnglishMessage(result.message));
    return result.requested;
}

int RunPower(Context& context, const ShutdownArgs& args, engine::PowerAction action) {
    Console& console = context.console;
    engine::SettingsStore store(SettingsPathOf(context));
    if (!LoadSettingsToRead(context, store))
        return kExitFailed;
    const HostSelection selection = SelectHosts(store.Hosts(), args.hosts);
    for (const std::string& name : selection.unmatched)
        console.Error("no host matches '" + name + "'");
    if (!selection.unmatched.empty())
        return kExitFailed;

    std::vector<PowerRun> runs;
    for (const int index : selection.indices)
        runs.push_back(PlanRun(store.Hosts()[static_cast<std::size_t>(index)], action));
    for (const PowerRun& run : runs) {
        if (!run.ssh && store.GetOptions().ENABLE_REMOTE_SHUTDOWN == 0) {
            console.Error("shutdown is not offered: ENABLE_REMOTE_SHUTDOWN is 0 in " +
                          store.Path());
            return kExitUsage;
        }
    }
    // The waits need the probes' sockets before the privilege goes.
    if (!DropPrivilegeAfterOpeningProbes(console, store.GetOptions(), args.waitSeconds ? 1 : 0))
        return kExitFailed;

    // As for a wake: every host is checked before the first runs, so that a script gets all
    // of the command or, when one host is refused, none of it.
    bool refused = false;
    for (const PowerRun& run : runs) {
        if (!run.command) {
            console.Error(RefusalText(run));
            refused = true;
        }
    }
    if (refused)
        return kExitFailed;
    if (args.dryRun) {
        for (const PowerRun& run : runs)
            console.Data(CommandLineText(*run.command) + "\n");
        return kExitOk;
    }

    // The window's question, asked once for all hosts; without a terminal only --yes
    // answers it.
    const char* question = engine::English(action == engine::PowerAction::Suspend
                                               ? engine::IDS_CONFIRM_SSH_SUSPEND
                                               : engine::IDS_CONFIRM_SHUTDOWN);
    if (!args.yes) {
        if (!console.CanAsk()) {
            console.Error(std::string(question) + " Not done; --yes confirms it.");
            return kExitFailed;
        }
        if (!console.Ask(question))
            return kExitFailed;
    }
    // A failure for one host does not stop the others.
    int status = kExitOk;
    std::vector<WaitTarget> gone;
    for (const PowerRun& run : runs) {
        if (Run(console, run, action)) {
            gone.push_back({run.host, std::chrono::steady_clock::now()});
        } else {
            status = kExitFailed;
        }
    }
    if (args.waitSeconds && !gone.empty()) {
        const auto limit =
            std::chrono::milliseconds(static_cast<long long>(*args.waitSeconds * 1000));
        for (const WaitOutcome& outcome :
             WaitForHosts(store.GetOptions(), gone, limit, console, WaitGoal::Gone))
            if (!outcome.answered)
                status = kExitFailed;
    }
    return status;
}

}  // namespace

int RunShutdown(Context& context, const ShutdownArgs& args) {
    return RunPower(context, args, engine::PowerAction::Shutdown);
}

int RunSuspend(Context& context, const ShutdownArgs& args) {
    return RunPower(context, args, engine::PowerAction::Suspend);
}

}  // namespace cli
