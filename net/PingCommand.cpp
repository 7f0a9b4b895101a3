#include "net/PingCommand.h"

#include <algorithm>
#include <cstdint>

std::string CMD_TimeoutSeconds(int timeoutMs) {
    const std::int64_t ms = std::max(timeoutMs, 1);
    std::string fraction = std::to_string(ms % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    return std::to_string(ms / 1000) + "." + fraction;
}

Command CMD_PingCommand(std::string_view host, int timeoutMs) {
    return Command{"ping",
                   {"-n", "-c", "1", "-W", CMD_TimeoutSeconds(timeoutMs), "--", std::string(host)}};
}

int CMD_Ping(std::string_view host, int timeoutMs) {
    return CMD_Execute(CMD_PingCommand(host, timeoutMs)) == 0 ? 0 : -1;
}
