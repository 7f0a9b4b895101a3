// wake: the magic packet for hosts of the list or one given by its addresses, with the
// checks of the window's wake-up, and optionally a wait until they answer.
#include <chrono>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/HostSelection.h"
#include "cli/HostWaiter.h"
#include "cli/Messages.h"
#include "cli/SettingsStore.h"
#include "core/base/Address.h"
#include "net/LocalAddress.h"
#include "net/MagicPacket.h"
#include "net/SystemError.h"

namespace cli {
namespace {

// The netmask a wake uses: the host's own, or the class default of its address.
std::uint32_t WakeNetmask(const tHostInfo& host) {
    if (host.szNetMask[0] == '\0')
        return NET_ClassNetmask(NET_ParseIPv4(host.szIpAddr));
    return NET_ParseIPv4(host.szNetMask);
}

// The checks the window makes before it sends anything: MAC text, then address text.
const char* MissingField(const tHostInfo& host) {
    MacBytes mac;
    if (host.szMacAddr[0] == '\0' || NET_ParseMacText(host.szMacAddr, mac) != 0)
        return text::kIllegalMacAddress;
    if (host.szIpAddr[0] == '\0')
        return text::kIpAddressNotSet;
    return nullptr;
}

// CHECK_NETWORK_SEGMENT: a host outside the local segment is woken only when the user
// says so, with --yes or, on a terminal, by answering the window's question.
bool AllowedBySegmentRule(Context& context, const tHostInfo& host, std::uint32_t local, bool yes) {
    if (NET_IsSameSegment(NET_ParseIPv4(host.szIpAddr), WakeNetmask(host), local))
        return true;
    const std::string question =
        std::string(host.szHostName) + "(" + host.szIpAddr + ")" + text::kOtherNetwork;
    if (yes)
        return true;
    if (context.console.CanAsk())
        return context.console.Ask(question);
    context.console.Error(question + " Not sent; --yes sends it.");
    return false;
}

}  // namespace

int RunWake(Context& context, const WakeArgs& args) {
    Console& console = context.console;
    SettingsStore store(ChooseSettingsPath(context.settingsOption));
    if (!store.Load()) {
        console.Error("cannot read the settings file " + store.Path());
        return kExitFailed;
    }
    const Options& options = store.GetOptions();

    std::vector<tHostInfo> targets;
    if (!args.hosts.empty()) {
        const HostSelection selection = SelectHosts(store.Hosts(), args.hosts);
        for (const std::string& name : selection.unmatched)
            console.Error("no host matches '" + name + "'");
        if (!selection.unmatched.empty())
            return kExitFailed;
        for (const int index : selection.indices)
            targets.push_back(store.Hosts()[static_cast<std::size_t>(index)]);
    }
    if (!args.ip.empty())
        targets.push_back(MakeHostInfo("", "", args.ip, args.netmask, args.mac));

    // Every check and question comes before the first packet: a wake either reaches every
    // host it names or, when one of them is refused, none.
    bool refused = false;
    for (const tHostInfo& host : targets) {
        if (const char* missing = MissingField(host)) {
            console.Error(HostLabel(host) + ": " + missing);
            refused = true;
        }
    }
    if (refused)
        return kExitFailed;
    if (options.CHECK_NETWORK_SEGMENT != 0) {
        const std::uint32_t local = NET_GetLocalAddress();
        for (const tHostInfo& host : targets)
            refused = !AllowedBySegmentRule(context, host, local, args.yes) || refused;
        if (refused)
            return kExitFailed;
    }

    int status = kExitOk;
    std::vector<WaitTarget> woken;
    const unsigned port = static_cast<std::uint32_t>(options.PORT_NO) & 0xFFFFu;
    for (const tHostInfo& host : targets) {
        int error = 0;
        const int result = WOL_SendMagicPacket(host.szIpAddr, host.szNetMask, host.szMacAddr,
                                               options.PORT_NO, &error);
        if (result == kWolSent) {
            woken.push_back({host, std::chrono::steady_clock::now()});
            console.Out(HostLabel(host) + ": magic packet sent to " +
                        NET_FormatIPv4(WOL_Destination(host.szIpAddr, host.szNetMask)) + " port " +
                        std::to_string(port));
        } else if (result == kWolNoAddress) {
            console.Error(HostLabel(host) + ": " + text::kIpAddressNotSet);
            status = kExitFailed;
        } else if (result == kWolBadMac) {
            console.Error(HostLabel(host) + ": " + text::kIllegalMacAddress);
            status = kExitFailed;
        } else {
            console.Error(HostLabel(host) + ": " +
                          FormatText(text::kSendtoFormat, GetSystemErrorText(error)));
            status = kExitFailed;
        }
    }

    if (args.waitSeconds && !woken.empty()) {
        const auto limit =
            std::chrono::milliseconds(static_cast<long long>(*args.waitSeconds * 1000));
        for (const WaitOutcome& outcome : WaitForHosts(options, woken, limit, console))
            if (!outcome.answered)
                status = kExitFailed;
    }
    return status;
}

}  // namespace cli
