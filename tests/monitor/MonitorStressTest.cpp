// The window thread edits the host list while a status pass and a sweep run, the way a
// user may. Run under ThreadSanitizer by the test command; in every build it checks that
// each flag a probe wrote landed on the host that was probed.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/base/Address.h"
#include "monitor/CollectWorker.h"
#include "monitor/StatusWorker.h"
#include "tests/monitor/MonitorTestSupport.h"

using namespace std::chrono_literals;

namespace {

constexpr int32_t kNotProbed = 7;

struct Target {
    const char* ip;
    int expected;
};
// Live machines of the test LAN, and addresses where nothing answers.
constexpr Target kTargets[] = {
    {"10.1.1.1", 1},  {"10.1.1.10", 1},  {"10.1.1.11", 1},  {"10.0.1.10", 1}, {"10.0.1.11", 1},
    {"10.1.1.30", 1}, {"10.1.1.200", 0}, {"10.1.1.201", 0}, {"10.0.1.30", 1},
};

// Each host says in its comment which flag a probe must give it.
tHostInfo TargetHost(const Target& t, int serial) {
    // Appended piece by piece: GCC 12 misreads a chain of + on temporaries at -O3.
    std::string name = "h";
    name += std::to_string(serial);
    std::string comment = "expect:";
    comment += std::to_string(t.expected);
    return MakeHostInfo(name, comment, t.ip, "", "", kNotProbed);
}

}  // namespace

using MonitorStressTest = MonitorLanTest;

TEST_F(MonitorStressTest, PassesAndASweepWhileTheWindowEditsTheList) {
    InClient([&] {
        HostArray hosts;
        int serial = 0;
        for (int i = 0; i < 30; ++i)
            hosts.Append(TargetHost(kTargets[i % std::size(kTargets)], serial++));

        EventLog log;
        StatusWorker status(hosts, log.Poster(), nullptr);
        Options options;
        options.NO_EXTERNAL_COMMAND = 1;
        options.ICMP_TIME_OUT = 60;  // live machines answer well within it, even under load
        status.SetOptions(options);
        status.Start();
        CollectWorker collect(hosts, log.Poster());
        CollectRequest sweep;
        sweep.start = NET_ParseIPv4("10.1.1.1");
        sweep.end = NET_ParseIPv4("10.1.1.20");
        sweep.netmask = NET_ParseIPv4(TestLan::kNetmask);
        sweep.timeout = 30;
        sweep.noExternalCommand = 1;
        sweep.maxHostNum = 1000;

        // The window thread: edits, requests, its own single-host checks, new sweeps.
        std::mt19937 rng(7);
        std::vector<tHostInfo> clipboard;
        const auto end = std::chrono::steady_clock::now() + 4s;
        int sweeps = 0;
        while (std::chrono::steady_clock::now() < end) {
            const int count = hosts.Count();
            const int i = count ? static_cast<int>(rng() % count) : 0;
            const Target& t = kTargets[rng() % std::size(kTargets)];
            switch (rng() % 8) {
                case 0:
                    hosts.Insert(i, TargetHost(t, serial++));
                    break;
                case 1:
                    hosts.Append(TargetHost(t, serial++));
                    break;
                case 2:
                    if (count > 15)
                        hosts.Remove(i);
                    break;
                case 3:
                    hosts.Move(i, static_cast<int>(rng() % count));
                    break;
                case 4:  // cut two rows
                    if (count > 15) {
                        for (int k = 0; k < 2; ++k)
                            if (auto h = hosts.At(i)) {
                                clipboard.push_back(*h);
                                hosts.Remove(i);
                            }
                    }
                    break;
                case 5:  // paste them back elsewhere
                    for (const tHostInfo& h : clipboard)
                        hosts.Insert(i, h);
                    clipboard.clear();
                    break;
                case 6:
                    status.CheckHosts(i);
                    break;
                default:
                    status.RequestRefresh();
                    break;
            }
            // Sweeps alternate between one probe after another and many in flight; the
            // passes keep PARALLEL_PROBES at its default, many in flight.
            sweep.parallel = sweeps % 2 == 0 ? 64 : 1;
            if (!collect.IsBusy() && collect.Start(sweep))
                ++sweeps;
            std::this_thread::sleep_for(1ms);
        }
        collect.Stop();
        collect.Join();
        status.Stop();

        int probed = 0;
        for (const tHostInfo& h : hosts.Snapshot()) {
            if (std::strncmp(h.szComment, "expect:", 7) == 0) {
                const int expected = h.szComment[7] - '0';
                EXPECT_TRUE(h.bActive == kNotProbed || h.bActive == expected)
                    << h.szHostName << " " << h.szIpAddr << " flag " << h.bActive;
                probed += h.bActive != kNotProbed;
            } else {
                // Added by a sweep: only live machines answer one.
                EXPECT_EQ(h.bActive, 1) << h.szIpAddr;
                EXPECT_TRUE(std::strcmp(h.szIpAddr, "10.1.1.1") == 0 ||
                            std::strcmp(h.szIpAddr, "10.1.1.10") == 0 ||
                            std::strcmp(h.szIpAddr, "10.1.1.11") == 0)
                    << h.szIpAddr;
            }
        }
        EXPECT_GT(probed, 0);
        EXPECT_GT(log.Count<MONITOR_STATUS_UPDATED>(), 0);
        EXPECT_GT(sweeps, 1);
        // Every sweep ended with exactly one final result.
        int finals = 0;
        for (const Posted& p : log.Events())
            finals += p == Posted{MONITOR_COLLECT_DONE{COLLECT_RESULT_ADDED}} ||
                      p == Posted{MONITOR_COLLECT_DONE{COLLECT_RESULT_NONE}};
        EXPECT_EQ(finals, sweeps);
    });
}
