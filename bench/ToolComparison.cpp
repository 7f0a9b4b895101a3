/*
 * Runs several tools at one job and compares them. Measure calls Round once per benchmark
 * iteration. Each Round runs every contender once, starting one place later than the round before.
 * Each contender's results build up in the Runs entry at its own index in runs_, and Report turns
 * them into counters. The free helpers read tool output and the kernel log to supply the
 * contenders' answering and error callbacks.
 */
#include "bench/ToolComparison.h"

#include <arpa/inet.h>

#include <algorithm>
#include <sstream>

namespace {

// The search resumes one character after each match, so matches may overlap: "aa" in "aaa" counts
// 2.
int CountOccurrences(const std::string& text, const std::string& what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

}  // namespace

// An empty argv, or an empty program path, gives an empty function, which Missing reads as a tool
// that is not installed.
std::function<ProgramRun()> Program(std::vector<std::string> argv) {
    if (argv.empty() || argv[0].empty())
        return {};
    return [argv] { return RunProgram(argv, true); };
}

// runs_ is declared after contenders_, so it is built from the already-moved vector and gets one
// Runs per contender, matched by index.
ToolComparison::ToolComparison(const TestLan& lan, std::vector<Contender> contenders,
                               std::set<std::string> expectedAnswering)
    : lan_(lan),
      contenders_(std::move(contenders)),
      expected_(std::move(expectedAnswering)),
      runs_(contenders_.size()) {}

std::string ToolComparison::Missing() const {
    for (const Contender& contender : contenders_)
        if (!contender.run)
            return contender.name;
    return {};
}

double ToolComparison::Round() {
    double firstSeconds = 0;
    for (std::size_t k = 0; k < contenders_.size(); ++k) {
        // The start rotates with round_: with three contenders, round 1 runs indexes 1, 2, 0 and
        // round 2 runs 2, 0, 1.
        const std::size_t i = (round_ + k) % contenders_.size();
        const Contender& contender = contenders_[i];
        Runs& runs = runs_[i];
        lan_.FlushClientNeighbours();
        // The kernel log is counted just before and just after the run, so the difference is what
        // this run added.
        const int overflowsBefore = KernelNeighbourOverflows();
        ProgramRun run;
        lan_.RunInClient([&] { run = contender.run(); });
        const int overflowsAfter = KernelNeighbourOverflows();
        // -1 for good once the log cannot be read; a log that wrapped around adds nothing.
        if (overflowsBefore < 0 || overflowsAfter < 0 || runs.overflows < 0)
            runs.overflows = -1;
        else
            runs.overflows += std::max(overflowsAfter - overflowsBefore, 0);
        // A run with a negative exit code still records its time and answers.
        if (run.exitCode < 0)
            ++runs.failedStarts;
        runs.ms.push_back(run.ms);
        // The sets must match exactly, so extra addresses also count as a wrong answer.
        const std::set<std::string> answering = contender.answering(run);
        runs.lastAnswering = static_cast<int>(answering.size());
        if (answering != expected_)
            ++runs.wrongAnswers;
        if (contender.sendErrors)
            runs.sendErrors += contender.sendErrors(run);
        if (contender.tally)
            contender.tally(run, runs.tally);
        // Only contender 0's time is returned, wherever it fell in the rotation, so the iteration
        // time always tracks the same tool.
        if (i == 0)
            firstSeconds = run.ms / 1e3;
    }
    ++round_;
    return firstSeconds;
}

void ToolComparison::Measure(benchmark::State& state) {
    if (const std::string missing = Missing(); !missing.empty()) {
        state.SkipWithError((missing + " is not installed (scripts/bench installs it)").c_str());
        return;
    }
    // Each benchmark iteration is one full Round, timed manually by the first contender's run.
    for (auto _ : state)
        state.SetIterationTime(Round());
    Report(state);
}

void ToolComparison::Report(benchmark::State& state) const {
    state.counters["expected_answering"] = static_cast<double>(expected_.size());
    for (std::size_t i = 0; i < contenders_.size(); ++i) {
        const Contender& contender = contenders_[i];
        const Runs& runs = runs_[i];
        const std::string& name = contender.name;
        state.counters[name + "_ms"] = Median(runs.ms);
        const double count = static_cast<double>(runs.ms.size());
        state.counters[name + "_answering"] = runs.lastAnswering;
        // 0 when every run found exactly the answering addresses of the LAN.
        state.counters[name + "_runs_with_other_answers"] = runs.wrongAnswers + runs.failedStarts;
        if (contender.sendErrors)
            state.counters[name + "_send_errors_per_run"] = runs.sendErrors / count;
        state.counters[name + "_kernel_overflows"] = runs.overflows;
        // Tally entries are summed over runs and reported as averages per run.
        for (const auto& [key, value] : runs.tally)
            state.counters[name + "_" + key] = value / count;
        // A ratio is other median / our median: if the other tool takes 300 ms and ours 100 ms,
        // the counter is 3.
        if (contender.ours)
            for (std::size_t j = 0; j < contenders_.size(); ++j)
                if (j != i)
                    state.counters[contenders_[j].name + "_per_" + name] =
                        Median(runs_[j].ms) / Median(runs.ms);
    }
}

int KernelNeighbourOverflows() {
    const ProgramRun log = RunProgram({"/bin/dmesg"}, true);
    // When dmesg fails, -1 is returned, and Round then sets this contender's overflow count to -1
    // for good.
    if (log.exitCode != 0)
        return -1;
    // Older kernels write "Neighbour table overflow.", newer ones "arp_cache: neighbor table
    // overflow!".
    return CountOccurrences(log.out, "table overflow");
}

std::set<std::string> AddressesOfLines(const std::string& text, const std::string& marker) {
    std::set<std::string> addresses;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!marker.empty() && line.find(marker) == std::string::npos)
            continue;
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        in_addr parsed{};
        if (::inet_pton(AF_INET, first.c_str(), &parsed) == 1)
            addresses.insert(first);
    }
    return addresses;
}

