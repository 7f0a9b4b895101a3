#pragma once

#include <string>
#include <vector>

// A program and its arguments. Each argument reaches the program as one argument, as it
// is; no shell sees them.
struct Command {
    std::string program;  // looked up on PATH unless it contains a '/'
    std::vector<std::string> arguments;

    friend bool operator==(const Command&, const Command&) = default;
};

// Runs the command and waits, without a time limit, until it ends. The program gets this
// process's environment and current directory, standard input, output and error on
// /dev/null, no other open descriptor, default signal handling, and a session of its own
// (so no controlling terminal: nothing can prompt the user). Result: its exit code (128 +
// the signal number when a signal ended it), or -1 when it cannot be started.
int CMD_Execute(const Command& command);
