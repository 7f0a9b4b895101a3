// nudgerctl given CAP_NET_RAW (by setcap on its file, or as an ambient capability by a
// wrapper) and run by an ordinary user: it keeps the capability only until its raw ICMP
// sockets are open, probes over them afterwards, and no program it starts gets anything.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/ArpLan.h"
#include "tests/cli/CliLan.h"
#include "tests/support/ProcessCapabilities.h"
#include "tests/support/StandIn.h"
#include "tests/support/UserSandbox.h"

namespace {

using namespace std::chrono_literals;

struct Launch {
    const char* name;
    const char* fileCapability;  // on the copy of nudgerctl
    bool ambientRaw;             // handed on by the wrapper
};
const Launch kLaunches[] = {
    {"file capability", "cap_net_raw+ep", false},
    {"ambient capability from a wrapper", "", true},
};

std::string LinkTarget(const std::string& path) {
    char buffer[4096];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
    return n < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(n));
}

// The running process of program (by its executable), or -1.
pid_t FindProcess(const std::string& program) {
    DIR* proc = ::opendir("/proc");
    pid_t found = -1;
    while (const dirent* entry = proc ? ::readdir(proc) : nullptr) {
        const pid_t pid = std::atoi(entry->d_name);
        if (pid > 0 && LinkTarget("/proc/" + std::to_string(pid) + "/exe") == program) {
            found = pid;
            break;
        }
    }
    if (proc)
        ::closedir(proc);
    return found;
}

// The capabilities of program's process once it runs a second thread (at work, after the
// privilege went); none when it is not seen so within limit.
std::optional<StatusCapabilities> CapabilitiesAtWork(const std::string& program,
                                                     std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        const pid_t pid = FindProcess(program);
        if (pid > 0 && ReadThreadCount(pid) >= 2)
            if (auto held = ReadStatusCapabilities(pid))
                return held;
        std::this_thread::sleep_for(5ms);
    }
    return std::nullopt;
}

}  // namespace

class CliCapabilities : public CliLan {
  protected:
    void SetUp() override {
        CliLan::SetUp();
        if (IsSkipped())
            return;
        if (const std::string reason = UserSandbox::SkipReason(); !reason.empty())
            GTEST_SKIP() << reason;
        standIns_.AllowUser(sandbox_.Uid(), sandbox_.Gid());
    }

    // nudgerctl as the user, in the client namespace, on the sandbox's settings file.
    CtlRun UserRun(const Launch& launch, std::vector<std::string> args) {
        const std::string copy = sandbox_.Install(
            NudgerctlPath(), std::string("ctl-") + std::to_string(runs_++), launch.fileCapability);
        args.insert(args.begin(), {"--settings", sandbox_.File("nudger.ini")});
        CtlRun run{args, {}, Lan().Client().ns};
        run.program = copy;
        run.wrapper = UserSandbox::AsUser(launch.ambientRaw);
        return run;
    }

    std::string Hosts() const {
        const LanMachine& alpha = Lan().Alpha();
        return Host(0, "alpha", alpha.address, "255.255.255.0", alpha.mac) +
               Host(1, "absent", TestLan::kAbsentAddress, "255.255.255.0", "02:4E:55:00:00:C8");
    }

    UserSandbox sandbox_;
    StandInPrograms standIns_{{"ping", "net"}};
    int runs_ = 0;
};

// A command that runs a program: nudgerctl has given everything up by then (the parent's
// sets as the started program sees them), and the program holds nothing.
TEST_F(CliCapabilities, ProgramsItStartsGetNothing) {
    struct Command {
        const char* settings;
        std::vector<std::string> args;
        const char* program;
    };
    const Command commands[] = {
        {"[SETTING]\nNO_EXTERNAL_COMMAND=0\n", {"check", "alpha"}, "ping"},
        {"[SETTING]\nENABLE_REMOTE_SHUTDOWN=1\n", {"shutdown", "alpha", "--yes"}, "net"},
    };
    for (const Launch& launch : kLaunches) {
        for (const Command& command : commands) {
            SCOPED_TRACE(std::string(launch.name) + ", " + command.args[0]);
            const std::size_t before = standIns_.Calls().size();
            sandbox_.Write("nudger.ini", std::string(command.settings) + Hosts());
            const CtlResult result = RunCtl(UserRun(launch, command.args));
            EXPECT_EQ(result.exitCode, 0) << result.err;
            const std::vector<StandInCall> calls = standIns_.Calls();
            ASSERT_EQ(calls.size(), before + 1) << result.err;
            const StandInCall& call = calls.back();
            EXPECT_EQ(call.argv[0], command.program);
            const auto own = ParseStatusCapabilities(call.status);
            const auto parent = ParseStatusCapabilities(call.parentStatus);
            ASSERT_TRUE(own && parent);
            EXPECT_TRUE(own->Empty()) << "started program: " << Describe(*own);
            EXPECT_TRUE(parent->Empty()) << "nudgerctl: " << Describe(*parent);
        }
    }
}

// ICMP probes with the datagram socket closed (ping_group_range "1 0"): only the raw
// sockets opened before the capability went can answer them, and no ping runs.
TEST_F(CliCapabilities, ProbesOverTheRawSocketsItOpenedBeforeDroppingThem) {
    for (const Launch& launch : kLaunches) {
        SCOPED_TRACE(launch.name);
        sandbox_.Write("nudger.ini", "[SETTING]\nNO_EXTERNAL_COMMAND=1\n" + Hosts());

        const CtlResult check = RunCtl(UserRun(launch, {"check"}));
        EXPECT_EQ(check.out, "0  alpha (10.1.1.10)  up\n1  absent (10.1.1.200)  down\n")
            << check.err;

        const CtlResult collect =
            RunCtl(UserRun(launch, {"collect", "10.1.1.10", "10.1.1.11", "--timeout", "500"}));
        EXPECT_EQ(collect.exitCode, 0) << collect.err;
        EXPECT_NE(collect.out.find("10.1.1.11  beta"), std::string::npos) << collect.out;
        EXPECT_TRUE(standIns_.Calls().empty());
    }
}

