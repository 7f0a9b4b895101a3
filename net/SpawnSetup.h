#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "net/Command.h"

// How every program Nudger starts is set up: standard input on /dev/null, standard output
// and error on the given descriptors (or /dev/null), no other open descriptor, default
// signal handling and no blocked signal, and a session of its own (no controlling
// terminal, so nothing can prompt the user; and its process group can be ended as one).
class SpawnSetup {
  public:
    SpawnSetup() {
        ok_ = posix_spawn_file_actions_init(&actions_) == 0;
        ok_ = posix_spawnattr_init(&attributes_) == 0 && ok_;
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // outFd, errFd: descriptors of this process for the program's standard output and
    // error; -1 for /dev/null.
    bool Prepare(int outFd = -1, int errFd = -1) {
        if (!ok_)
            return false;
        if (posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0) !=
            0)
            return false;
        if (!Redirect(STDOUT_FILENO, outFd) ||
            !(errFd < 0 && outFd < 0
                  ? posix_spawn_file_actions_adddup2(&actions_, STDOUT_FILENO, STDERR_FILENO) == 0
                  : Redirect(STDERR_FILENO, errFd)) ||
            posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1) != 0) {
            return false;
        }
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        return posix_spawnattr_setsigmask(&attributes_, &none) == 0 &&
               posix_spawnattr_setsigdefault(&attributes_, &all) == 0 &&
               posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK |
                                                          POSIX_SPAWN_SETSIGDEF |
                                                          POSIX_SPAWN_SETSID) == 0;
    }

    const posix_spawn_file_actions_t* Actions() const { return &actions_; }
    const posix_spawnattr_t* Attributes() const { return &attributes_; }

  private:
    bool Redirect(int target, int fd) {
        if (fd < 0)
            return posix_spawn_file_actions_addopen(&actions_, target, "/dev/null", O_WRONLY, 0) ==
                   0;
        return posix_spawn_file_actions_adddup2(&actions_, fd, target) == 0;
    }

    bool ok_ = false;
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

// The argument vector of a command for posix_spawnp, pointing into it; none when a text holds
// a NUL, which would silently cut an argument short: such a command cannot be run as given.
inline std::optional<std::vector<char*>> SpawnArguments(const Command& command) {
    const auto hasNul = [](const std::string& text) {
        return text.find('\0') != std::string::npos;
    };
    if (command.program.empty() || hasNul(command.program))
        return std::nullopt;
    std::vector<char*> argv;
    argv.reserve(command.arguments.size() + 2);
    argv.push_back(const_cast<char*>(command.program.c_str()));
    for (const std::string& argument : command.arguments) {
        if (hasNul(argument))
            return std::nullopt;
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    return argv;
}
