#include "net/HostProbe.h"

#include <gtest/gtest.h>

#include <thread>

#include "net/IcmpChannel.h"
#include "tests/net/LanFixture.h"
#include "tests/support/StandIn.h"

TEST(HostProbe, WhichHostsAreProbed) {
    struct Case {
        const char* address;
        const char* netmask;
        bool probed;
    };
    const Case cases[] = {
        {"192.168.1.10", "255.255.255.0", true},
        {"192.168.1.10", "", true},
        {"10.1.1.10", "", true},
        {"192.168.1.255", "255.255.255.0", false},  // the subnet's broadcast address
        {"192.168.1.255", "", false},               // the same by the class default
        {"10.255.255.255", "", false},
        {"10.1.1.255", "255.255.255.0", false},
        {"10.1.1.255", "", true},  // an ordinary host of 10.0.0.0/8
        {"192.168.1.10", "255.255.255.255", false},
        {"", "255.255.255.0", false},
        {"not an address", "255.255.255.0", false},
        {"192.168.1.10", "not a mask", false},
        {"255.255.255.255", "0.0.0.0", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsProbeable(MakeHostInfo("h", "", c.address, c.netmask, "")), c.probed)
            << c.address << " / '" << c.netmask << "'";
    }
}

// Without a channel the probes run the ping command with ICMP_TIME_OUT; hosts that are not
// probed run nothing and keep their flag.
class HostProbeCommand : public ::testing::Test {
  protected:
    StandInPrograms standIns_{{"ping"}};
    Options options_;
    HostArray hosts_;
};

TEST_F(HostProbeCommand, CheckHostActiveWritesTheAnswerOrNothing) {
    options_.ICMP_TIME_OUT = 250;
    hosts_.Append(MakeHostInfo("pc", "", "192.168.1.10", "255.255.255.0", "", 0));
    hosts_.Append(MakeHostInfo("bc", "", "192.168.1.255", "255.255.255.0", "", 1));
    hosts_.Append(MakeHostInfo("empty", "", "", "", "", 1));

    EXPECT_TRUE(CheckHostActive(options_, hosts_, nullptr, 0));
    EXPECT_EQ(hosts_.At(0)->bActive, 1);
    standIns_.SetExitCode(1);
    EXPECT_FALSE(CheckHostActive(options_, hosts_, nullptr, 0));
    EXPECT_EQ(hosts_.At(0)->bActive, 0);

    standIns_.SetExitCode(0);
    EXPECT_FALSE(CheckHostActive(options_, hosts_, nullptr, 1));
    EXPECT_FALSE(CheckHostActive(options_, hosts_, nullptr, 2));
    EXPECT_FALSE(CheckHostActive(options_, hosts_, nullptr, 3));  // no such index
    EXPECT_FALSE(CheckHostActive(options_, hosts_, nullptr, -1));
    EXPECT_EQ(hosts_.At(1)->bActive, 1);
    EXPECT_EQ(hosts_.At(2)->bActive, 1);

    const auto calls = standIns_.Calls();
    ASSERT_EQ(calls.size(), 2u);  // the broadcast and the empty host ran nothing
    EXPECT_EQ(calls[0].argv, (std::vector<std::string>{"ping", "-n", "-c", "1", "-W", "0.250", "--",
                                                       "192.168.1.10"}));
}

// The answer lands on the host that was probed, even when the list changed meanwhile.
TEST_F(HostProbeCommand, AnswerFollowsTheHostWhenTheListChangesDuringTheProbe) {
    hosts_.Append(MakeHostInfo("pc", "", "192.168.1.10", "", "", 0));
    standIns_.SetDelayMs(300);
    std::thread editor([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        hosts_.Insert(0, MakeHostInfo("new", "", "192.168.1.20", "", "", 0));
    });
    EXPECT_TRUE(CheckHostActive(options_, hosts_, nullptr, 0));
    editor.join();
    EXPECT_EQ(hosts_.At(0)->bActive, 0);  // the inserted host was not probed
    EXPECT_EQ(hosts_.At(1)->bActive, 1);  // "pc", now at index 1
}

