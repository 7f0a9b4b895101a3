#include "monitor/CollectWorker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "core/base/Address.h"
#include "tests/monitor/MonitorTestSupport.h"

using namespace std::chrono_literals;

namespace {

std::uint32_t Ip(const std::string& text) {
    return NET_ParseIPv4(text);
}

CollectRequest Sweep(const std::string& start, const std::string& end, int32_t timeout = 100,
                     int32_t noExternalCommand = 1, int32_t maxHostNum = 100,
                     int32_t parallel = 1) {
    CollectRequest r;
    r.parallel = parallel;
    r.start = Ip(start);
    r.end = Ip(end);
    r.netmask = Ip(TestLan::kNetmask);
    r.timeout = timeout;
    r.noExternalCommand = noExternalCommand;
    r.maxHostNum = maxHostNum;
    return r;
}

tHostInfo Listed(const std::string& ip) {
    return MakeHostInfo("listed", "", ip, "", "", 0);
}

// The record a sweep makes for a machine of the LAN.
tHostInfo Collected(const LanMachine& m) {
    return MakeHostInfo(m.name, "", m.address, TestLan::kNetmask, m.mac, 1);
}

Posted Address(const std::string& ip) {
    return MONITOR_COLLECT_ADDRESS{Ip(ip)};
}
Posted Found(int n, const std::string& ip) {
    return MONITOR_COLLECT_FOUND{n, Ip(ip)};
}
Posted Done(CollectResult result) {
    return MONITOR_COLLECT_DONE{result};
}

// Runs one sweep to its end.
void RunSweep(HostArray& hosts, EventLog& log, const CollectRequest& request) {
    CollectWorker worker(hosts, log.Poster());
    ASSERT_TRUE(worker.Start(request));
    worker.Join();
    EXPECT_FALSE(worker.IsBusy());
    EXPECT_FALSE(worker.IsRunning());
}

}  // namespace

using CollectWorkerTest = MonitorLanTest;

// One address after another over the LAN's machines: client (.1), alpha (.10) and beta (.11)
// answer echo, mute (.30) resets TCP; alpha is listed already. (The whole /24 is swept with
// probes in flight in Sweeps.)
TEST_F(CollectWorkerTest, SweepOfTheLanAppendsTheNewAnswerersInAscendingOrder) {
    InClient([&] {
        HostArray hosts;
        hosts.Append(Listed(Lan().Alpha().address));
        EventLog log;
        // Every machine of the LAN and the silent addresses around them.
        RunSweep(hosts, log, Sweep("10.1.1.1", "10.1.1.40", 40));

        const std::vector<tHostInfo> after = hosts.Snapshot();
        ASSERT_EQ(after.size(), 4u);
        EXPECT_EQ(after[0], Listed(Lan().Alpha().address));
        EXPECT_EQ(after[1], Collected(Lan().Client()));
        EXPECT_EQ(after[2], Collected(Lan().Beta()));
        EXPECT_EQ(after[3], Collected(Lan().Mute()));

        std::vector<Posted> expected;
        int found = 0;
        for (int i = 1; i <= 40; ++i) {
            expected.push_back(Address("10.1.1." + std::to_string(i)));
            if (i == 1 || i == 10 || i == 11 || i == 30)
                expected.push_back(Found(++found, "10.1.1." + std::to_string(i)));
        }
        expected.push_back(Done(COLLECT_RESULT_ADDED));
        EXPECT_EQ(log.Events(), expected);
    });
}

template <class Report>
std::vector<Posted> Only(const std::vector<Posted>& events) {
    std::vector<Posted> only;
    for (const Posted& event : events)
        if (std::holds_alternative<Report>(event))
            only.push_back(event);
    return only;
}

