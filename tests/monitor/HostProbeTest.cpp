#include "monitor/HostProbe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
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

namespace {

// True while a child of this process runs under the name comm (a stand-in program).
bool ChildRuns(const std::string& comm) {
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::ifstream children(task.path() / "children");
        for (int pid = 0; children >> pid;) {
            std::ifstream name("/proc/" + std::to_string(pid) + "/comm");
            std::string seen;
            if (std::getline(name, seen) && seen == comm)
                return true;
        }
    }
    return false;
}

}  // namespace

// Without a channel the probes run the ping command with the timeout; hosts that are not
// probed run nothing and keep their flag.
class HostProbeCommand : public ::testing::Test {
  protected:
    StandInPrograms standIns_{{"ping"}};
    int32_t timeoutMs_ = 300;
    HostArray hosts_;
};

TEST_F(HostProbeCommand, CheckHostActiveWritesTheAnswerOrNothing) {
    timeoutMs_ = 250;
    hosts_.Append(MakeHostInfo("pc", "", "192.168.1.10", "255.255.255.0", "", 0));
    hosts_.Append(MakeHostInfo("bc", "", "192.168.1.255", "255.255.255.0", "", 1));
    hosts_.Append(MakeHostInfo("empty", "", "", "", "", 1));

    EXPECT_TRUE(CheckHostActive(timeoutMs_, hosts_, nullptr, 0));
    EXPECT_EQ(hosts_.At(0)->bActive, 1);
    standIns_.SetExitCode(1);
    EXPECT_FALSE(CheckHostActive(timeoutMs_, hosts_, nullptr, 0));
    EXPECT_EQ(hosts_.At(0)->bActive, 0);

    standIns_.SetExitCode(0);
    EXPECT_FALSE(CheckHostActive(timeoutMs_, hosts_, nullptr, 1));
    EXPECT_FALSE(CheckHostActive(timeoutMs_, hosts_, nullptr, 2));
    EXPECT_FALSE(CheckHostActive(timeoutMs_, hosts_, nullptr, 3));  // no such index
    EXPECT_FALSE(CheckHostActive(timeoutMs_, hosts_, nullptr, -1));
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
    bool editedDuringTheProbe = false;
    std::thread editor([&] {
        // While the probe's ping runs (300 ms): the host has been read, its answer not stored.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!(editedDuringTheProbe = ChildRuns("ping")) &&
               std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        hosts_.Insert(0, MakeHostInfo("new", "", "192.168.1.20", "", "", 0));
    });
    EXPECT_TRUE(CheckHostActive(timeoutMs_, hosts_, nullptr, 0));
    editor.join();
    ASSERT_TRUE(editedDuringTheProbe) << "the ping command never ran";
    EXPECT_EQ(hosts_.At(0)->bActive, 0);  // the inserted host was not probed
    EXPECT_EQ(hosts_.At(1)->bActive, 1);  // "pc", now at index 1
}

using HostProbeLan = LanTest;

TEST_F(HostProbeLan, CheckHostActiveWithChannelAndWithRealPing) {
    const int32_t timeoutMs = 400;
    HostArray hosts;
    hosts.Append(MakeHostInfo("alpha", "", Lan().Alpha().address, TestLan::kNetmask, "", 0));
    hosts.Append(MakeHostInfo("absent", "", TestLan::kAbsentAddress, "", "", 1));
    hosts.Append(MakeHostInfo("mute", "", Lan().Mute().address, "", "", 1));
    for (const bool withChannel : {true, false}) {
        SCOPED_TRACE(withChannel ? "ICMP" : "ping command");
        Lan().RunInClient([&] {
            auto channel = withChannel ? ICMP_Init() : nullptr;
            ASSERT_EQ(channel != nullptr, withChannel);
            EXPECT_TRUE(CheckHostActive(timeoutMs, hosts, channel.get(), 0));
            EXPECT_FALSE(CheckHostActive(timeoutMs, hosts, channel.get(), 1));
            EXPECT_FALSE(CheckHostActive(timeoutMs, hosts, channel.get(), 2));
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
    const int32_t timeoutMs = 1000;
    HostArray hosts;
    hosts.Append(MakeHostInfo("alpha", "", Lan().Alpha().address + " x", "", "", 0));
    hosts.Append(MakeHostInfo("mute", "", Lan().Mute().address + " x", "", "", 1));
    for (const bool withChannel : {true, false}) {
        SCOPED_TRACE(withChannel ? "ICMP" : "ping command");
        Lan().RunInClient([&] {
            auto channel = withChannel ? ICMP_Init() : nullptr;
            ASSERT_EQ(channel != nullptr, withChannel);
            EXPECT_TRUE(CheckHostActive(timeoutMs, hosts, channel.get(), 0));
            EXPECT_FALSE(CheckHostActive(timeoutMs, hosts, channel.get(), 1));
        });
        EXPECT_EQ(hosts.At(0)->bActive, 1);
        EXPECT_EQ(hosts.At(1)->bActive, 0);
        hosts.SetActiveAt(0, 0);
        hosts.SetActiveAt(1, 1);
    }
}
