#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/UniqueFd.h"
#include "tests/support/UdpListener.h"

class TestLan;

// Runs the real nudgerctl, built beside the window's executable, as a separate process:
// in the machine's own namespace for commands that send nothing, or inside a namespace of
// the test LAN through `ip netns exec` (which also shows the namespace's hosts file).
struct CtlResult {
    int exitCode = -1;  // -1: did not start, was killed or ran out of time
    std::string out;    // standard output
    std::string err;    // standard error
};

struct CtlRun {
    CtlRun(std::vector<std::string> arguments, std::string standardInput = {},
           std::string networkNamespace = {})
        : args(std::move(arguments)),
          input(std::move(standardInput)),
          ns(std::move(networkNamespace)) {}

    std::vector<std::string> args;
    std::string input;                 // standard input (closed after it)
    std::string ns;                    // network namespace, or empty
    std::vector<std::string> wrapper;  // a program that starts nudgerctl (setpriv ...)
    std::string program;               // a copy of nudgerctl to run instead of the built one
    std::chrono::milliseconds timeout{30000};
};

std::string NudgerctlPath();

CtlResult RunCtl(const CtlRun& run);

// The same with a terminal: standard input, output and error on one pseudo-terminal.
// input is typed once the program has written promptText (or at once when it is empty).
// Everything the program wrote comes back in out.
CtlResult RunCtlOnTerminal(const CtlRun& run, const std::string& promptText = {});

// The lines of a text, without their line feeds.
std::vector<std::string> Lines(const std::string& text);

// The magic packet for a MAC written as six bytes.
std::vector<std::uint8_t> MagicPayload(const std::string& macText);
