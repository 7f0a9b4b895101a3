#pragma once

#include <sys/types.h>
#include <optional>
#include <string>

namespace engine {

// The process id of a running window (any executable of this user that nudgerctl may
// look at) whose settings file is settingsPath, by the window's own rule for finding it:
// its executable's path with ".ini", or the per-user file of the same name. The window
// reads the file at start and writes all of it at close, so a change made to the file
// while it runs would be lost; the commands that change the file ask this first.
std::optional<pid_t> FindWindowUsing(const std::string& settingsPath);

}  // namespace engine
