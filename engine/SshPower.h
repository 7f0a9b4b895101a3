#pragma once

#include <optional>
#include <string>

#include "core/HostInfo.h"
#include "engine/Relay.h"
#include "engine/RelaySsh.h"
#include "engine/Texts.h"
#include "net/Command.h"

// Shutting down and suspending Linux and NAS hosts over OpenSSH: a host whose SSH_POWER
// names a destination ("user@host[:port]"; without a host part the host's own address) is
// asked to run its shutdown or suspend command there, with ssh run as for the relays
// (BatchMode, a connect timeout, "--" before the destination, the user's own keys and
// agent). The command is the host's SSH_SHUTDOWN_COMMAND or SSH_SUSPEND_COMMAND from the
// user's settings file, or systemctl's; no host name, comment or pasted text ever reaches
// the remote shell.
namespace engine {

enum class PowerAction { Shutdown, Suspend };

inline constexpr const char* kDefaultShutdownCommand = "systemctl poweroff";
inline constexpr const char* kDefaultSuspendCommand = "systemctl suspend";

// SSH_POWER is set: the host is powered off over SSH, not as a Windows host.
bool IsSshHost(const tHostInfo& host);

// The command run on the host for the action: its own, or systemctl's.
std::string PowerCommandOf(const tHostInfo& host, PowerAction action);

// Where ssh connects: SSH_POWER, its missing host part filled with the host's address in
// dotted form. None when that is no destination ssh takes as one (see ParseRelayDestination),
// or the host part is missing and the address is not an IPv4 address.
std::optional<RelayDestination> PowerDestinationOf(const tHostInfo& host);

// Whether an SSH_POWER text can name a destination (the host's address, when it leaves the
// host out, is checked when the command runs): for a dialog's check before it stores it.
bool IsPowerDestinationText(std::string_view text);

// The ssh command line, or the message that refuses the host (no SSH_POWER, a destination
// or command that cannot be used).
struct PowerPlan {
    std::optional<Command> command;
    Message refusal;
};
PowerPlan PlanPower(const tHostInfo& host, PowerAction action, const RelayTimes& times);

struct PowerResult {
    bool accepted = false;
    Message message;  // "name accepted command", or why not
};

// Runs the plan and waits for ssh, at most times.deadline.
PowerResult PowerHost(const tHostInfo& host, PowerAction action, const RelayTimes& times);

// From ssh's status and its last line: the session was cut from the other end after the
// command started, which is what a host that powers off or falls asleep under its own sshd
// looks like. ssh says so in one of two ways: the connection closed, or (when it had
// something to send at that moment) a failed write or a reset seen by its session loop
// ("client_loop: ..."), which it only enters once the session is up. Anything else that
// ends ssh with 255 (refused, no route, a failed log-in) is a failure.
bool SessionCutByHost(int exitCode, std::string_view lastLine);

// "name (address)", or the name or the address alone: how messages about a host name it
// (nudgerctl's HostLabel too).
std::string PowerHostLabel(const tHostInfo& host);

}  // namespace engine
