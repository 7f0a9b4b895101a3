// Sweeps against fping and nmap in the namespace LAN of the probe comparisons
// (ProbeLan.h), 10 ms per address, the client's neighbour table flushed before each run:
//   nudgerctl collect, the whole process with names and MACs of the hosts it finds, run as
//   root: on the link it asks by ARP itself, as with CAP_NET_RAW;
//   the same without CAP_NET_RAW (nudgerctl_paced), through the kernel's neighbour table;
//   the engine's probing alone (the sweep's batch of echo requests, in this process);
//   `fping -g -i 1 -r 0 -t 10` and `nmap -sn -n` over the same addresses.
// Each run must find exactly the addresses machines hold (tools that look for echo alone
// miss the 10 of beta); nudgerctl must show no send error and the kernel log no "neighbour
// table overflow". An on-link /16 is swept once, by nudgerctl alone, with its peak memory
// beside that of the /22.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/ProbeLan.h"
#include "bench/ProgramRun.h"
#include "bench/ToolComparison.h"
#include "core/Options.h"
#include "core/base/Address.h"
#include "monitor/ProbeMethod.h"

namespace {

constexpr int kTimeoutMs = 10;

// collect's lines are "<address>  <name or ->  <MAC or ->".
void CountMacs(const ProgramRun& run, std::map<std::string, double>& tally) {
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string address, name, mac;
        if (fields >> address >> name >> mac && mac != "-")
            tally["with_mac"] += 1;
    }
}

// The sweep's probing alone: every address once, PARALLEL_PROBES at its default.
ProgramRun EngineProbing(const std::vector<std::uint32_t>& targets) {
    ProgramRun run;
    ProbeMethod method(true, kTimeoutMs);
    if (!method.Ready())
        return run;
    ProbeBatchReport report;
    report.sending = [](std::size_t) {};
    report.decided = [&](std::size_t index, bool alive) {
        if (alive)
            run.out += NET_FormatIPv4(targets[index]) + "\n";
    };
    report.stop = [] { return false; };
    const auto start = std::chrono::steady_clock::now();
    method.ProbeAll(targets, Options{}.PARALLEL_PROBES, report);
    run.ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.exitCode = 0;
    return run;
}

// The MACs of collect's hosts and the run's peak resident memory.
void CountMacsAndMemory(const ProgramRun& run, std::map<std::string, double>& tally) {
    CountMacs(run, tally);
    tally["max_rss_kb"] += static_cast<double>(run.maxRssKb);
}

// setpriv without CAP_NET_RAW: nudgerctl as any user runs it.
std::vector<std::string> WithoutNetRaw(std::vector<std::string> argv) {
    argv.insert(argv.begin(),
                {FindOnPath("setpriv"), "--inh-caps=-net_raw", "--bounding-set=-net_raw", "--"});
    return argv;
}

void Sweep(benchmark::State& state, const std::string& first, int count, const std::string& netmask,
           bool withPaced = true) {
    const TestLan* lan = ProbeComparisonLan(state);
    if (!lan)
        return;
    lan->AllowDatagramIcmp();  // echo for the run without CAP_NET_RAW
    const std::vector<std::string> addresses = AddressRange(first, count);
    std::vector<std::uint32_t> targets;
    for (const std::string& address : addresses)
        targets.push_back(NET_ParseIPv4(address));
    const std::string settings = HostListSettings({}, "NO_EXTERNAL_COMMAND=1\n");
    const std::string timeout = std::to_string(kTimeoutMs);
    const std::vector<std::string> collect = {
        NUDGERCTL_PATH,   "--settings", settings, "collect",   addresses.front(),
        addresses.back(), "--netmask",  netmask,  "--timeout", timeout};
    const auto collected = [](const ProgramRun& run) { return AddressesOfLines(run.out); };
    std::vector<Contender> contenders = {
        {"nudgerctl", true, Program(collect), collected, StderrLines, CountMacsAndMemory},
        {"probing",
         true,
         [targets] { return EngineProbing(targets); },
         [](const ProgramRun& run) { return AddressesOfLines(run.out); },
         {},
         {}},
        FpingRange(addresses.front(), addresses.back(), kTimeoutMs),
        NmapDiscovery(TargetFile(addresses)),
    };
    if (withPaced)
        contenders.push_back({"nudgerctl_paced", false, Program(WithoutNetRaw(collect)), collected,
                              StderrLines, CountMacsAndMemory});
    ToolComparison(*lan, std::move(contenders), AnsweringAmong(addresses)).Measure(state);
}

// 10.90.0.1 - 10.90.255.254 on the link: 20 present in 65,534, nudgerctl alone (by ARP),
// once: the whole /16 with its peak memory, and no neighbour table overflow.
void BM_Sweep65534OnLink(benchmark::State& state) {
    const TestLan* lan = ProbeComparisonLan(state);
    if (!lan)
        return;
    const std::vector<std::string> addresses = AddressRange(kWideOnLinkFirst, kSlash16Hosts);
    const std::string settings = HostListSettings({}, "NO_EXTERNAL_COMMAND=1\n");
    std::vector<Contender> contenders = {
        {"nudgerctl", true,
         Program({NUDGERCTL_PATH, "--settings", settings, "collect", addresses.front(),
                  addresses.back(), "--netmask", "255.255.0.0", "--timeout",
                  std::to_string(kTimeoutMs)}),
         [](const ProgramRun& run) { return AddressesOfLines(run.out); }, StderrLines,
         CountMacsAndMemory},
    };
    ToolComparison(*lan, std::move(contenders), AnsweringAmong(addresses)).Measure(state);
}

// 10.77.0.1 - 10.77.0.254 on the link: 10 answering.
void BM_Sweep254OnLink(benchmark::State& state) {
    Sweep(state, kOnLinkFirst, 254, "255.255.255.0");
}
// 10.77.0.1 - 10.77.3.254 on the link: 20 answering, 1,002 silent whose ARP goes unanswered.
void BM_Sweep1022OnLink(benchmark::State& state) {
    Sweep(state, kOnLinkFirst, kSlash22Hosts, kSlash22Netmask);
}
// 10.78.0.1 - 10.78.3.254 behind a router that drops the silent ones: 20 answering.
void BM_Sweep1022Routed(benchmark::State& state) {
    Sweep(state, kRoutedFirst, kSlash22Hosts, kSlash22Netmask, false);
}

}  // namespace

BENCHMARK(BM_Sweep254OnLink)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sweep1022OnLink)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sweep1022Routed)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sweep65534OnLink)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
