/*
 * Spawns a command with the setup from SpawnSetup and blocks until it ends, turning its wait
 * status into an exit code.
 */
#include "net/Command.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "net/SpawnSetup.h"

extern char** environ;

int CMD_Execute(const Command& command) {
    std::optional<std::vector<char*>> argv = SpawnArguments(command);
    if (!argv)
        return -1;
    SpawnSetup setup;
    if (!setup.Prepare())
        return -1;
    pid_t child = 0;
    if (posix_spawnp(&child, command.program.c_str(), setup.Actions(), setup.Attributes(),
                     argv->data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    // Retries on EINTR only; any other wait error gives -1 even though the child was started.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}
