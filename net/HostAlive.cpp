/*
 * Probes a host once by ICMP when allowed and a channel opens, and otherwise by the ping command.
 */
#include "net/HostAlive.h"

#include "net/IcmpChannel.h"
#include "net/PingCommand.h"

bool IsHostAlive(bool useIcmp, int32_t timeoutMs, std::string_view host) {
    if (useIcmp) {
        if (auto channel = ICMP_Init()) {
            return ICMP_Echo(*channel, timeoutMs, host) == 0;
        }
    }
    return CMD_Ping(host, timeoutMs) == 0;
}
