#include "net/PingCommand.h"

#include <algorithm>
#include <cstdint>

#include "core/base/Address.h"

namespace {

// What ping is asked to reach: the address an ICMP probe sends to when the text parses as
// one ("10.0.0.2 x" does, by the inet_addr rules), so that both probe methods agree; ping
// itself would try to resolve the whole text as a name. Any other text goes as it is.
std::string PingTarget(std::string_view host) {
    const std::uint32_t address = NET_ParseIPv4(host);
    return address != kAddressNone ? NET_FormatIPv4(address) : std::string(host);
}

}  // namespace

std::string CMD_TimeoutSeconds(int timeoutMs) {
    const std::int64_t ms = std::max(timeoutMs, 1);
    std::string fraction = std::to_string(ms % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    return std::to_string(ms / 1000) + "." + fraction;
}

Command CMD_PingCommand(std::string_view host, int timeoutMs) {
    return Command{"ping",
                   {"-n", "-c", "1", "-W", CMD_TimeoutSeconds(timeoutMs), "--", PingTarget(host)}};
}

int CMD_Ping(std::string_view host, int timeoutMs) {
    return CMD_Execute(CMD_PingCommand(host, timeoutMs)) == 0 ? 0 : -1;
}
