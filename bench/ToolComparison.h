#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench/ProgramRun.h"
#include "tests/support/TestLan.h"

// Several tools doing one job in the same namespace LAN, taken in turn round after round
// (the order rotates, so that load on the machine falls on all alike), the client's
// neighbour table flushed before each run. Reports each one's median time, the ratio of
// every other tool's median to each of ours, whether each run found exactly the expected
// answering addresses, send errors, and "neighbour table overflow" lines the kernel logged
// during each tool's runs.
struct Contender {
    std::string name;
    bool ours = false;                // ratios are given against each of ours
    std::function<ProgramRun()> run;  // on a thread in the client; empty: not installed
    std::function<std::set<std::string>(const ProgramRun&)> answering;
    // Send errors a run shows (for tools that report them), and further counts to report.
    std::function<int(const ProgramRun&)> sendErrors;
    std::function<void(const ProgramRun&, std::map<std::string, double>&)> tally;
};

// A contender that starts argv (empty when the program is not installed).
std::function<ProgramRun()> Program(std::vector<std::string> argv);

class ToolComparison {
  public:
    ToolComparison(const TestLan& lan, std::vector<Contender> contenders,
                   std::set<std::string> expectedAnswering);

    // The benchmark's rounds and its report; skipped with the reason when a tool is missing.
    void Measure(benchmark::State& state);

  private:
    // The first contender that is not installed, or empty.
    std::string Missing() const;
    // One run of each; the time of the first contender in seconds.
    double Round();
    void Report(benchmark::State& state) const;

    struct Runs {
        std::vector<double> ms;
        int wrongAnswers = 0;  // runs whose answering set differed from the expected one
        int lastAnswering = 0;
        int sendErrors = 0;
        int overflows = 0;
        int failedStarts = 0;
        std::map<std::string, double> tally;
    };

    const TestLan& lan_;
    std::vector<Contender> contenders_;
    std::set<std::string> expected_;
    std::vector<Runs> runs_;
    std::size_t round_ = 0;
};

// Neighbour table overflows in the kernel log so far; -1 when it cannot be read.
int KernelNeighbourOverflows();
// Lines a run wrote on standard error (nudgerctl writes none unless something failed, but
// for collect's lines on how it sweeps, which are not counted).
int StderrLines(const ProgramRun& run);
// Sends the kernel refused for want of buffer space, as fping reports them.
int NoBufferSpaceErrors(const ProgramRun& run);
// The hosts nmap reports up ("Nmap scan report for <address>").
std::set<std::string> NmapAnswering(const ProgramRun& run);
// nmap's host discovery (-sn -n, as root) of the addresses listed in targetFile, with these
// probe options ("-PE", "-PS22,80"; none: nmap's own choice, ARP on the link).
Contender NmapDiscovery(const std::string& targetFile, const std::vector<std::string>& probes = {});
// fping's sweep of first .. last, one request each (-g -i 1 -r 0), waiting timeoutMs.
Contender FpingRange(const std::string& first, const std::string& last, int timeoutMs);
// Sockets of the calling thread's namespace in TIME_WAIT, as ss counts them; -1 when ss
// cannot run.
int SocketsInTimeWait();
// The IPv4 addresses that begin lines of text (after leading blanks) and whose line holds
// marker (any line when marker is empty).
std::set<std::string> AddressesOfLines(const std::string& text, const std::string& marker = {});