TEST_F(HostProbeCommand, IsHostAliveUsesPingUnlessNoExternalCommand) {
    options_.NO_EXTERNAL_COMMAND = 0;
    options_.ICMP_TIME_OUT = 300;
    EXPECT_TRUE(IsHostAlive(options_, "pc01"));
    standIns_.SetExitCode(1);
    EXPECT_FALSE(IsHostAlive(options_, "pc01"));
    ASSERT_EQ(standIns_.Calls().size(), 2u);
    EXPECT_EQ(standIns_.Calls()[0].argv.back(), "pc01");
}

using HostProbeLan = LanTest;

// NO_EXTERNAL_COMMAND on: ICMP on a channel of the probe's own; when no channel opens (no
// right to raw sockets, datagram sockets not allowed), the ping command answers instead.
TEST_F(HostProbeLan, IsHostAliveByIcmpAndFallsBackToPing) {
    Options options;
    options.NO_EXTERNAL_COMMAND = 1;
    options.ICMP_TIME_OUT = 2000;
    StandInPrograms standIns({"ping"});
    standIns.SetExitCode(1);  // the stand-in says "not alive": ICMP must not ask it
    Lan().RunInClient([&] {
        EXPECT_TRUE(IsHostAlive(options, Lan().Alpha().address));
        EXPECT_TRUE(IsHostAlive(options, "beta"));
    });
    EXPECT_TRUE(standIns.Calls().empty());

    standIns.SetExitCode(0);
    Lan().RunInClient([&] {
        ScopedWithoutNetRaw unprivileged;
        EXPECT_TRUE(IsHostAlive(options, Lan().Mute().address));  // the stand-in's answer
    });
    ASSERT_EQ(standIns.Calls().size(), 1u);
    EXPECT_EQ(standIns.Calls()[0].argv.back(), Lan().Mute().address);
}

TEST_F(HostProbeLan, CheckHostActiveWithChannelAndWithRealPing) {
    Options options;
    options.ICMP_TIME_OUT = 400;
    HostArray hosts;
    hosts.Append(MakeHostInfo("alpha", "", Lan().Alpha().address, TestLan::kNetmask, "", 0));
    hosts.Append(MakeHostInfo("absent", "", TestLan::kAbsentAddress, "", "", 1));
    hosts.Append(MakeHostInfo("mute", "", Lan().Mute().address, "", "", 1));
    for (const bool withChannel : {true, false}) {
        SCOPED_TRACE(withChannel ? "ICMP" : "ping command");
        Lan().RunInClient([&] {
            auto channel = withChannel ? ICMP_Init() : nullptr;
            ASSERT_EQ(channel != nullptr, withChannel);
            EXPECT_TRUE(CheckHostActive(options, hosts, channel.get(), 0));
            EXPECT_FALSE(CheckHostActive(options, hosts, channel.get(), 1));
            EXPECT_FALSE(CheckHostActive(options, hosts, channel.get(), 2));
        });
        EXPECT_EQ(hosts.At(0)->bActive, 1);
        EXPECT_EQ(hosts.At(1)->bActive, 0);
        EXPECT_EQ(hosts.At(2)->bActive, 0);
        hosts.SetActiveAt(0, 0);
        hosts.SetActiveAt(1, 1);
        hosts.SetActiveAt(2, 1);
    }
}

// A host text with junk after a blank parses as the address before it: the ICMP probe and
// the real ping command must both find the host up, and both find a silent one down.
TEST_F(HostProbeLan, IcmpAndPingCommandAgreeOnAnAddressFollowedByText) {
    Options options;
    options.ICMP_TIME_OUT = 1000;
    HostArray hosts;
    hosts.Append(MakeHostInfo("alpha", "", Lan().Alpha().address + " x", "", "", 0));
    hosts.Append(MakeHostInfo("mute", "", Lan().Mute().address + " x", "", "", 1));
    for (const bool withChannel : {true, false}) {
        SCOPED_TRACE(withChannel ? "ICMP" : "ping command");
        Lan().RunInClient([&] {
            auto channel = withChannel ? ICMP_Init() : nullptr;
            ASSERT_EQ(channel != nullptr, withChannel);
            EXPECT_TRUE(CheckHostActive(options, hosts, channel.get(), 0));
            EXPECT_FALSE(CheckHostActive(options, hosts, channel.get(), 1));
        });
        EXPECT_EQ(hosts.At(0)->bActive, 1);
        EXPECT_EQ(hosts.At(1)->bActive, 0);
        hosts.SetActiveAt(0, 0);
        hosts.SetActiveAt(1, 1);
    }
}
