#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/Command.h"

// The remote shutdown of a Windows host, without delay: Samba's
// net rpc shutdown -I <address> -t 0. Only a text that parses as an IPv4 host address is
// accepted, and it is passed in canonical dotted form: `net` takes any other value of -I
// (a name, a text beginning with '-') as "invalid" and then connects to this machine
// itself. Credentials are never put on the command line: net takes them from the user's
// own setup (Kerberos ticket, Samba configuration); it runs without a terminal and with
// standard input on /dev/null, so it never waits for a password prompt.
std::optional<Command> CMD_RemoteShutdownCommand(std::string_view address);

// Builds and runs that command: 0 when it exits with 0 (the request was accepted), -1
// otherwise, also when the address is refused (nothing is run then) or net cannot start.
int CMD_RemoteShutdown(std::string_view address);

struct RemoteShutdownOutcome {
    bool accepted = false;
    std::string
        reason;  // when not accepted: the first line net wrote about it, or why it never ran
};

// The same run, keeping what net said: its first line of error output (else of output).
RemoteShutdownOutcome CMD_RemoteShutdownWithReason(std::string_view address);
