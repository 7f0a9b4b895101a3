#pragma once

#include <string>
#include <string_view>

#include "net/Command.h"

// The timeout for iputils ping -W: seconds with a dot and three decimals, whatever the
// locale, and never below 0.001 (ping waits for ever on 0, on less than 0.001 and on a
// comma).
std::string CMD_TimeoutSeconds(int timeoutMs);

// ping -n -c 1 -W <seconds> -- <host>: one echo request, wait at most the timeout. The
// host follows "--", so no host text is ever taken as an option; a text that parses as an
// IPv4 address goes in its dotted form, the address ICMP probes send to.
Command CMD_PingCommand(std::string_view host, int timeoutMs);

// Runs the ping command: 0 when it exits with 0 (the host answered), -1 otherwise,
// including when ping cannot be started.
int CMD_Ping(std::string_view host, int timeoutMs);
