// A wake from the command line, whole process from start to exit, in the namespace test
// LAN: nudgerctl against the common Linux wakers, wakeonlan (Perl, UDP broadcast like
// ours) and etherwake (C, a raw Ethernet frame), and `true` as the floor of any process.
// Each run wakes the same host; output goes to /dev/null. nudgerctl runs as an installation holds
// it (InstalledNudgerctl), like the others. Besides one benchmark per program, an
// interleaved run takes them in turn, so that load on the machine falls on all of them alike, and
// reports each one's median.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchLan.h"
#include "bench/ProgramRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestLan.h"

namespace {

// The command line of each waker for the LAN's host alpha.
struct Waker {
    const char* name;
    std::vector<std::string> argv;  // empty when the program is not installed
};

std::string SettingsFile(const TestLan& lan) {
    static const TempDir dir;
    const std::string path = dir.File("nudger.ini");
    std::ofstream(path) << "[HOST_0]\nHOST_NAME=alpha\nCOMMENT=\nIP_ADDR=" << lan.Alpha().address
                        << "\nNET_MASK=" << TestLan::kNetmask << "\nMAC_ADDR=" << lan.Alpha().mac
                        << "\n";
    return path;
}

// A copy of the build's nudgerctl written in one piece, as a package or `install` writes it.
// The linker writes its file a few kilobytes at a time, and the kernel keeps a file written
// so in as many small pieces of the page cache: every start of it then maps its pages one
// small piece at a time, some 40 to 70 us more than the same bytes written at once (or read
// back from the disk), the form in which `true` and etherwake are run.
std::string InstalledNudgerctl() {
    static const TempDir dir;
    const std::string path = dir.File("nudgerctl");
    const std::string program = TempDir::ReadFile(NUDGERCTL_PATH);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755);
    const bool written = fd >= 0 && ::write(fd, program.data(), program.size()) ==
                                        static_cast<ssize_t>(program.size());
    if (fd >= 0)
        ::close(fd);
    if (program.empty() || !written)
        throw std::runtime_error("cannot copy " NUDGERCTL_PATH " to " + path);
    return path;
}

std::vector<Waker> Wakers(const TestLan& lan) {
    static const std::string settings = SettingsFile(lan);
    static const std::string nudgerctl = InstalledNudgerctl();
    std::vector<Waker> wakers = {
        {"nudgerctl", {nudgerctl, "--settings", settings, "wake", "alpha"}},
        {"wakeonlan", {FindOnPath("wakeonlan"), "-i", "10.1.1.255", "-p", "7", lan.Alpha().mac}},
        {"etherwake", {FindOnPath("etherwake"), "-i", "eth0", lan.Alpha().mac}},
        // The floor: a process that does nothing.
        {"true", {FindOnPath("true")}},
    };
    for (Waker& waker : wakers)
        if (waker.argv[0].empty())
            waker.argv.clear();
    return wakers;
}

// One waker, a whole process per iteration (its own time, manual).
void BM_WakeProcess(benchmark::State& state) {
    const TestLan* lan = SharedLan(state);
    if (!lan)
        return;
    const Waker waker = Wakers(*lan)[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(waker.name);
    if (waker.argv.empty()) {
        state.SkipWithError(
            (std::string(waker.name) + " is not installed (scripts/bench installs it)").c_str());
        return;
    }
    // The child runs in the namespace of the thread that starts it.
    ScopedNetworkNamespace inClient(lan->Client().ns);
    std::vector<double> runs;
    for (auto _ : state) {
        const ProgramRun run = RunProgram(waker.argv);
        if (run.exitCode != 0) {
            state.SkipWithError((std::string(waker.name) + " failed").c_str());
            return;
        }
        state.SetIterationTime(run.ms / 1e3);
        runs.push_back(run.ms);
    }
    state.counters["median_ms"] = Median(runs);
}
BENCHMARK(BM_WakeProcess)
    ->DenseRange(0, 3)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The three in turn, in a rotating order, each iteration one run of each.
void BM_WakeProcessInterleaved(benchmark::State& state) {
    const TestLan* lan = SharedLan(state);
    if (!lan)
        return;
    const std::vector<Waker> wakers = Wakers(*lan);
    for (const Waker& waker : wakers) {
        if (waker.argv.empty()) {
            state.SkipWithError(
                (std::string(waker.name) + " is not installed (scripts/bench installs it)")
                    .c_str());
            return;
        }
    }
    ScopedNetworkNamespace inClient(lan->Client().ns);
    std::vector<std::vector<double>> runs(wakers.size());
    std::size_t turn = 0;
    for (auto _ : state) {
        for (std::size_t k = 0; k < wakers.size(); ++k) {
            const std::size_t i = (turn + k) % wakers.size();
            const ProgramRun run = RunProgram(wakers[i].argv);
            if (run.exitCode != 0) {
                state.SkipWithError((std::string(wakers[i].name) + " failed").c_str());
                return;
            }
            runs[i].push_back(run.ms);
        }
        ++turn;
    }
    for (std::size_t i = 0; i < wakers.size(); ++i)
        state.counters[std::string(wakers[i].name) + "_ms"] = Median(runs[i]);
    state.counters["wakeonlan_per_nudgerctl"] = Median(runs[1]) / Median(runs[0]);
    state.counters["etherwake_per_nudgerctl"] = Median(runs[2]) / Median(runs[0]);
    state.counters["nudgerctl_per_true"] = Median(runs[0]) / Median(runs[3]);
}
BENCHMARK(BM_WakeProcessInterleaved)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
