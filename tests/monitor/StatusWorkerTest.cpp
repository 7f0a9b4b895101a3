#include "monitor/StatusWorker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "core/base/SystemError.h"
#include "tests/monitor/MonitorTestSupport.h"
#include "tests/support/ThreadSleep.h"

using namespace std::chrono_literals;

namespace {

tHostInfo Host(const std::string& ip, const std::string& mask, int32_t flag,
               const std::string& name = "") {
    return MakeHostInfo(name, "", ip, mask, "", flag);
}

Options ProbeOptions(int32_t noExternalCommand, int32_t timeout, int32_t parallel = 1) {
    Options options;
    options.NO_EXTERNAL_COMMAND = noExternalCommand;
    options.ICMP_TIME_OUT = timeout;
    options.PARALLEL_PROBES = parallel;
    return options;
}

std::vector<int32_t> Flags(const HostArray& hosts) {
    std::vector<int32_t> flags;
    for (const tHostInfo& h : hosts.Snapshot())
        flags.push_back(h.bActive);
    return flags;
}

// Polls until pred holds; false after the limit.
template <class Pred>
bool Eventually(Pred pred, std::chrono::milliseconds limit = 10s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// A message handler that keeps what it was given, as a window's queued event would.
struct MessageInbox {
    std::mutex mutex;
    std::vector<PendingMessage> shown;
    std::atomic<pid_t> thread{0};  // the one that showed them: the worker's
    MessageHandler Handler() {
        return [this](const PendingMessage& m) {
            thread.store(gettid());
            std::lock_guard lock(mutex);
            shown.push_back(m);
        };
    }
    int Count() {
        std::lock_guard lock(mutex);
        return static_cast<int>(shown.size());
    }
    PendingMessage Last() {
        std::lock_guard lock(mutex);
        return shown.back();
    }
};

// The worker drops the requests of a pass only after its post, so a request sent the moment
// the post arrives could still fall into that gap (a window never asks that fast): the next
// request waits until the worker sleeps in its own wait for one. Its locks are never
// contended here, so sleeping on a word inside the worker means that wait.
bool WaitsForARequest(const StatusWorker& worker, const EventLog& log) {
    return Eventually([&] { return SleepsInside(log.PosterThread(), &worker, sizeof worker); });
}

}  // namespace

// Both ways of probing, the ICMP channel (1) and the ping command (0), one host after
// another and many at once: the same flags.
class StatusPass : public MonitorLanTest,
                   public ::testing::WithParamInterface<std::tuple<int32_t, int32_t>> {};

TEST_P(StatusPass, SetsTheFlagsOfProbedHostsOnlyAndPosts) {
    const auto [method, parallel] = GetParam();
    InClient([&] {
        struct Case {
            const char* ip;
            const char* mask;
            int32_t before;
            int32_t after;  // == before: must not be probed (a probe would change it)
        };
        const Case cases[] = {
            {"10.1.1.10", "255.255.255.0", 0, 1},      // alpha answers
            {"10.0.1.11", "", 0, 1},                   // beta, class netmask
            {"10.1.1.30", "255.255.255.0", 0, 1},      // mute ignores echo; TCP resets
            {TestLan::kAbsentAddress, "", 1, 0},       // nobody there
            {"10.1.1.255", "255.255.255.0", 1, 1},     // the subnet's broadcast
            {"10.255.255.255", "", 1, 1},              // broadcast under the class netmask
            {"10.1.1.10", "255.255.255.255", 0, 0},    // alpha, but a host netmask
            {"abc", "255.255.255.0", 1, 1},            // not an address
            {"", "255.255.255.0", 1, 1},               // no address
            {TestLan::kUnreachableAddress, "", 1, 0},  // an unreachable route
            {"10.1.1.10", "", 0, 1},                   // alpha again
            {TestLan::kAbsentAddress, "", 1, 0},       // nobody, again
        };
        HostArray hosts;
        for (const Case& c : cases)
            hosts.Append(Host(c.ip, c.mask, c.before));

        EventLog log;
        StatusWorker worker(hosts, log.Poster(), nullptr);
        worker.SetOptions(ProbeOptions(method, 300, parallel));
        worker.Start();
        worker.RequestRefresh();
        ASSERT_TRUE(log.WaitForCount<MONITOR_STATUS_UPDATED>(1, 20s));
        worker.Stop();

        const std::vector<int32_t> flags = Flags(hosts);
        for (std::size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(flags[i], cases[i].after) << cases[i].ip << " / " << cases[i].mask;
        EXPECT_EQ(log.Events(), (std::vector<Posted>{MONITOR_STATUS_UPDATED{}}));
    });
}

INSTANTIATE_TEST_SUITE_P(Methods, StatusPass,
                         ::testing::Combine(::testing::Values(1, 0), ::testing::Values(1, 64)),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param) ? "Icmp" : "PingCommand") +
                                    (std::get<1>(p.param) == 1 ? "OneByOne" : "InParallel");
                         });

