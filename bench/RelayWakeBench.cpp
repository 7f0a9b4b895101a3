// A wake through an OpenSSH relay, whole process from start to exit, from the client of the
// routed test network (tests/support/RelayLan): nudgerctl wake of a relayed host against
// the plain "ssh relay wakeonlan MAC" an admin would type, taken in turn in the same run so
// that load on the machine falls on both alike. Then the same two with the client's ssh
// config keeping one connection open (ControlMaster auto, ControlPath, ControlPersist):
// every session after the first rides on it, with no new TCP connection, key exchange or
// authentication, which on a real network is about one round trip. "ssh relay true" over
// that connection is the floor any relayed command pays.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/ProgramRun.h"
#include "tests/support/RelayLan.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestLan.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The relay network, built on first use; nullptr (the benchmark skipped) where it cannot be.
RelayLan* SharedRelayLan(benchmark::State& state) {
    static std::unique_ptr<RelayLan> lan;
    if (!lan) {
        if (const std::string reason = RelayLan::SkipReason(); !reason.empty()) {
            state.SkipWithError(reason.c_str());
            return nullptr;
        }
        lan = std::make_unique<RelayLan>(NUDGERCTL_PATH);
    }
    return lan.get();
}

// A command and the PATH it runs with (the client's SSH setup first).
struct Run {
    const char* name;
    std::vector<std::string> argv;
    std::string path;
};

// The first directory of a PATH: where the client's stand-in ssh is.
std::string SshOf(const std::string& path) {
    return path.substr(0, path.find(':')) + "/ssh";
}

std::vector<Run> Runs(const RelayLan& lan, const std::string& sshPath) {
    static const TempDir dir;
    const RelayLan::FarHost& far = lan.FarHosts()[0];
    const std::string settings = dir.File("nudger.ini");
    std::ofstream(settings) << "[RELAY]\n"
                            << RelayLan::kFarSubnet << "="
                            << RelayLan::Destination(RelayLan::kSshPort)
                            << "\n[HOST_0]\nHOST_NAME=" << far.name
                            << "\nCOMMENT=\nIP_ADDR=" << far.address
                            << "\nNET_MASK=" << RelayLan::kFarNetmask << "\nMAC_ADDR=" << far.mac
                            << "\n";
    const std::vector<std::string> ssh{SshOf(sshPath),
                                       "-o",
                                       "BatchMode=yes",
                                       "-p",
                                       std::to_string(RelayLan::kSshPort),
                                       "--",
                                       std::string("root@") + RelayLan::kRelayAddress};
    std::vector<std::string> wakeonlan = ssh;
    wakeonlan.insert(wakeonlan.end(),
                     {"wakeonlan", "-i", RelayLan::kFarBroadcast, "-p", "7", far.mac});
    std::vector<std::string> nothing = ssh;
    nothing.push_back("true");
    return {{"nudgerctl", {NUDGERCTL_PATH, "--settings", settings, "wake", far.name}, sshPath},
            {"ssh_wakeonlan", wakeonlan, sshPath},
            {"ssh_true", nothing, sshPath}};
}

// Where each run's standard error goes, so that a failure can say why.
const std::string& ErrorFile() {
    static const TempDir dir;
    static const std::string path = dir.File("stderr");
    return path;
}

// Starts the program with its PATH, waits for its end: the exit code, and its time in ms.
int RunOnce(const Run& run, double& ms) {
    std::vector<std::string> env{"PATH=" + run.path};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("PATH=", 0) != 0)
            env.emplace_back(*e);
    std::vector<char*> envp, args;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    for (const std::string& a : run.argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, ErrorFile().c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const auto start = Clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Failed(benchmark::State& state, const Run& run, int code) {
    const std::string said = TempDir::ReadFile(ErrorFile());
    state.SkipWithError(
        (std::string(run.name) + " failed (" + std::to_string(code) + "): " + said.substr(0, 300))
            .c_str());
}

// All six in turn, in a rotating order, each iteration one run of each: nudgerctl wake,
// ssh wakeonlan and ssh true, each with a new connection and over the kept one (whose
// first session, which opens it, is timed on its own).
void BM_RelayWakeProcess(benchmark::State& state) {
    RelayLan* lan = SharedRelayLan(state);
    if (!lan)
        return;
    std::vector<Run> runs = Runs(*lan, lan->SshPath());
    for (Run& run : Runs(*lan, lan->ControlMasterSshPath())) {
        run.name = run.name == std::string("nudgerctl")       ? "kept_nudgerctl"
                   : run.name == std::string("ssh_wakeonlan") ? "kept_ssh_wakeonlan"
                                                              : "kept_ssh_true";
        runs.push_back(run);
    }
    // The child runs in the namespace of the thread that starts it.
    ScopedNetworkNamespace inClient(lan->ClientNs());
    lan->StopControlMasters();
    double first = 0;
    if (const int code = RunOnce(runs[3], first); code != 0) {
        Failed(state, runs[3], code);
        return;
    }
    state.counters["kept_first_nudgerctl_ms"] = first;
    std::vector<std::vector<double>> times(runs.size());
    std::size_t turn = 0;
    for (auto _ : state) {
        for (std::size_t k = 0; k < runs.size(); ++k) {
            const std::size_t i = (turn + k) % runs.size();
            double ms = 0;
            if (const int code = RunOnce(runs[i], ms); code != 0) {
                Failed(state, runs[i], code);
                return;
            }
            times[i].push_back(ms);
        }
        ++turn;
    }
    lan->StopControlMasters();
    std::vector<double> median;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        median.push_back(Median(times[i]));
        state.counters[std::string(runs[i].name) + "_ms"] = median[i];
    }
    state.counters["nudgerctl_per_ssh_wakeonlan"] = median[0] / median[1];
    state.counters["kept_nudgerctl_per_kept_ssh_wakeonlan"] = median[3] / median[4];
    state.counters["kept_nudgerctl_per_kept_ssh_true"] = median[3] / median[5];
    state.counters["kept_nudgerctl_per_nudgerctl"] = median[3] / median[0];
}
BENCHMARK(BM_RelayWakeProcess)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
