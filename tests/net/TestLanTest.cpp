#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/net/LanFixture.h"
#include "tests/support/Subprocess.h"

using TestLanTest = LanTest;

// The LAN is what the other tests rely on: live hosts answer, the mute one and the absent
// address do not, names resolve in the client only, and nothing is left behind.
TEST_F(TestLanTest, HostsAnswerAsPlannedAndEverythingGoesAway) {
    const auto ping = [&](const std::string& address) {
        return RunProcess({"ip", "netns", "exec", Lan().Client().ns, "ping", "-n", "-c", "1", "-W",
                           "1", "--", address})
            .exitCode;
    };
    EXPECT_EQ(ping(Lan().Alpha().address), 0);
    EXPECT_EQ(ping(Lan().Beta().wideAddress), 0);
    EXPECT_NE(ping(Lan().Mute().address), 0);
    EXPECT_NE(ping(TestLan::kAbsentAddress), 0);
    EXPECT_EQ(ping("alpha"), 0);  // the client's own hosts file
}

TEST(TestLanLifetime, RemovesItsNamespaces) {
    if (const std::string reason = TestLan::SkipReason(); !reason.empty())
        GTEST_SKIP() << reason;
    std::string client;
    {
        TestLan lan;
        client = lan.Client().ns;
        EXPECT_TRUE(std::filesystem::exists("/run/netns/" + client));
        EXPECT_TRUE(std::filesystem::exists("/etc/netns/" + client + "/hosts"));
    }
    EXPECT_FALSE(std::filesystem::exists("/run/netns/" + client));
    EXPECT_FALSE(std::filesystem::exists("/etc/netns/" + client));
}

// Namespaces of a test process that died without cleaning up go with the next LAN.
TEST(TestLanLifetime, ReapsWhatDeadProcessesLeft) {
    if (const std::string reason = TestLan::SkipReason(); !reason.empty())
        GTEST_SKIP() << reason;
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string leftover = "nlan-" + std::to_string(child) + "-1-client";
    // Its resolver folder first: a LAN of another test running meanwhile may reap the
    // leftover as soon as it is there, and takes the folder with it. The name may be taken
    // already (pids wrap at pid_max: an earlier process of this pid died with its LAN),
    // which is just what is to be reaped.
    std::filesystem::create_directories("/etc/netns/" + leftover);
    RunProcess({"ip", "netns", "add", leftover});
    { TestLan lan; }
    EXPECT_FALSE(std::filesystem::exists("/run/netns/" + leftover));
    EXPECT_FALSE(std::filesystem::exists("/etc/netns/" + leftover));
}