using StatusWorkerTest = MonitorLanTest;

TEST_F(StatusWorkerTest, EmptyArrayStillPostsOncePerRequest) {
    InClient([&] {
        HostArray hosts;
        EventLog log;
        StatusWorker worker(hosts, log.Poster(), nullptr);
        worker.SetOptions(ProbeOptions(1, 100));
        worker.Start();
        worker.RequestRefresh();
        ASSERT_TRUE(log.WaitForCount<MONITOR_STATUS_UPDATED>(1, 5s));
        ASSERT_TRUE(WaitsForARequest(worker, log));
        worker.RequestRefresh();
        ASSERT_TRUE(log.WaitForCount<MONITOR_STATUS_UPDATED>(2, 5s));
        worker.Stop();
        EXPECT_EQ(log.Count<MONITOR_STATUS_UPDATED>(), 2);
    });
}

TEST_F(StatusWorkerTest, RequestsDuringAPassAreDroppedNotQueued) {
    InClient([&] {
        HostArray hosts;
        hosts.Append(Host(Lan().Alpha().address, TestLan::kNetmask, 0));
        for (int i = 201; i <= 205; ++i)
            hosts.Append(Host("10.1.1." + std::to_string(i), TestLan::kNetmask, 0));
        EventLog log;
        StatusWorker worker(hosts, log.Poster(), nullptr);
        worker.SetOptions(ProbeOptions(1, 250));  // a pass of about 1.25 s
        worker.Start();
        worker.RequestRefresh();
        // Alpha's flag shows that the pass has begun; the silent hosts keep it going.
        ASSERT_TRUE(Eventually([&] { return hosts.At(0)->bActive == 1; }));
        worker.RequestRefresh();
        worker.RequestRefresh();
        ASSERT_TRUE(log.WaitForCount<MONITOR_STATUS_UPDATED>(1, 10s));
        // Had a request survived the pass, the worker would run a second one before it
        // waited again, and post it.
        ASSERT_TRUE(WaitsForARequest(worker, log));
        EXPECT_EQ(log.Count<MONITOR_STATUS_UPDATED>(), 1);

        // The worker still serves the next request.
        worker.RequestRefresh();
        EXPECT_TRUE(log.WaitForCount<MONITOR_STATUS_UPDATED>(2, 10s));
        worker.Stop();
    });
}

TEST_F(StatusWorkerTest, StopDuringAPassEndsAfterTheHostBeingProbed) {
    InClient([&] {
        HostArray hosts;
        constexpr int kHosts = 8;
        for (int i = 0; i < kHosts; ++i)
            hosts.Append(Host("10.1.1." + std::to_string(201 + i), TestLan::kNetmask, 1));
        EventLog log;
        StatusWorker worker(hosts, log.Poster(), nullptr);
        worker.SetOptions(ProbeOptions(1, 300));
        worker.Start();
        worker.RequestRefresh();
        ASSERT_TRUE(Eventually([&] { return hosts.At(0)->bActive == 0; }));
        worker.Stop();
        EXPECT_FALSE(worker.IsRunFlagSet());

        // Host 0 was done, host 1 perhaps under way; no later host was touched.
        const std::vector<int32_t> flags = Flags(hosts);
        for (int i = 2; i < kHosts; ++i)
            EXPECT_EQ(flags[i], 1) << "host " << i;
        EXPECT_LE(log.Count<MONITOR_STATUS_UPDATED>(), 1);
    });
}

// With probes in flight together a stop sends nothing more: the hosts beyond those in
// flight keep their flags, and the worker ends once those in flight are decided.
TEST_F(StatusWorkerTest, StopDuringAParallelPassSendsNothingMore) {
    InClient([&] {
        HostArray hosts;
        constexpr int kHosts = 12;
        for (int i = 0; i < kHosts; ++i)
            hosts.Append(Host("10.1.1." + std::to_string(201 + i), TestLan::kNetmask, 1));
        EventLog log;
        StatusWorker worker(hosts, log.Poster(), nullptr);
        worker.SetOptions(ProbeOptions(1, 600, 3));
        worker.Start();
        worker.RequestRefresh();
        ASSERT_TRUE(Eventually([&] { return hosts.At(0)->bActive == 0; }));
        worker.Stop();

        // Hosts 0-2 went first; 3-5 perhaps as they ended; none later.
        const std::vector<int32_t> flags = Flags(hosts);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(flags[i], 0) << "host " << i;
        for (int i = 6; i < kHosts; ++i)
            EXPECT_EQ(flags[i], 1) << "host " << i;
        EXPECT_LE(log.Count<MONITOR_STATUS_UPDATED>(), 1);
    });
}

