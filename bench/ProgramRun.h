#pragma once

#include <string>
#include <vector>

// Other programs started whole from a benchmark, the way a user would run them: the
// child lives in the network namespace (and file view) of the calling thread.

// The program's path on PATH or in the system directories; empty when it is not installed.
std::string FindOnPath(const std::string& program);

struct ProgramRun {
    int exitCode = -1;  // -1: not started, or ended by a signal
    double ms = 0;      // from the start to the end of the process
    std::string out;    // standard output, when captured
    std::string err;    // standard error, when captured
    long maxRssKb = 0;  // the child's peak resident memory
};

// Starts argv, waits for its end. Without capture, output goes to /dev/null; with it,
// to files read after the end, so that reading costs the measured time nothing.
ProgramRun RunProgram(const std::vector<std::string>& argv, bool capture = false);

double Median(std::vector<double> values);
