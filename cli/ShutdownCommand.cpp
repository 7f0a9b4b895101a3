// shutdown: the remote shutdown of Windows hosts, offered as the window offers it.
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/HostSelection.h"
#include "cli/SettingsPath.h"
#include "engine/SettingsStore.h"
#include "engine/Shutdown.h"

namespace cli {

int RunShutdown(Context& context, const ShutdownArgs& args) {
    Console& console = context.console;
    engine::SettingsStore store(SettingsPathOf(context));
    if (!LoadSettingsToRead(context, store))
        return kExitFailed;
    if (store.GetOptions().ENABLE_REMOTE_SHUTDOWN == 0) {
        console.Error("shutdown is not offered: ENABLE_REMOTE_SHUTDOWN is 0 in " + store.Path());
        return kExitUsage;
    }
    const HostSelection selection = SelectHosts(store.Hosts(), args.hosts);
    for (const std::string& name : selection.unmatched)
        console.Error("no host matches '" + name + "'");
    if (!selection.unmatched.empty())
        return kExitFailed;

    // The window's question, asked once for all hosts; without a terminal only --yes
    // answers it.
    const char* question = engine::English(engine::IDS_CONFIRM_SHUTDOWN);
    std::vector<tHostInfo> hosts;
    for (const int index : selection.indices)
        hosts.push_back(store.Hosts()[static_cast<std::size_t>(index)]);
    int status = kExitOk;
    const auto confirm = [&] {
        if (args.yes)
            return true;
        if (!console.CanAsk()) {
            console.Error(std::string(question) + " Not done; --yes confirms it.");
            return false;
        }
        return console.Ask(question);
    };
    const auto report = [&](std::size_t i, const engine::ShutdownResult& result) {
        if (result.requested) {
            console.Out(HostLabel(hosts[i]) + ": shutdown requested");
        } else {
            console.Error(HostLabel(hosts[i]) + ": " + engine::EnglishMessage(result.message));
            status = kExitFailed;
        }
    };
    if (!engine::ShutdownHosts(hosts, confirm, report))
        return kExitFailed;
    return status;
}

}  // namespace cli
