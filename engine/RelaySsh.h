#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Relay.h"
#include "engine/Texts.h"
#include "net/CapturedCommand.h"
#include "net/Command.h"

// nudgerctl run on a relay through OpenSSH. The user's own SSH setup (agent, keys,
// ~/.ssh/config) authenticates; BatchMode makes a missing key fail with ssh's message
// rather than a password prompt nobody sees. The remote command line is built by the
// callers from texts they formatted themselves (addresses, MACs, numbers), never from what
// a user typed into a host's name or comment.
namespace engine {

struct RelayTimes {
    int connectTimeoutSeconds = 5;                                 // ssh's ConnectTimeout
    std::chrono::milliseconds deadline{std::chrono::seconds(20)};  // the whole run
};

// ssh -o BatchMode=yes -o ConnectTimeout=<s> [-p port] -- <destination> <remote words>
Command RelaySshCommand(const RelayDestination& destination, const RelayTimes& times,
                        const std::vector<std::string>& remoteWords);

// Runs the remote words on the relay and waits for the end or the limits.
CapturedRun RunOnRelay(const RelayDestination& destination, const RelayTimes& times,
                       const std::vector<std::string>& remoteWords,
                       const OutputLineSink& onLine = {},
                       const std::function<bool()>& stopRequested = {},
                       std::chrono::milliseconds quietLimit = {});

// The one line that says why a run on the relay failed: the last line ssh or the remote
// nudgerctl wrote on standard error, or what ended it.
std::string RelayFailureLine(const CapturedRun& run, const RelayTimes& times);

// The message a front end shows for it: "Relay <destination>: <line>".
Message RelayFailure(const RelayDestination& destination, std::string_view line);

}  // namespace engine
