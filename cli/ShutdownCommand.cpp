// shutdown: the remote shutdown of Windows hosts, offered as the window offers it.
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/HostSelection.h"
#include "cli/Messages.h"
#include "cli/SettingsStore.h"
#include "net/RemoteShutdown.h"

namespace cli {

int RunShutdown(Context& context, const ShutdownArgs& args) {
    Console& console = context.console;
    SettingsStore store(ChooseSettingsPath(context.settingsOption));
    if (!store.Load()) {
        console.Error("cannot read the settings file " + store.Path());
        return kExitFailed;
    }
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
    if (!args.yes) {
        if (!console.CanAsk()) {
            console.Error(std::string(text::kShutdownQuestion) + " Not done; --yes confirms it.");
            return kExitFailed;
        }
        if (!console.Ask(text::kShutdownQuestion))
            return kExitFailed;
    }
    int status = kExitOk;
    for (const int index : selection.indices) {
        const tHostInfo& host = store.Hosts()[static_cast<std::size_t>(index)];
        if (host.szIpAddr[0] == '\0') {
            console.Error(HostLabel(host) + ": " + text::kHostAddressEmpty);
            status = kExitFailed;
        } else if (CMD_RemoteShutdown(host.szIpAddr) != 0) {
            console.Error(HostLabel(host) + ": " + text::kShutdownFailed);
            status = kExitFailed;
        } else {
            console.Out(HostLabel(host) + ": shutdown requested");
        }
    }
    return status;
}

}  // namespace cli
