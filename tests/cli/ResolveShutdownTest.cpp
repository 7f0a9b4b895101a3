// nudgerctl resolve in the test LAN, and shutdown with a stand-in for Samba's net.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/CliLan.h"
#include "tests/support/StandIn.h"

using CliResolve = CliLan;

TEST_F(CliResolve, AddressNameAndMac) {
    // An empty settings file means no host section can supply a name, address or MAC, so every
    // answer comes from resolution on the test LAN.
    SetFile("");
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {{"alpha"}, 0, "address  10.1.1.10\nname     alpha\nmac      02:4E:55:00:00:0A\n", ""},
        {{"10.1.1.11"}, 0, "address  10.1.1.11\nname     beta\nmac      02:4E:55:00:00:0B\n", ""},
        {{"--mac", "10.1.1.10"}, 0, "02:4E:55:00:00:0A\n", ""},
        {{"-a", "multi"}, 0, "10.1.1.11\n", ""},  // the resolver's first address
        {{"-n", "10.1.1.10"}, 0, "alpha\n", ""},
        {{"nosuchhost"},
         1,
         "",
         "nudgerctl: nosuchhost: Could not find the IP address of the host.\n"},
        {{"-a", "-n", "10.1.1.200"},
         1,
         "10.1.1.200\n",
         "nudgerctl: 10.1.1.200: Could not find the host name of the IP address.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> args = {"resolve"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CtlResult result = Ctl(args);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
    }
}

// Nothing answers ARP for the address: the MAC look-up fails once the kernel gives up.
TEST_F(CliResolve, MacOfASilentAddressFails) {
    SetFile("");
    const CtlResult result = Ctl({"resolve", "--mac", TestLan::kAbsentAddress});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(
        result.err,
        "nudgerctl: 10.1.1.200: The MAC address was not found in the neighbour table: the host did "
        "not answer on the local network. Check that it is running and on this network.\n");
}

namespace {

// standIns_ records each call of net made during a run; tests read the calls through Calls() and
// make net fail with SetExitCode().
class CliShutdown : public ::testing::Test {
  protected:
    CtlResult Ctl(std::vector<std::string> args) {
        args.insert(args.begin(), {"--settings", settings_});
        return RunCtl({args});
    }
    void SetFile(const std::string& text) const { TempDir::WriteFile(settings_, text); }

    StandInPrograms standIns_{{"net"}};
    TempDir dir_;
    const std::string settings_ = dir_.File("nudger.ini");
};

// Neither host has a MAC or netmask: a net shutdown needs only the name and the address.
const std::string kHosts =
    "[HOST_0]\nHOST_NAME=win1\nIP_ADDR=10.1.1.10\n[HOST_1]\nHOST_NAME=win2\nIP_ADDR=10.1.1.11\n";

}  // namespace

TEST_F(CliShutdown, RunsTheRemoteShutdownForEachNamedHost) {
    SetFile("[SETTING]\nENABLE_REMOTE_SHUTDOWN=1\n" + kHosts);
    // The hosts are named as win2 then win1, yet both the output and the net calls follow the list
    // order, win1 first.
    const CtlResult result = Ctl({"shutdown", "--yes", "win2", "win1"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "win1 (10.1.1.10): shutdown requested\nwin2 (10.1.1.11): shutdown requested\n");
    const std::vector<StandInCall> calls = standIns_.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].argv,
              (std::vector<std::string>{"net", "rpc", "shutdown", "-I", "10.1.1.10", "-t", "0"}));
    // Index 4 is the address that follows "-I".
    EXPECT_EQ(calls[1].argv[4], "10.1.1.11");

    // From here on net exits 1, so the next shutdown must report that exit code and its advice on
    // one line, and exit 1.
    standIns_.SetExitCode(1);
    const CtlResult failed = Ctl({"shutdown", "--yes", "win1"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.err,
              "nudgerctl: win1 (10.1.1.10): Remote shutdown failed: net ended with exit code 1 "
              "The host must allow remote shutdown, and net must be able to log on to it with "
              "your Samba or Kerberos credentials.\n");
}

TEST_F(CliShutdown, RefusedWithoutConfirmationOrWhenNotOffered) {
    SetFile("[SETTING]\nENABLE_REMOTE_SHUTDOWN=1\n" + kHosts);
    const CtlResult unconfirmed = Ctl({"shutdown", "win1"});
    EXPECT_EQ(unconfirmed.exitCode, 1);
    EXPECT_EQ(unconfirmed.err,
              "nudgerctl: The selected hosts will be shut down. Are you sure? Not done; --yes "
              "confirms it.\n");

    SetFile(kHosts);
    const CtlResult notOffered = Ctl({"shutdown", "--yes", "win1"});
    // A missing ENABLE_REMOTE_SHUTDOWN is a settings refusal with exit 2, unlike the unconfirmed
    // run's exit 1.
    EXPECT_EQ(notOffered.exitCode, 2);
    EXPECT_EQ(
        notOffered.err,
        "nudgerctl: shutdown is not offered: ENABLE_REMOTE_SHUTDOWN is 0 in " + settings_ + "\n");
    // No net call was recorded, so neither refusal reached net.
    EXPECT_TRUE(standIns_.Calls().empty());
}
