#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/HostInfo.h"
#include "engine/Texts.h"

// The remote shutdown of Windows hosts: one question for all of them, then each host in turn.
namespace engine {

struct ShutdownResult {
    bool requested = false;  // the shutdown command accepted the request
    Message message;         // what to show when it did not
};

// One host by its address text: an empty text is refused, a command that fails (or cannot
// start) is reported. No message for an accepted request.
ShutdownResult ShutdownHost(std::string_view ipAddr);

// Asked once before any host ("Shut down the selected host. Do you really want?"); true goes on.
using ConfirmShutdown = std::function<bool()>;
// Told of each host's result as soon as it has one.
using ShutdownReport = std::function<void(std::size_t index, const ShutdownResult& result)>;

// Asks once, then shuts each host down in order; a failure for one host does not stop the
// others. False when the question was not answered yes (nothing was run).
bool ShutdownHosts(const std::vector<tHostInfo>& hosts, const ConfirmShutdown& confirm,
                   const ShutdownReport& report);

}  // namespace engine