// Active Check of several rows probes them together and writes each row's own answer.
TEST_F(StatusWorkerTest, CheckHostsOfSeveralIndicesProbesThoseOnly) {
    InClient([&] {
        HostArray hosts;
        hosts.Append(Host(Lan().Alpha().address, TestLan::kNetmask, 0));
        hosts.Append(Host(TestLan::kAbsentAddress, TestLan::kNetmask, 1));
        hosts.Append(Host(Lan().Beta().address, TestLan::kNetmask, 0));
        hosts.Append(Host(TestLan::kAbsentAddress, TestLan::kNetmask, 1));
        StatusWorker worker(hosts, nullptr, nullptr);
        worker.SetOptions(ProbeOptions(1, 300, 64));
        worker.CheckHosts(std::vector<int>{0, 1, 7});  // 7 is past the end
        EXPECT_EQ(Flags(hosts), (std::vector<int32_t>{1, 0, 0, 1}));
    });
}

TEST_F(StatusWorkerTest, CheckHostsOfOneIndexIgnoresTheRunFlag) {
    InClient([&] {
        HostArray hosts;
        hosts.Append(Host(Lan().Alpha().address, TestLan::kNetmask, 0));
        hosts.Append(Host(Lan().Beta().address, TestLan::kNetmask, 0));
        StatusWorker worker(hosts, nullptr, nullptr);
        worker.SetOptions(ProbeOptions(1, 300));
        worker.CheckHosts(1);
        EXPECT_EQ(Flags(hosts), (std::vector<int32_t>{0, 1}));

        worker.Stop();          // never started: the run flag falls all the same
        worker.CheckHosts(-1);  // a full check stops at once
        EXPECT_EQ(Flags(hosts), (std::vector<int32_t>{0, 1}));
        worker.CheckHosts(0);  // one host is checked regardless
        worker.CheckHosts(2);  // past the end: nothing
        EXPECT_EQ(Flags(hosts), (std::vector<int32_t>{1, 1}));
    });
}

// No right to open an ICMP channel: CAP_NET_RAW dropped in the thread that starts the
// worker (the worker inherits it) and the namespace's default ping_group_range "1 0".
TEST_F(StatusWorkerTest, IcmpFailureIsShownAndHoldsThePassUntilDismissed) {
    InClient([&] {
        ScopedWithoutNetRaw noRaw;
        HostArray hosts;
        hosts.Append(Host(Lan().Alpha().address, TestLan::kNetmask, 0));
        EventLog log;
        MessageInbox inbox;
        StatusWorker worker(hosts, log.Poster(), inbox.Handler());
        worker.SetOptions(ProbeOptions(1, 300));
        worker.Start();
        worker.RequestRefresh();
        ASSERT_TRUE(Eventually([&] { return inbox.Count() == 1; }));

        const PendingMessage message = inbox.Last();
        EXPECT_EQ(message.Text().substr(0, message.Text().find('\n')),
                  "ICMP_Init(): error:(" + std::to_string(EPERM) + ")" + GetSystemErrorText(EPERM));
        EXPECT_NE(message.Text().find("ping_group_range"), std::string::npos) << message.Text();
        // The worker waits in the message: asleep there with no post yet (without that wait
        // it would post before it next slept), and nothing was probed.
        ASSERT_TRUE(Eventually([&] { return FutexSleptOn(inbox.thread.load()).has_value(); }));
        EXPECT_EQ(log.Count<MONITOR_STATUS_UPDATED>(), 0);
        message.Dismiss();
        ASSERT_TRUE(log.WaitForCount<MONITOR_STATUS_UPDATED>(1, 5s));
        EXPECT_EQ(hosts.At(0)->bActive, 0);

        // Each later pass shows it again. Closing the window with it still on screen must
        // not hang: Stop() releases the worker without a dismissal.
        ASSERT_TRUE(WaitsForARequest(worker, log));
        worker.RequestRefresh();
        ASSERT_TRUE(Eventually([&] { return inbox.Count() == 2; }));
        worker.Stop();
        EXPECT_FALSE(inbox.Last().IsDismissed());
        inbox.Last().Dismiss();  // the window's box closing late is harmless
        EXPECT_EQ(hosts.At(0)->bActive, 0);
    });
}

TEST_F(StatusWorkerTest, IcmpFailureOnTheCallingThreadReturnsOnceDismissed) {
    InClient([&] {
        ScopedWithoutNetRaw noRaw;
        HostArray hosts;
        hosts.Append(Host(Lan().Alpha().address, TestLan::kNetmask, 0));
        int shown = 0;
        // As the window does for its own probes: show the box modally, then dismiss.
        StatusWorker worker(hosts, nullptr, [&](const PendingMessage& m) {
            ++shown;
            m.Dismiss();
        });
        worker.SetOptions(ProbeOptions(1, 300));
        worker.CheckHosts(0);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(hosts.At(0)->bActive, 0);

        // The ping command needs no channel.
        worker.SetOptions(ProbeOptions(0, 300));
        worker.CheckHosts(0);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(hosts.At(0)->bActive, 1);
    });
}
