// Repeated work gives back what it takes: descriptors, threads and heap are counted in the
// process before and after thousands of probes, wake-ups, command runs and sweeps in the test
// LAN. The address sanitizer build adds its leak check at exit.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/base/Address.h"
#include "monitor/CollectWorker.h"
#include "monitor/StatusWorker.h"
#include "net/MagicPacket.h"
#include "net/PingCommand.h"
#include "tests/monitor/MonitorTestSupport.h"
#include "tests/support/ResourceCheck.h"

namespace {

struct Workload {
    const char* name;
    int rounds;
    // Builds the work for one LAN; the returned function does one round.
    std::function<std::function<void()>(const TestLan&, HostArray&)> prepare;
};

void PrintTo(const Workload& w, std::ostream* os) {
    *os << w.name;
}

Options ProbeOptions(int32_t noExternalCommand, int32_t timeout) {
    Options options;
    options.NO_EXTERNAL_COMMAND = noExternalCommand;
    options.ICMP_TIME_OUT = timeout;
    return options;
}

tHostInfo Host(const std::string& ip) {
    return MakeHostInfo("", "", ip, TestLan::kNetmask, "", 0);
}

// Ten hosts: nine that answer (the client and alpha and beta by both of their addresses,
// some twice, and the mute machine, whose TCP resets) and one that never does.
void AppendPassHosts(const TestLan& lan, HostArray& hosts) {
    for (const LanMachine* m : {&lan.Client(), &lan.Alpha(), &lan.Beta()}) {
        hosts.Append(Host(m->address));
        hosts.Append(Host(m->wideAddress));
    }
    hosts.Append(Host(lan.Alpha().address));
    hosts.Append(Host(lan.Beta().address));
    hosts.Append(Host(lan.Mute().address));
    hosts.Append(Host(TestLan::kAbsentAddress));
}

// A round is one status pass over the hosts; a pass opens its own ICMP channel.
std::function<void()> Passes(HostArray& hosts, const Options& options) {
    auto worker = std::make_shared<StatusWorker>(
        hosts, [](const MonitorReport&) {}, [](const PendingMessage&) {});
    worker->SetOptions(options);
    return [worker] { worker->CheckHosts(-1); };
}

std::function<void()> StatusPasses(const TestLan& lan, HostArray& hosts) {
    AppendPassHosts(lan, hosts);
    return Passes(hosts, ProbeOptions(1, 2));
}

std::function<void()> WakeUps(const TestLan& lan, HostArray&) {
    const std::string address = lan.Alpha().address;
    const std::string mac = lan.Alpha().mac;
    return [address, mac] {
        ASSERT_EQ(WOL_SendMagicPacket(address, TestLan::kNetmask, mac, 7), kWolSent);
    };
}

// The ping command to a host that answers: a program started and waited for each time.
std::function<void()> PingCommands(const TestLan& lan, HostArray&) {
    const std::string address = lan.Alpha().address;
    return [address] { ASSERT_EQ(CMD_Ping(address, 1000), 0); };
}

// A sweep of eight addresses (alpha and beta answer) on a worker thread of its own, and the
// found hosts removed again so that every sweep finds and looks them up anew.
std::function<void()> Sweeps(const TestLan&, HostArray& hosts) {
    return [&hosts] {
        CollectRequest request;
        request.start = NET_ParseIPv4("10.1.1.8");
        request.end = NET_ParseIPv4("10.1.1.15");
        request.netmask = NET_ParseIPv4(TestLan::kNetmask);
        request.timeout = 5;
        request.noExternalCommand = 1;
        CollectWorker worker(hosts, [](const MonitorReport&) {});
        ASSERT_TRUE(worker.Start(request));
        worker.Join();
        ASSERT_EQ(hosts.Count(), 2);
        hosts.Clear();
    };
}

// Passes with many probes in flight: the ten hosts above and silent addresses of the link,
// every request of a pass out before the first deadline. The ICMP channel, or the most ping
// processes at once with the ping command (fewer silent hosts there: each is a process).
std::function<void()> ParallelStatusPasses(const TestLan& lan, HostArray& hosts,
                                           int32_t noExternalCommand) {
    AppendPassHosts(lan, hosts);
    const int silent = noExternalCommand != 0 ? 50 : 20;
    for (int host = 100; host < 100 + silent; ++host)
        hosts.Append(Host("10.1.1." + std::to_string(host)));
    // Room for a live host's answer on a loaded machine: every round asserts all nine.
    Options options = ProbeOptions(noExternalCommand, 60);
    options.PARALLEL_PROBES = 512;
    const std::function<void()> pass = Passes(hosts, options);
    return [pass, &hosts] {
        pass();
        int answering = 0;
        for (const tHostInfo& host : hosts.Snapshot())
            answering += host.bActive != 0 ? 1 : 0;
        ASSERT_EQ(answering, 9);  // no probe lost to a shortage the rounds would cause
    };
}

// A parallel sweep of 10.1.1.1 - 10.1.1.62 (the client, alpha and beta answer echo, the mute
// machine resets TCP; every other address answers nothing), its found hosts removed again.
std::function<void()> ParallelSweeps(const TestLan&, HostArray& hosts) {
    return [&hosts] {
        CollectRequest request;
        request.start = NET_ParseIPv4("10.1.1.1");
        request.end = NET_ParseIPv4("10.1.1.62");
        request.netmask = NET_ParseIPv4(TestLan::kNetmask);
        request.timeout = 50;  // a live host's answer must fit in, even on a loaded machine
        request.noExternalCommand = 1;
        request.parallel = 512;
        CollectWorker worker(hosts, [](const MonitorReport&) {});
        ASSERT_TRUE(worker.Start(request));
        worker.Join();
        ASSERT_EQ(hosts.Count(), 4);
        hosts.Clear();
    };
}

class ResourcesStayFlat : public MonitorLanTest, public ::testing::WithParamInterface<Workload> {};

TEST_P(ResourcesStayFlat, AcrossManyRounds) {
    const Workload& workload = GetParam();
    InClient([&] {
        HostArray hosts;
        const std::function<void()> round = workload.prepare(Lan(), hosts);
        ExpectResourcesFlat(workload.name, workload.rounds, round);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Load, ResourcesStayFlat,
    ::testing::Values(Workload{"ProbesInStatusPasses", 1000, StatusPasses},  // 10,000 probes
                      Workload{"WakeUps", 1000, WakeUps},
                      Workload{"PingCommandRuns", 1000, PingCommands},
                      Workload{"Sweeps", 100, Sweeps},
                      Workload{"ParallelIcmpStatusPasses", 100,
                               [](const TestLan& lan, HostArray& hosts) {
                                   return ParallelStatusPasses(lan, hosts, 1);
                               }},
                      Workload{"ParallelPingCommandPasses", 100,
                               [](const TestLan& lan, HostArray& hosts) {
                                   return ParallelStatusPasses(lan, hosts, 0);
                               }},
                      Workload{"ParallelSweeps", 100, ParallelSweeps}),
    [](const ::testing::TestParamInfo<Workload>& param) { return std::string(param.param.name); });

}  // namespace
