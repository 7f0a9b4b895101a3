/*
 * Turns the names given on the command line into indices of the host list. SelectHosts tries each
 * name either as a decimal list index or, through Selects, against every host's name, IP address
 * and MAC address. Each hit sets a flag per host, and the flags are read back in list order. Names
 * that hit nothing are kept for the caller to report. HostLabel hands labelling to
 * engine::PowerHostLabel.
 */
#include "cli/HostSelection.h"

#include <algorithm>
#include <charconv>

#include "core/base/Address.h"
#include "core/base/AsciiCase.h"
#include "engine/SshPower.h"

namespace cli {
namespace {

// Only the digits 0-9 count, so "+3" or " 3" is matched as a host name and not as an index.
bool IsDecimal(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool Selects(const tHostInfo& host, const std::string& name) {
    if (EqualIgnoringAsciiCase(host.szHostName, name))
        return true;
    const std::string_view ip = host.szIpAddr;
    if (!ip.empty()) {
        if (ip == name)
            return true;
        const std::uint32_t wanted = NET_ParseIPv4(name);
        if (wanted != kAddressNone && NET_ParseIPv4(ip) == wanted)
            return true;
    }
    // Both texts must parse as MAC addresses (result 0) before their six bytes are compared, so a
    // host whose MAC does not parse never matches here.
    MacBytes wantedMac, hostMac;
    return NET_ParseMacText(name, wantedMac) == 0 &&
           NET_ParseMacText(host.szMacAddr, hostMac) == 0 && wantedMac == hostMac;
}

}  // namespace

HostSelection SelectHosts(const std::vector<tHostInfo>& hosts,
                          const std::vector<std::string>& names) {
    HostSelection selection;
    std::vector<bool> chosen(hosts.size(), false);
    for (const std::string& name : names) {
        bool any = false;
        if (IsDecimal(name)) {
            std::size_t index = 0;
            const auto [end, error] =
                std::from_chars(name.data(), name.data() + name.size(), index);
            // An index past the end of the list, or one too large for size_t (from_chars then
            // reports an error), selects nothing, and the name lands in unmatched.
            if (error == std::errc() && index < hosts.size()) {
                chosen[index] = true;
                any = true;
            }
        } else {
            for (std::size_t i = 0; i < hosts.size(); ++i) {
                if (Selects(hosts[i], name)) {
                    chosen[i] = true;
                    any = true;
                }
            }
        }
        if (!any)
            selection.unmatched.push_back(name);
    }
    // Reading the flags after all names, rather than appending per name, gives list order without
    // repeats: "pc-01 3", with pc-01 at index 3, yields [3].
    for (std::size_t i = 0; i < hosts.size(); ++i)
        if (chosen[i])
            selection.indices.push_back(static_cast<int>(i));
    return selection;
}

std::string HostLabel(const tHostInfo& host) {
    return engine::PowerHostLabel(host);
}

}  // namespace cli
