/*
 * Probes single host records. IsProbeable screens out empty and broadcast addresses, and ProbeHost
 * sends one echo or runs the ping command. CheckHostActive reads a host, probes it without the
 * array's lock and writes the answer back by the host's id.
 */
#include "monitor/HostProbe.h"

#include "core/base/Address.h"
#include "net/IcmpChannel.h"
#include "net/PingCommand.h"

bool IsProbeable(const tHostInfo& host) {
    if (host.szIpAddr[0] == '\0')
        return false;
    const std::uint32_t address = NET_ParseIPv4(host.szIpAddr);
    return address != NET_BroadcastAddress(address, NET_EffectiveNetmask(address, host.szNetMask));
}

std::optional<bool> ProbeHost(int32_t timeoutMs, IcmpChannel* channel, const tHostInfo& host) {
    if (!IsProbeable(host))
        return std::nullopt;
    const int answer = channel ? ICMP_Echo(*channel, timeoutMs, host.szIpAddr)
                               : CMD_Ping(host.szIpAddr, timeoutMs);
    // Zero from either probe means the host answered.
    return answer == 0;
}

bool CheckHostActive(int32_t timeoutMs, HostArray& hosts, IcmpChannel* channel, int index) {
    const auto entry = hosts.EntryAt(index);
    if (!entry)
        return false;
    const auto alive = ProbeHost(timeoutMs, channel, entry->host);
    if (!alive)
        return false;
    hosts.SetActiveFor(entry->id, entry->host, *alive ? 1 : 0, index);
    return *alive;
}
