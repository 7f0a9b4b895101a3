// Status passes from the command line against fping and nmap, whole processes in the
// namespace LAN of the probe comparisons (ProbeLan.h): nudgerctl check (ICMP, ICMP_TIME_OUT
// 300, PARALLEL_PROBES and PRESENCE_TCP_PORTS at their defaults) against `fping -c1 -t300
// -i 1` (echo only) and, as root, `nmap -sn -n -PE -PS<the same ports>` over the same
// addresses, medians and ratios, and the sockets nudgerctl leaves in TIME_WAIT; and the ping
// command method in parallel against one ping after another.

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/ProbeLan.h"
#include "bench/ProgramRun.h"
#include "bench/ToolComparison.h"
#include "core/PresencePorts.h"

namespace {

constexpr const char* kIcmpSettings =
    "NO_EXTERNAL_COMMAND=1\nICMP_TIME_OUT=300\nMAX_HOST_NUM=5000\n";
constexpr const char* kPingSettings =
    "NO_EXTERNAL_COMMAND=0\nICMP_TIME_OUT=300\nMAX_HOST_NUM=5000\n";

// check's lines are "<index>  <label>  <state>"; hosts without a name are labelled by
// their address.
std::set<std::string> CheckAnswering(const ProgramRun& run) {
    std::set<std::string> up;
    std::istringstream lines(run.out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string index, label, state;
        if (fields >> index >> label >> state && state == "up")
            up.insert(label);
    }
    return up;
}

// nudgerctl check; ours (ratios given against it) unless it is the old one-at-a-time figure.
// Counts the client's sockets in TIME_WAIT right after each run (time_wait_after).
Contender NudgerctlCheck(const std::string& name, const std::string& settings,
                         std::vector<std::string> extra = {}, bool ours = true) {
    std::vector<std::string> argv = {NUDGERCTL_PATH, "--settings", settings, "check"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    auto timeWait = std::make_shared<int>(0);
    const std::function<ProgramRun()> check = Program(argv);
    return {name,
            ours,
            [check, timeWait] {
                ProgramRun run = check();
                *timeWait = SocketsInTimeWait();
                return run;
            },
            CheckAnswering,
            StderrLines,
            [timeWait](const ProgramRun&, std::map<std::string, double>& tally) {
                tally["time_wait_after"] += *timeWait;
            }};
}

// nmap's host discovery as root with echo requests and SYNs to the ports nudgerctl tries.
Contender NmapStatus(const std::vector<std::string>& addresses) {
    return NmapDiscovery(TargetFile(addresses),
                         {"-PE", "-PS" + std::string(kDefaultPresencePorts)});
}

Contender FpingStatus(const std::vector<std::string>& addresses) {
    std::vector<std::string> argv = {FindOnPath("fping"), "-c1", "-t300", "-i", "1"};
    argv.insert(argv.end(), addresses.begin(), addresses.end());
    return {"fping",
            false,
            Program(argv),
            [](const ProgramRun& run) { return AddressesOfLines(run.out, "bytes"); },
            NoBufferSpaceErrors,
            {}};
}

void RunComparison(benchmark::State& state, const TestLan& lan, std::vector<Contender> contenders,
                   const std::vector<std::string>& addresses) {
    ToolComparison(lan, std::move(contenders), AnsweringAmong(addresses)).Measure(state);
}

// 250 hosts, 10 answering, 240 silent on the link (their ARP goes unanswered).
void BM_Status250Hosts240SilentOnLink(benchmark::State& state) {
    const TestLan* lan = ProbeComparisonLan(state);
    if (!lan)
        return;
    const std::vector<std::string> addresses = AddressRange(kOnLinkFirst, 250);
    const std::string settings = HostListSettings(addresses, kIcmpSettings);
    RunComparison(
        state, *lan,
        {NudgerctlCheck("nudgerctl", settings), FpingStatus(addresses), NmapStatus(addresses)},
        addresses);
}
BENCHMARK(BM_Status250Hosts240SilentOnLink)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The same pass one host after another (--parallel 1), as older versions ran it: about
// 240 x 300 ms, so once.
void BM_Status250Hosts240SilentOnLinkOneAtATime(benchmark::State& state) {
    const TestLan* lan = ProbeComparisonLan(state);
    if (!lan)
        return;
    const std::vector<std::string> addresses = AddressRange(kOnLinkFirst, 250);
    const std::string settings = HostListSettings(addresses, kIcmpSettings);
    RunComparison(state, *lan,
                  {NudgerctlCheck("nudgerctl_parallel_1", settings, {"--parallel", "1"})},
                  addresses);
}
BENCHMARK(BM_Status250Hosts240SilentOnLinkOneAtATime)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// 1,000 hosts behind a router that drops the silent ones: 20 answering, 980 silent. Routed,
// so the pass needs no neighbour entry per silent host.
void BM_Status1000Hosts980SilentRouted(benchmark::State& state) {
    const TestLan* lan = ProbeComparisonLan(state);
    if (!lan)
        return;
    const std::vector<std::string> addresses = AddressRange(kRoutedFirst, 1000);
    const std::string settings = HostListSettings(addresses, kIcmpSettings);
    RunComparison(state, *lan, {NudgerctlCheck("nudgerctl", settings), FpingStatus(addresses)},
                  addresses);
}
BENCHMARK(BM_Status1000Hosts980SilentRouted)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The ping command method (NO_EXTERNAL_COMMAND 0): 40 hosts, 10 answering and 30 silent on
// the link, with pings in parallel against one ping after another.
void BM_StatusPingCommand40Hosts30Silent(benchmark::State& state) {
    const TestLan* lan = ProbeComparisonLan(state);
    if (!lan)
        return;
    std::vector<std::string> addresses;
    for (int host = 10; host <= 100; host += 10)
        addresses.push_back("10.77.0." + std::to_string(host));
    for (const std::string& silent : AddressRange("10.77.0.201", 30))
        addresses.push_back(silent);
    const std::string settings = HostListSettings(addresses, kPingSettings);
    RunComparison(state, *lan,
                  {NudgerctlCheck("nudgerctl", settings),
                   NudgerctlCheck("nudgerctl_parallel_1", settings, {"--parallel", "1"}, false)},
                  addresses);
}
BENCHMARK(BM_StatusPingCommand40Hosts30Silent)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
