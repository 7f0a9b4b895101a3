// check: one status pass over all or the named hosts, as the window's refresh runs it.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/HostSelection.h"
#include "cli/Privilege.h"
#include "cli/SettingsPath.h"
#include "cli/SweepWay.h"
#include "core/HostArray.h"
#include "core/base/Address.h"
#include "engine/PresenceJson.h"
#include "engine/SettingsStore.h"
#include "monitor/HostProbe.h"
#include "monitor/PendingMessage.h"
#include "monitor/StatusWorker.h"
#include "net/LocalLinks.h"

namespace cli {
namespace {

// The links the hosts' addresses lie on, each interface once.
std::vector<LocalLink> LinksOfHosts(const std::vector<tHostInfo>& hosts) {
    // Reads the local links once, then matches each host's parsed address to one of them; a host
    // on no local link adds nothing. Links are kept in first-seen order and compared by interface
    // index, so two hosts on one interface give a single entry.
    const std::vector<LocalLink> links = NET_ReadLocalLinks();
    std::vector<LocalLink> used;
    for (const tHostInfo& host : hosts) {
        const LocalLink* link = NET_LinkOf(links, NET_ParseIPv4(host.szIpAddr));
        if (link && std::none_of(used.begin(), used.end(), [&](const LocalLink& other) {
                return other.interfaceIndex == link->interfaceIndex;
            }))
            used.push_back(*link);
    }
    return used;
}

}  // namespace

int RunCheck(Context& context, const CheckArgs& args) {
    Console& console = context.console;
    engine::SettingsStore store(SettingsPathOf(context));
    if (!LoadSettingsToRead(context, store))
        return kExitFailed;
    // One status pass: one ICMP channel, and ARP on the links of the hosts.
    if (!DropPrivilegeAfterOpeningProbes(console, store.GetOptions(), 1,
                                         ArpInterfaces(LinksOfHosts(store.Hosts()))))
        return kExitFailed;
    // Positions in the file's host list, printed later as each host's number; with no names given,
    // every host in file order.
    std::vector<int> indices;
    if (args.hosts.empty()) {
        for (std::size_t i = 0; i < store.Hosts().size(); ++i)
            indices.push_back(static_cast<int>(i));
    } else {
        const HostSelection selection = SelectHosts(store.Hosts(), args.hosts);
        for (const std::string& name : selection.unmatched)
            console.Error("no host matches '" + name + "'");
        // Every unmatched name is reported before the command fails, and then nothing is probed.
        if (!selection.unmatched.empty())
            return kExitFailed;
        indices = selection.indices;
    }

    // The chosen hosts are copied in the order of `indices`; the printing loop pairs `checked[i]`
    // with `indices[i]`, so it relies on `Entries` keeping append order.
    HostArray hosts;
    for (const int index : indices)
        hosts.Append(store.Hosts()[static_cast<std::size_t>(index)]);
    bool icmpFailed = false;
    // The window shows the ICMP failure in a box and its worker waits for it to close;
    // here it is one line on standard error, dismissed at once.
    StatusWorker worker(hosts, MonitorPost{}, [&](const PendingMessage& message) {
        console.Error(message.Text());
        icmpFailed = true;
        message.Dismiss();
    });
    Options options = store.GetOptions();
    // Only this run's copy of the options changes; the settings file keeps its own value.
    if (args.parallel)
        options.PARALLEL_PROBES = *args.parallel;
    worker.SetOptions(options);
    std::map<HostArray::HostId, PresenceAnswer> answers;
    // Answers are keyed by host id; a host that never gets a note is simply absent from the map.
    worker.SetPresenceNote(
        [&](HostArray::HostId id, const PresenceAnswer& answer) { answers[id] = answer; });
    console.Status("checking " + std::to_string(indices.size()) + " hosts");
    worker.CheckHosts(-1);
    // The answers map is read only after `Stop` has returned.
    worker.Stop();
    console.ClearStatus();
    // After an ICMP failure no per-host lines are printed.
    if (icmpFailed)
        return kExitFailed;

    int status = kExitOk;
    const std::vector<HostArray::Entry> checked = hosts.Entries();
    for (std::size_t i = 0; i < checked.size(); ++i) {
        const tHostInfo& host = checked[i].host;
        const auto found = answers.find(checked[i].id);
        // A host with no answer gets a default `PresenceAnswer`. Any state other than Up makes the
        // whole exit status a failure, so one down host among three fails the command.
        const PresenceAnswer answer = found != answers.end() ? found->second : PresenceAnswer{};
        if (answer.state != PresenceState::Up)
            status = kExitFailed;
        // With JSON each host is one object, without the suffixes the text lines add.
        if (args.format == "json") {
            console.Data(engine::PresenceJson(host, answer));
            continue;
        }
        std::string state(PresenceWord(answer.state));
        // A host with no usable address always gets that note. An Other answer that carries a MAC
        // names the device answering at the address.
        if (!IsProbeable(host))
            state += " (no usable address)";
        else if (answer.state == PresenceState::Other && answer.mac)
            state += " (" + NET_FormatMac(*answer.mac) + " answers at this address)";
        console.Data(std::to_string(indices[i]) + "  " + HostLabel(host) + "  " + state + "\n");
    }
    return status;
}

}  // namespace cli