int StderrLines(const ProgramRun& run) {
    int lines = 0;
    std::istringstream text(run.err);
    // collect's own lines on how it sweeps are no errors.
    for (std::string line; std::getline(text, line);)
        lines += line.empty() || line.rfind("nudgerctl: collect: ", 0) == 0 ? 0 : 1;
    return lines;
}

int NoBufferSpaceErrors(const ProgramRun& run) {
    return CountOccurrences(run.err, "No buffer space");
}

std::set<std::string> NmapAnswering(const ProgramRun& run) {
    static const std::string kReport = "Nmap scan report for ";
    std::set<std::string> up;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(kReport, 0) == 0)
            up.insert(line.substr(kReport.size()));
    return up;
}

int SocketsInTimeWait() {
    const std::string ss = FindOnPath("ss");
    if (ss.empty())
        return -1;
    const ProgramRun run = RunProgram({ss, "-H", "-tan", "state", "time-wait"}, true);
    if (run.exitCode != 0)
        return -1;
    // -H drops the header line, so each newline stands for one socket.
    return static_cast<int>(std::count(run.out.begin(), run.out.end(), '\n'));
}

Contender NmapDiscovery(const std::string& targetFile, const std::vector<std::string>& probes) {
    const std::string nmap = FindOnPath("nmap");
    std::vector<std::string> argv;
    if (!nmap.empty()) {
        argv = {nmap, "-sn", "-n"};
        argv.insert(argv.end(), probes.begin(), probes.end());
        argv.insert(argv.end(), {"-iL", targetFile});
    }
    // Fields in order: name, ours, run, answering, sendErrors, tally. nmap has no send-error
    // counter.
    return {"nmap", false, Program(argv), NmapAnswering, {}, {}};
}

Contender FpingRange(const std::string& first, const std::string& last, int timeoutMs) {
    const std::string fping = FindOnPath("fping");
    std::vector<std::string> argv;
    if (!fping.empty())
        argv = {fping, "-g", "-i", "1", "-r", "0", "-t", std::to_string(timeoutMs), first, last};
    return {"fping",
            false,
            Program(argv),
            [](const ProgramRun& run) { return AddressesOfLines(run.out, "is alive"); },
            NoBufferSpaceErrors,
            {}};
}
