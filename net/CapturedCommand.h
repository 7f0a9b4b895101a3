#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "net/Command.h"

// Running a program whose output matters (ssh to a relay): its standard output and error
// are read as they come, and it is bounded in time. Set up as CMD_Execute sets it up
// (standard input on /dev/null, a session of its own, no other descriptor).
struct CaptureLimits {
    // From the start to the end; past it the program's process group is killed.
    std::chrono::milliseconds deadline{std::chrono::seconds(30)};
    // Longest wait for the next line of standard output; zero: no such limit.
    std::chrono::milliseconds quietLimit{0};
};

struct CapturedRun {
    bool started = false;
    bool timedOut = false;  // killed at the deadline or the quiet limit
    bool stopped = false;   // killed because the line sink or the stop test said so
    int exitCode = -1;      // as CMD_Execute gives it; -1 when killed or not started
    std::string output;     // standard output not handed to a line sink (bounded)
    std::string error;      // standard error (its last part when long)
};

// Called for each complete line of standard output (without its line feed); false ends the
// program. Without a sink the output is kept in CapturedRun::output.
using OutputLineSink = std::function<bool(std::string_view line)>;

// Runs the command to its end or its limits. stopRequested is asked about every 100 ms
// (a Ctrl+C); true ends the program.
CapturedRun CMD_Capture(const Command& command, const CaptureLimits& limits,
                        const OutputLineSink& onLine = {},
                        const std::function<bool()>& stopRequested = {});

// The last line of a text that holds more than blanks, trimmed; empty when none does.
std::string CMD_LastLine(std::string_view text);