// Each sweep one probe after another and with probes in flight together: the same addresses
// reported, the same answers, the same end and the same hosts appended in the same order;
// only when the answers come differs, so in flight the reports are compared kind by kind.
TEST_F(CollectWorkerTest, Sweeps) {
    // mute ignores echo and resets TCP: present all the same.
    const std::string alpha = "10.1.1.10", beta = "10.1.1.11", mute = "10.1.1.30";
    enum Modes { kOneByOne = 1, kInFlight = 2, kBoth = 3 };
    struct Case {
        const char* name;
        std::vector<std::string> listed;
        CollectRequest request;             // parallel is set below
        std::vector<Posted> events;         // as one probe after another reports them
        std::vector<std::string> appended;  // after the listed ones
        int modes;
    };
    auto addresses = [](const std::string& prefix, int from, int to) {
        std::vector<Posted> events;
        for (int i = from; i <= to; ++i)
            events.push_back(Address(prefix + std::to_string(i)));
        return events;
    };
    auto join = [](std::initializer_list<std::vector<Posted>> parts) {
        std::vector<Posted> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const Case cases[] = {
        {"every answerer listed",
         {alpha, beta},
         Sweep("10.1.1.9", "10.1.1.12"),
         {Address("10.1.1.9"), Address(alpha), Found(1, alpha), Address(beta), Found(2, beta),
          Address("10.1.1.12"), Done(COLLECT_RESULT_NONE)},
         {},
         kBoth},
        {"ping command",
         {alpha},
         Sweep("10.1.1.9", "10.1.1.12", 300, 0),
         {Address("10.1.1.9"), Address(alpha), Found(1, alpha), Address(beta), Found(2, beta),
          Address("10.1.1.12"), Done(COLLECT_RESULT_ADDED)},
         {beta},
         kBoth},
        {"ping commands in flight over more addresses than run at once",
         {beta},
         Sweep("10.1.1.8", "10.1.1.31", 300, 0),
         join({addresses("10.1.1.", 8, 10),
               {Found(1, alpha), Address(beta), Found(2, beta)},
               addresses("10.1.1.", 12, 30),
               {Found(3, mute)},
               addresses("10.1.1.", 31, 31),
               {Done(COLLECT_RESULT_ADDED)}}),
         {alpha, mute},
         kInFlight},
        {"the LAN's /24, alpha listed",
         {alpha},
         Sweep("10.1.1.1", "10.1.1.254", 100),
         join({{Address("10.1.1.1"), Found(1, "10.1.1.1")},
               addresses("10.1.1.", 2, 10),
               {Found(2, alpha), Address(beta), Found(3, beta)},
               addresses("10.1.1.", 12, 30),
               {Found(4, mute)},
               addresses("10.1.1.", 31, 254),
               {Done(COLLECT_RESULT_ADDED)}}),
         {"10.1.1.1", beta, mute},
         kInFlight},  // one after another (.1 to .40): SweepOfTheLanAppendsTheNewAnswerers...
        {"the /8 addresses",
         {},
         Sweep("10.0.1.9", "10.0.1.12"),
         {Address("10.0.1.9"), Address("10.0.1.10"), Found(1, "10.0.1.10"), Address("10.0.1.11"),
          Found(2, "10.0.1.11"), Address("10.0.1.12"), Done(COLLECT_RESULT_ADDED)},
         {"10.0.1.10", "10.0.1.11"},
         kBoth},
        {"an unreachable route",
         {},
         Sweep("10.250.0.1", "10.250.0.9"),
         join({addresses("10.250.0.", 1, 9), {Done(COLLECT_RESULT_NONE)}}),
         {},
         kBoth},
        {"start equal to end; a listed text with a blank is another text",
         {alpha + " "},
         Sweep(alpha, alpha),
         {Address(alpha), Found(1, alpha), Done(COLLECT_RESULT_ADDED)},
         {alpha},
         kBoth},
        {"stops at MAX_HOST_NUM before the next probe",
         {"10.1.1.99"},
         Sweep("10.1.1.1", "10.1.1.12", 100, 1, 2),
         {Address("10.1.1.1"), Found(1, "10.1.1.1"), Done(COLLECT_RESULT_ADDED)},
         {"10.1.1.1"},
         kOneByOne},  // in flight: ParallelSweepAppendsUpToTheLimitInAddressOrder
        {"full from the start: nothing probed",
         {"10.1.1.99"},
         Sweep("10.1.1.1", "10.1.1.12", 100, 1, 1),
         {Done(COLLECT_RESULT_NONE)},
         {},
         kBoth},
        {"ends at 255.255.255.255 without wrapping",
         {},
         Sweep("255.255.255.254", "255.255.255.255"),
         {Address("255.255.255.254"), Address("255.255.255.255"), Done(COLLECT_RESULT_NONE)},
         {},
         kBoth},
        {"a reversed range holds nothing",
         {},
         Sweep(beta, alpha),
         {Done(COLLECT_RESULT_NONE)},
         {},
         kBoth},
    };
    InClient([&] {
        for (const Case& c : cases) {
            for (const int parallel : {1, 64}) {
                if (!(c.modes & (parallel == 1 ? kOneByOne : kInFlight)))
                    continue;
                SCOPED_TRACE(std::string(c.name) + ", in flight: " + std::to_string(parallel));
                HostArray hosts;
                for (const std::string& ip : c.listed)
                    hosts.Append(Listed(ip));
                EventLog log;
                CollectRequest request = c.request;
                request.parallel = parallel;
                RunSweep(hosts, log, request);
                const std::vector<Posted> events = log.Events();
                if (parallel == 1) {
                    EXPECT_EQ(events, c.events);
                } else {
                    EXPECT_EQ(Only<MONITOR_COLLECT_ADDRESS>(events),
                              Only<MONITOR_COLLECT_ADDRESS>(c.events));
                    EXPECT_EQ(Only<MONITOR_COLLECT_FOUND>(events),
                              Only<MONITOR_COLLECT_FOUND>(c.events));
                    ASSERT_FALSE(events.empty());
                    EXPECT_EQ(events.back(), c.events.back());
                }
                const std::vector<tHostInfo> after = hosts.Snapshot();
                ASSERT_EQ(after.size(), c.listed.size() + c.appended.size());
                for (std::size_t i = 0; i < c.listed.size(); ++i)
                    EXPECT_EQ(after[i], Listed(c.listed[i]));
                for (std::size_t i = 0; i < c.appended.size(); ++i) {
                    const tHostInfo& host = after[c.listed.size() + i];
                    EXPECT_STREQ(host.szIpAddr, c.appended[i].c_str());
                    EXPECT_EQ(host.bActive, 1);
                    EXPECT_STREQ(host.szNetMask, TestLan::kNetmask);
                    EXPECT_STRNE(host.szMacAddr, "");
                }
            }
        }
    });
}

// MAX_HOST_NUM with probes in flight together: the answers are kept in address order up to
// the limit, whatever came back first.
TEST_F(CollectWorkerTest, ParallelSweepAppendsUpToTheLimitInAddressOrder) {
    InClient([&] {
        HostArray hosts;
        hosts.Append(Listed("10.1.1.99"));
        EventLog log;
        RunSweep(hosts, log, Sweep("10.1.1.1", "10.1.1.12", 100, 1, 3, 64));
        const std::vector<tHostInfo> after = hosts.Snapshot();
        ASSERT_EQ(after.size(), 3u);
        EXPECT_EQ(after[1], Collected(Lan().Client()));
        EXPECT_EQ(after[2], Collected(Lan().Alpha()));
        EXPECT_EQ(log.Events().back(), Done(COLLECT_RESULT_ADDED));
    });
}

// Stop during a sweep with probes in flight: nothing more goes out, the answers of those in
// flight still count, and the end is reported as for one probe after another.
TEST_F(CollectWorkerTest, StopOfAParallelSweepKeepsWhatWasFound) {
    InClient([&] {
        HostArray hosts;
        EventLog log;
        CollectWorker worker(hosts, log.Poster());
        ASSERT_TRUE(worker.Start(Sweep("10.1.1.1", "10.1.1.254", 500, 1, 100, 4)));
        ASSERT_TRUE(log.WaitFor(Found(1, "10.1.1.1"), 10s));
        worker.Stop();
        worker.Join();
        const std::vector<Posted> events = log.Events();
        ASSERT_GE(events.size(), 3u);
        EXPECT_EQ(events[events.size() - 2], Done(COLLECT_RESULT_CANCELLED));
        EXPECT_EQ(events.back(), Done(COLLECT_RESULT_ADDED));
        EXPECT_LT(Only<MONITOR_COLLECT_ADDRESS>(events).size(), 20u);
        ASSERT_GE(hosts.Count(), 1);
        EXPECT_EQ(*hosts.At(0), Collected(Lan().Client()));
    });
}

// A reverse-lookup name longer than the field: cut to at most 127 bytes, never inside a
// character. Alpha answers on a second address whose name is 2 + 70 x 2 bytes long.
TEST_F(CollectWorkerTest, LongNameIsCutOnACharacterBoundary) {
    const std::string address = "10.1.1.77";
    std::string name = "ab";
    for (int i = 0; i < 70; ++i)
        name += "\u00e9";
    Lan().Ip(Lan().Alpha().ns, "addr add " + address + "/24 dev eth0\n");
    std::ofstream("/etc/netns/" + Lan().Client().ns + "/hosts", std::ios::app)
        << address << " " << name << "\n";
    InClient([&] {
        HostArray hosts;
        EventLog log;
        RunSweep(hosts, log, Sweep(address, address));
        ASSERT_EQ(hosts.Count(), 1);
        EXPECT_EQ(*hosts.At(0), MakeHostInfo(name.substr(0, 126), "", address, TestLan::kNetmask,
                                             Lan().Alpha().mac, 1));
    });
}

TEST_F(CollectWorkerTest, StopEndsAfterTheCurrentProbeAndKeepsWhatWasFound) {
    InClient([&] {
        HostArray hosts;
        EventLog log;
        CollectWorker worker(hosts, log.Poster());
        ASSERT_TRUE(worker.Start(Sweep("10.1.1.1", "10.1.1.60", 300)));
        ASSERT_TRUE(log.WaitFor(Address("10.1.1.3"), 10s));
        EXPECT_TRUE(worker.IsRunning());
        EXPECT_FALSE(worker.Start(Sweep("10.1.1.10", "10.1.1.10")));  // one sweep at a time
        worker.Stop();
        EXPECT_FALSE(worker.IsRunning());
        EXPECT_FALSE(worker.Start(Sweep("10.1.1.10", "10.1.1.10")));  // still finishing
        worker.Join();

        const std::vector<Posted> events = log.Events();
        ASSERT_GE(events.size(), 5u);
        EXPECT_EQ(events[events.size() - 2], Done(COLLECT_RESULT_CANCELLED));
        EXPECT_EQ(events.back(), Done(COLLECT_RESULT_ADDED));
        // The probe under way when Stop came was the last one.
        const Posted lastAddress = events[events.size() - 3];
        EXPECT_TRUE(lastAddress == Address("10.1.1.3") || lastAddress == Address("10.1.1.4"));
        ASSERT_EQ(hosts.Count(), 1);
        EXPECT_EQ(*hosts.At(0), Collected(Lan().Client()));

        // Once it has ended, a new sweep may start.
        EXPECT_TRUE(worker.Start(Sweep("10.1.1.10", "10.1.1.10")));
        worker.Join();
        EXPECT_EQ(log.Events().back(), Done(COLLECT_RESULT_ADDED));
        EXPECT_EQ(hosts.Count(), 2);
    });
}

TEST_F(CollectWorkerTest, DestroyingTheOwnerStopsAndJoinsTheSweep) {
    InClient([&] {
        HostArray hosts;
        EventLog log;
        {
            CollectWorker worker(hosts, log.Poster());
            ASSERT_TRUE(worker.Start(Sweep("10.1.1.1", "10.1.1.254", 300)));
            ASSERT_TRUE(log.WaitFor(Found(1, "10.1.1.1"), 10s));
        }
        const std::vector<Posted> events = log.Events();
        ASSERT_GE(events.size(), 2u);
        EXPECT_EQ(events[events.size() - 2], Done(COLLECT_RESULT_CANCELLED));
        EXPECT_EQ(events.back(), Done(COLLECT_RESULT_ADDED));
        EXPECT_EQ(hosts.Count(), 1);
    });
}

TEST_F(CollectWorkerTest, NoIcmpChannelEndsTheSweepBeforeAnyProbe) {
    InClient([&] {
        ScopedWithoutNetRaw noRaw;  // the worker thread inherits it
        HostArray hosts;
        EventLog log;
        RunSweep(hosts, log, Sweep("10.1.1.1", "10.1.1.12"));
        EXPECT_EQ(log.Events(), (std::vector<Posted>{Done(COLLECT_RESULT_ICMP_FAILED),
                                                     Done(COLLECT_RESULT_NONE)}));
        EXPECT_EQ(hosts.Count(), 0);
    });
}

// A sweep run elsewhere (on a relay) takes the place of the probes: the worker runs it on its
// own thread with the request, the array and the running flag, passes its reports on, and
// ends with the final result for the hosts it says it appended. Stop reaches it through the
// flag.
TEST(CollectWorkerGivenSweep, RunsInsteadOfTheProbesAndSeesStop) {
    HostArray hosts;
    EventLog log;
    CollectRequest request = Sweep("10.9.9.1", "10.9.9.3");
    const std::thread::id caller = std::this_thread::get_id();
    request.sweep = [&](const CollectSweepContext& sweep) {
        EXPECT_NE(std::this_thread::get_id(), caller);
        EXPECT_EQ(sweep.request.end, Ip("10.9.9.3"));
        sweep.post(MONITOR_COLLECT_ADDRESS{sweep.request.start});
        sweep.hosts.Append(MakeHostInfo("far", "", "10.9.9.1", "", "", 1));
        while (sweep.running())
            std::this_thread::sleep_for(1ms);
        sweep.post(MONITOR_COLLECT_DONE{COLLECT_RESULT_CANCELLED});
        return 1;
    };
    CollectWorker worker(hosts, log.Poster());
    ASSERT_TRUE(worker.Start(request));
    ASSERT_TRUE(log.WaitFor(Address("10.9.9.1"), 10s));
    EXPECT_TRUE(worker.IsBusy());
    worker.Stop();
    worker.Join();
    EXPECT_FALSE(worker.IsBusy());
    EXPECT_EQ(log.Events(),
              (std::vector<Posted>{Address("10.9.9.1"), Done(COLLECT_RESULT_CANCELLED),
                                   Done(COLLECT_RESULT_ADDED)}));
    EXPECT_EQ(hosts.Count(), 1);

    // Nothing appended: the sweep ends with NONE, and the worker takes the next one.
    EventLog second;
    CollectWorker again(hosts, second.Poster());
    request.sweep = [](const CollectSweepContext&) { return 0; };
    ASSERT_TRUE(again.Start(request));
    again.Join();
    EXPECT_EQ(second.Events(), std::vector<Posted>{Done(COLLECT_RESULT_NONE)});
}