// While wake --wait probes two hosts at once (one on each of two threads, which start
// after the privilege went), the process holds nothing; the host that is up answers.
TEST_F(CliCapabilities, WaitingProbesHoldNoCapability) {
    for (const Launch& launch : kLaunches) {
        SCOPED_TRACE(launch.name);
        sandbox_.Write("nudger.ini", "[SETTING]\nNO_EXTERNAL_COMMAND=1\n" + Hosts());
        const CtlRun run = UserRun(launch, {"wake", "alpha", "absent", "--wait", "3"});
        CtlResult result;
        std::thread ctl([&] { result = RunCtl(run); });

        const std::optional<StatusCapabilities> whileWaiting = CapabilitiesAtWork(run.program, 10s);
        ctl.join();
        ASSERT_TRUE(whileWaiting) << "never saw the waiting process: " << result.err;
        EXPECT_TRUE(whileWaiting->Empty()) << Describe(*whileWaiting);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.out.find("alpha (10.1.1.10) answered after"), std::string::npos)
            << result.out << result.err;
        EXPECT_NE(result.err.find("absent (10.1.1.200) did not answer within 3.0 s"),
                  std::string::npos)
            << result.err;
        EXPECT_TRUE(standIns_.Calls().empty());
    }
}

// Sockets opened ahead leave the command descriptors of its own: a wait for more hosts than
// the descriptor limit allows sends every magic packet. Probed one by one, each host over a
// channel of its own, the hosts beyond the reserve are probed with the ping command; probed
// together, one channel serves them all.
TEST_F(CliCapabilities, OpeningAheadLeavesDescriptorsForTheCommand) {
    std::string hosts;
    constexpr int kHosts = 40;
    for (int i = 0; i < kHosts; ++i) {
        hosts += Host(i, "far", "10.1.1." + std::to_string(100 + i), "255.255.255.0",
                      "02:4E:55:00:01:" + std::to_string(10 + i));
    }
    for (const bool oneByOne : {true, false}) {
        SCOPED_TRACE(oneByOne ? "one by one" : "together");
        // Echo only: the reserve of ICMP sockets is what this test is about.
        sandbox_.Write("nudger.ini",
                       std::string("[SETTING]\nNO_EXTERNAL_COMMAND=1\nPRESENCE_TCP_PORTS=\n") +
                           (oneByOne ? "PARALLEL_PROBES=1\n" : "") + hosts);
        const std::size_t pingsBefore = standIns_.Calls().size();
        standIns_.SetExitCode(1);
        CtlRun run = UserRun(kLaunches[0], {"wake", "far", "--wait", "1"});
        run.wrapper.insert(run.wrapper.begin(), {"prlimit", "--nofile=32:32", "--"});
        const CtlResult result = RunCtl(run);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err.find("Too many open files"), std::string::npos) << result.err;
        int sent = 0;
        for (const std::string& line : Lines(result.out))
            sent += line.find(": magic packet sent to 10.1.1.255 port ") != std::string::npos;
        EXPECT_EQ(sent, kHosts) << result.out << result.err;
        int silent = 0;
        for (const std::string& line : Lines(result.err))
            silent += line.find(" did not answer within 1.0 s") != std::string::npos;
        EXPECT_EQ(silent, kHosts) << result.err;
        EXPECT_EQ(standIns_.Calls().size() == pingsBefore, !oneByOne)
            << "the hosts beyond the reserve are probed with ping only when one by one";
    }
}

// A sweep of a /22 on the link asks by ARP over the socket opened before the capability
// went: while it runs the process holds nothing, and it still finds the host that ignores
// echo, with the MAC of its reply.
TEST_F(CliCapabilities, ArpSweepsOverTheSocketOpenedBeforeDroppingIt) {
    ArpLan::Build(Lan());
    for (const Launch& launch : kLaunches) {
        SCOPED_TRACE(launch.name);
        sandbox_.Write("nudger.ini", "[SETTING]\nNO_EXTERNAL_COMMAND=1\nPRESENCE_TCP_PORTS=\n");
        // Long enough to be seen at work: 1,022 silent addresses, 64 at a time.
        CtlRun run = UserRun(launch, {"collect", ArpLan::kFirst, ArpLan::kLast, "--netmask",
                                      ArpLan::kNetmask, "--timeout", "300", "--parallel", "64"});
        run.timeout = 60s;
        CtlResult result;
        std::thread ctl([&] { result = RunCtl(run); });
        const std::optional<StatusCapabilities> whileSweeping =
            CapabilitiesAtWork(run.program, 20s);
        ctl.join();
        ASSERT_TRUE(whileSweeping) << "never saw the sweeping process: " << result.err;
        EXPECT_TRUE(whileSweeping->Empty()) << Describe(*whileSweeping);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(result.err.find("collect: asks by ARP itself on eth0"), std::string::npos)
            << result.err;
        EXPECT_NE(result.out.find("10.5.2.10  -  " + Lan().Mute().mac + "\n"), std::string::npos)
            << result.out;
        EXPECT_NE(result.out.find("10.5.1.10  -  " + Lan().Alpha().mac + "\n"), std::string::npos)
            << result.out;
    }
}
