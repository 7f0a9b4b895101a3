/*
 * Decides whether a listed host may be probed, probes it by ICMP or the ping command, and records
 * the result in the host array. IsHostAlive takes its choice and timeout from Options.
 */
#include "net/HostProbe.h"

#include "net/Address.h"
#include "net/IcmpChannel.h"
#include "net/PingCommand.h"

bool IsHostAlive(const Options& options, std::string_view host) {
    if (options.NO_EXTERNAL_COMMAND) {
        if (auto channel = ICMP_Init()) {
            return ICMP_Echo(*channel, options.ICMP_TIME_OUT, host) == 0;
        }
    }
    return CMD_Ping(host, options.ICMP_TIME_OUT) == 0;
}

bool IsProbeable(const tHostInfo& host) {
    if (host.szIpAddr[0] == '\0')
        return false;
    const std::uint32_t address = NET_ParseIPv4(host.szIpAddr);
    const std::uint32_t netmask =
        host.szNetMask[0] == '\0' ? NET_ClassNetmask(address) : NET_ParseIPv4(host.szNetMask);
    // An address equal to its broadcast address, under the given netmask or the class netmask when
    // none is set, is never probed.
    return address != NET_BroadcastAddress(address, netmask);
}

std::optional<bool> ProbeHost(const Options& options, IcmpChannel* channel, const tHostInfo& host) {
    if (!IsProbeable(host))
        return std::nullopt;
    // With no channel, the ping command is used, with the same timeout.
    const int answer = channel ? ICMP_Echo(*channel, options.ICMP_TIME_OUT, host.szIpAddr)
                               : CMD_Ping(host.szIpAddr, options.ICMP_TIME_OUT);
    return answer == 0;
}

bool CheckHostActive(const Options& options, HostArray& hosts, IcmpChannel* channel, int index) {
    const auto entry = hosts.EntryAt(index);
    if (!entry)
        return false;
    const auto alive = ProbeHost(options, channel, entry->host);
    // Hosts that cannot be probed, or indexes with no entry, leave the array unchanged and count
    // as inactive.
    if (!alive)
        return false;
    hosts.SetActiveFor(entry->id, entry->host, *alive ? 1 : 0, index);
    return *alive;
}
