#include "net/RemoteShutdown.h"

#include "core/base/Address.h"

std::optional<Command> CMD_RemoteShutdownCommand(std::string_view address) {
    const std::uint32_t parsed = NET_ParseIPv4(address);
    // All ones marks a text that is not an address; 0.0.0.0 would reach this machine.
    if (parsed == kAddressNone || parsed == 0)
        return std::nullopt;
    return Command{"net", {"rpc", "shutdown", "-I", NET_FormatIPv4(parsed), "-t", "0"}};
}

int CMD_RemoteShutdown(std::string_view address) {
    const auto command = CMD_RemoteShutdownCommand(address);
    if (!command)
        return -1;
    return CMD_Execute(*command) == 0 ? 0 : -1;
}
