// A sweep of a /24 with firewalled machines among the live ones, in the namespace LAN of
// the probe comparisons (ProbeLan.h), against nmap and fping: on alpha, 10.77.0.30 drops
// echo requests (a TCP connect gets a reset) and 10.77.0.50 drops all IP and answers only
// ARP, so 10 machines are present and 8 answer echo. nudgerctl collect (10 ms an address)
// and `nmap -sn -n` as root (ARP on the link) must find all 10; fping, which sends echo
// only, finds 8: its runs count as runs with other answers, and its answering count says
// how many it found.

#include <benchmark/benchmark.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/ProbeLan.h"
#include "bench/ProgramRun.h"
#include "bench/ToolComparison.h"
#include "tests/support/Subprocess.h"

namespace {

constexpr const char* kEchoDropped = "10.77.0.30";
constexpr const char* kArpOnly = "10.77.0.50";

// The firewall of alpha's namespace for the life of the object.
class FirewalledHosts {
  public:
    explicit FirewalledHosts(const TestLan& lan) : ns_(lan.Alpha().ns) {
        const std::string dropEcho =
            "  ip daddr " + std::string(kEchoDropped) + " icmp type echo-request drop\n";
        const std::string dropAll = "  ip daddr " + std::string(kArpOnly) + " drop\n";
        Nft("table inet benchpresence {\n chain input {\n  type filter hook input priority 0;\n" +
            dropEcho + dropAll + " }\n}\n");
    }
    ~FirewalledHosts() {
        try {
            Nft("delete table inet benchpresence\n");
        } catch (const std::exception&) {
        }
    }
    FirewalledHosts(const FirewalledHosts&) = delete;
    FirewalledHosts& operator=(const FirewalledHosts&) = delete;

  private:
    void Nft(const std::string& rules) const {
        const ProcessResult result =
            RunProcess({"ip", "netns", "exec", ns_, "nft", "-f", "-"}, rules);
        if (result.exitCode != 0)
            throw std::runtime_error("nft: " + result.output);
    }
    std::string ns_;
};

void BM_Sweep254OnLinkFirewalled(benchmark::State& state) {
    const TestLan* lan = ProbeComparisonLan(state);
    if (!lan)
        return;
    if (FindOnPath("nft").empty()) {
        state.SkipWithError("nft is not installed");
        return;
    }
    const FirewalledHosts firewall(*lan);
    const std::vector<std::string> addresses = AddressRange(kOnLinkFirst, 254);
    const std::string settings = HostListSettings({}, "NO_EXTERNAL_COMMAND=1\n");
    std::vector<Contender> contenders = {
        {"nudgerctl",
         true,
         Program({NUDGERCTL_PATH, "--settings", settings, "collect", addresses.front(),
                  addresses.back(), "--netmask", "255.255.255.0", "--timeout", "10"}),
         [](const ProgramRun& run) { return AddressesOfLines(run.out); },
         StderrLines,
         {}},
        NmapDiscovery(TargetFile(addresses)),
        FpingRange(addresses.front(), addresses.back(), 10),
    };
    // Every machine present: the ones that answer echo, and the two firewalled ones.
    ToolComparison(*lan, std::move(contenders), AnsweringAmong(addresses)).Measure(state);
}
BENCHMARK(BM_Sweep254OnLinkFirewalled)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
