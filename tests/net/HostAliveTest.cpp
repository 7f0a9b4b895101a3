#include "net/HostAlive.h"

#include <gtest/gtest.h>

#include "tests/net/LanFixture.h"
#include "tests/support/StandIn.h"

// Without ICMP the probe runs the ping command with the timeout.
class HostProbeCommand : public ::testing::Test {
  protected:
    StandInPrograms standIns_{{"ping"}};
};

TEST_F(HostProbeCommand, IsHostAliveUsesPingUnlessNoExternalCommand) {
    EXPECT_TRUE(IsHostAlive(false, 300, "pc01"));
    standIns_.SetExitCode(1);
    EXPECT_FALSE(IsHostAlive(false, 300, "pc01"));
    ASSERT_EQ(standIns_.Calls().size(), 2u);
    EXPECT_EQ(standIns_.Calls()[0].argv.back(), "pc01");
}

using HostProbeLan = LanTest;

// NO_EXTERNAL_COMMAND on: ICMP on a channel of the probe's own; when no channel opens (no
// right to raw sockets, datagram sockets not allowed), the ping command answers instead.
TEST_F(HostProbeLan, IsHostAliveByIcmpAndFallsBackToPing) {
    const bool useIcmp = true;
    const int32_t timeoutMs = 2000;
    StandInPrograms standIns({"ping"});
    standIns.SetExitCode(1);  // the stand-in says "not alive": ICMP must not ask it
    Lan().RunInClient([&] {
        EXPECT_TRUE(IsHostAlive(useIcmp, timeoutMs, Lan().Alpha().address));
        EXPECT_TRUE(IsHostAlive(useIcmp, timeoutMs, "beta"));
    });
    EXPECT_TRUE(standIns.Calls().empty());

    standIns.SetExitCode(0);
    Lan().RunInClient([&] {
        ScopedWithoutNetRaw unprivileged;
        // The stand-in's answer.
        EXPECT_TRUE(IsHostAlive(useIcmp, timeoutMs, Lan().Mute().address));
    });
    ASSERT_EQ(standIns.Calls().size(), 1u);
    EXPECT_EQ(standIns.Calls()[0].argv.back(), Lan().Mute().address);
}
