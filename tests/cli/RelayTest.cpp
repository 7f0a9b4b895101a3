// nudgerctl across a router: wakes and relay checks through an OpenSSH relay in the far
// subnet, and the one-line failures when the relay cannot do it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/cli/CliRunner.h"
#include "tests/support/RelayLan.h"
#include "tests/support/TempDir.h"
#include "tests/support/UdpListener.h"
#include "tests/support/WakePackets.h"

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

class CliRelay : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const std::string reason = RelayLan::SkipReason(); !reason.empty())
            GTEST_SKIP() << reason;
        lan_ = std::make_unique<RelayLan>(NudgerctlPath());
    }

    const RelayLan& Lan() const { return *lan_; }

    // nudgerctl on the client, with the client's SSH setup (or another PATH) first.
    CtlResult Ctl(std::vector<std::string> args, const std::string& path = {},
                  std::chrono::milliseconds limit = std::chrono::seconds(30)) const {
        args.insert(args.begin(), {"--settings", settings_});
        CtlRun run(args, {}, Lan().ClientNs());
        run.wrapper = {"env", "PATH=" + (path.empty() ? Lan().SshPath() : path)};
        run.timeout = limit;
        return RunCtl(run);
    }
    void SetFile(const std::string& text) const { TempDir::WriteFile(settings_, text); }
    const std::string& SettingsPath() const { return settings_; }

    // The far hosts as the client's list holds them, relayed through the given port.
    void SetRelayedHosts(int port, const std::string& extra = {}) const {
        std::string file = "[RELAY]\n" + std::string(RelayLan::kFarSubnet) + "=" +
                           RelayLan::Destination(port) + "\n" + extra;
        int n = 0;
        for (const RelayLan::FarHost& host : Lan().FarHosts())
            file += "[HOST_" + std::to_string(n++) + "]\nHOST_NAME=" + host.name +
                    "\nCOMMENT=\nIP_ADDR=" + host.address + "\nNET_MASK=" + RelayLan::kFarNetmask +
                    "\nMAC_ADDR=" + host.mac + "\n";
        SetFile(file);
    }

  private:
    std::unique_ptr<RelayLan> lan_;
    TempDir dir_;
    const std::string settings_ = dir_.File("nudger.ini");
};

}  // namespace

TEST_F(CliRelay, WakeThroughTheRelayReachesTheFarBroadcast) {
    const RelayLan::FarHost& far = Lan().FarHosts()[0];
    SetRelayedHosts(RelayLan::kSshPort, "[SETTING]\nCHECK_NETWORK_SEGMENT=1\n");
    UdpListener listener(far.ns, 7);

    // No --yes: a relayed host is on the relay's segment, so nothing is asked.
    const CtlResult result = Ctl({"wake", far.name});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, far.name + " (" + far.address + "): magic packet sent to " +
                              RelayLan::kFarBroadcast + " port 7 via " +
                              RelayLan::Destination(RelayLan::kSshPort) + "\n");
    EXPECT_EQ(result.err, "");
    const std::vector<UdpListener::Datagram> got = listener.ReceiveAll(milliseconds(1500));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].destination, RelayLan::kFarBroadcast);
    EXPECT_EQ(got[0].payload, MagicPacketFor(far.mac));
    EXPECT_EQ(Lan().RelayCommands(),
              std::vector<std::string>{"nudgerctl wake --mac " + far.mac + " --ip " + far.address +
                                       " --netmask 255.255.255.0 --yes"});
}

TEST_F(CliRelay, WithoutTheRelayThePacketStopsAtTheRouter) {
    const RelayLan::FarHost& far = Lan().FarHosts()[0];
    SetFile("[HOST_0]\nHOST_NAME=" + far.name + "\nIP_ADDR=" + far.address +
            "\nNET_MASK=255.255.255.0\nMAC_ADDR=" + far.mac + "\n");
    UdpListener listener(far.ns, 7);
    const CtlResult result = Ctl({"wake", far.name});
    // As today: sent from here, to a broadcast the router does not forward.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, far.name + " (" + far.address + "): magic packet sent to " +
                              RelayLan::kFarBroadcast + " port 7\n");
    EXPECT_TRUE(listener.ReceiveAll(milliseconds(1500)).empty());
    EXPECT_TRUE(Lan().RelayCommands().empty());
}

TEST_F(CliRelay, LongestPrefixChoosesTheRelay) {
    const RelayLan::FarHost& one = Lan().FarHosts()[0];
    const RelayLan::FarHost& two = Lan().FarHosts()[1];
    // The /16 would go to the closed port; the /32 of far-two and the /24 to the relay.
    SetFile("[RELAY]\n10.30.0.0/16=" + RelayLan::Destination(RelayLan::kClosedPort) + "\n" +
            two.address + "/32=" + RelayLan::Destination(RelayLan::kSshPort) + "\n" +
            "not a relay line\n10.30.2.1/24=root@x\n10.30.2.0/24=-oProxyCommand=x\n");
    UdpListener listener(two.ns, 7);
    const CtlResult result =
        Ctl({"wake", "--mac", two.mac, "--ip", two.address, "--netmask", RelayLan::kFarNetmask});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(listener.ReceiveAll(milliseconds(1500)).size(), 1u);
    // Each ignored line is named once, on its own line.
    const std::vector<std::string> err = Lines(result.err);
    ASSERT_EQ(err.size(), 3u) << result.err;
    EXPECT_NE(err[0].find("'not a relay line' ignored"), std::string::npos);
    EXPECT_NE(err[1].find("'10.30.2.1/24=root@x' ignored"), std::string::npos);
    EXPECT_NE(err[2].find("'10.30.2.0/24=-oProxyCommand=x' ignored"), std::string::npos);

    const CtlResult refused = Ctl({"wake", "--mac", one.mac, "--ip", one.address});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("Relay " + RelayLan::Destination(RelayLan::kClosedPort) + ": "),
              std::string::npos);
}

TEST_F(CliRelay, EachFailureIsOneLineWithinTheDeadline) {
    const RelayLan::FarHost& far = Lan().FarHosts()[0];
    struct Case {
        std::string what;
        std::string destination;
        std::string path;  // empty: the client's own SSH setup
        std::string said;  // in the one line
    };
    const std::string relay = RelayLan::kRelayAddress;
    const Case cases[] = {
        {"relay down", RelayLan::Destination(RelayLan::kClosedPort), "", "Connection refused"},
        {"relay unreachable", std::string("root@") + RelayLan::kBlackHoleAddress, "",
         "Connection timed out"},
        {"key refused", RelayLan::Destination(RelayLan::kSshPort), Lan().BadKeySshPath(),
         "Permission denied (publickey)"},
        {"no nudgerctl there", RelayLan::Destination(RelayLan::kNoNudgerctlPort), "",
         "nudgerctl: not found"},
        {"garbage", RelayLan::Destination(RelayLan::kGarbagePort), "",
         "unexpected answer from the relay: {\"type\": 12, garbage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetFile("[RELAY]\n" + std::string(RelayLan::kFarSubnet) + "=" + c.destination + "\n");
        const auto start = Clock::now();
        const CtlResult result = Ctl({"wake", "--mac", far.mac, "--ip", far.address}, c.path);
        const auto took = Clock::now() - start;
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, "");
        const std::vector<std::string> err = Lines(result.err);
        ASSERT_EQ(err.size(), 1u) << result.err;
        EXPECT_EQ(err[0].rfind("nudgerctl: " + far.address + ": Relay " + c.destination + ": ", 0),
                  0u)
            << err[0];
        EXPECT_NE(err[0].find(c.said), std::string::npos) << err[0];
        // ConnectTimeout is 5 s and the whole run 20 s.
        EXPECT_LT(took, std::chrono::seconds(21));
    }
}

TEST_F(CliRelay, HostTextsNeverReachTheRemoteCommandLine) {
    const RelayLan::FarHost& far = Lan().FarHosts()[0];
    const std::string hostile = "x;touch /tmp/pwned-$(id -u)`id`|&>'\"\\";
    SetFile("[RELAY]\n" + std::string(RelayLan::kFarSubnet) + "=" +
            RelayLan::Destination(RelayLan::kSshPort) + "\n[HOST_0]\nHOST_NAME=" + hostile +
            "\nCOMMENT=" + hostile + "\nIP_ADDR=" + far.address +
            "\nNET_MASK=255.255.255.000\nMAC_ADDR=02-4e-55-00-02-0a\n");
    UdpListener listener(far.ns, 7);
    const CtlResult result = Ctl({"wake", "0"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(listener.ReceiveAll(milliseconds(1500)).size(), 1u);
    // The MAC and netmask as the relay gets them are formatted anew from their bytes.
    EXPECT_EQ(Lan().RelayCommands(),
              std::vector<std::string>{"nudgerctl wake --mac 02:4E:55:00:02:0A --ip " +
                                       far.address + " --netmask 255.255.255.0 --yes"});
}

TEST_F(CliRelay, RelayCheckGivesVersionAndRoundTrip) {
    SetRelayedHosts(RelayLan::kSshPort);
    const CtlResult all = Ctl({"relay", "check"});
    EXPECT_EQ(all.exitCode, 0) << all.err;
    const std::string prefix = RelayLan::Destination(RelayLan::kSshPort) + ": nudgerctl ";
    EXPECT_EQ(all.out.rfind(prefix, 0), 0u) << all.out;
    EXPECT_NE(all.out.find(", round trip "), std::string::npos);
    EXPECT_EQ(all.out.substr(all.out.size() - 4), " ms\n");
    EXPECT_EQ(Lan().RelayCommands(), std::vector<std::string>{"nudgerctl --version"});

    const CtlResult garbage =
        Ctl({"relay", "check", RelayLan::Destination(RelayLan::kGarbagePort)});
    EXPECT_EQ(garbage.exitCode, 1);
    EXPECT_EQ(Lines(garbage.err).size(), 1u) << garbage.err;
    EXPECT_NE(garbage.err.find("unexpected answer"), std::string::npos);

    const CtlResult option = Ctl({"relay", "check", "--", "-oProxyCommand=touch /tmp/x"});
    EXPECT_EQ(option.exitCode, 2);
    EXPECT_NE(option.err.find("is not a relay destination"), std::string::npos) << option.err;

    SetFile("");
    const CtlResult none = Ctl({"relay", "check"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.err.find("no relay in the [RELAY] section"), std::string::npos);
}

TEST_F(CliRelay, SweepThroughTheRelayFindsFarHostsWithNamesAndMacs) {
    const std::vector<RelayLan::FarHost>& far = Lan().FarHosts();
    const std::string expected = far[0].address + "  " + far[0].name + "  " + far[0].mac + "\n" +
                                 far[1].address + "  " + far[1].name + "  " + far[1].mac + "\n";
    // The range lies in the relayed subnet: the relay is taken from [RELAY].
    SetRelayedHosts(RelayLan::kSshPort);
    const CtlResult listed = Ctl({"collect", "10.30.2.9", "10.30.2.12", "--timeout", "300"});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    // Without --add every answering host is shown, as a local sweep shows it.
    EXPECT_EQ(listed.out, expected);
    EXPECT_EQ(Lan().RelayCommands(),
              std::vector<std::string>{"nudgerctl collect 10.30.2.9 10.30.2.12 --netmask "
                                       "255.0.0.0 --timeout 300 --format json"});

    // --via with --add: appended to the list here, with the sweep's netmask.
    SetFile("");
    const CtlResult added =
        Ctl({"collect", "10.30.2.9", "10.30.2.12", "--netmask", "255.255.255.0", "--timeout", "300",
             "--via", RelayLan::Destination(RelayLan::kSshPort), "--add"});
    EXPECT_EQ(added.exitCode, 0) << added.err;
    EXPECT_EQ(added.out, expected + "added 2 hosts to " + SettingsPath() + "\n");

    // Listed hosts now say so; the same objects a local sweep writes, here one address
    // after another on the relay (--parallel goes on to it) so that their order is fixed.
    const CtlResult json = Ctl({"collect", "10.30.2.10", "10.30.2.11", "--timeout", "300", "--via",
                                RelayLan::Destination(RelayLan::kSshPort), "--format", "json",
                                "--add", "--parallel", "1"});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(
        Lines(json.out),
        (std::vector<std::string>{
            R"({"type":"progress","address":"10.30.2.10","done":0,"total":2,"found":0})",
            R"({"type":"listed","address":"10.30.2.10"})",
            R"({"type":"progress","address":"10.30.2.11","done":1,"total":2,"found":1})",
            R"({"type":"listed","address":"10.30.2.11"})",
            R"({"type":"end","result":"done","found":2})", "added 0 hosts to " + SettingsPath()}));
    EXPECT_EQ(Lan().RelayCommands().back(),
              "nudgerctl collect 10.30.2.10 10.30.2.11 --netmask 255.0.0.0 --timeout 300 "
              "--format json --parallel 1");
}

// The relay's reverse look-up of its own address waits 40 s for a DNS server that never
// answers, longer than the client waits for a silent relay: the relay's busy lines keep the
// sweep alive, and the host is added once its look-ups end.
TEST_F(CliRelay, SlowLookUpsOnTheRelayKeepTheSweepAndItsHosts) {
    SetFile("");
    const std::string relay = RelayLan::Destination(RelayLan::kSshPort);
    const CtlResult added = Ctl({"collect", RelayLan::kRelayAddress, RelayLan::kRelayAddress,
                                 "--netmask", "255.255.255.0", "--timeout", "300", "--via", relay,
                                 "--add"},
                                {}, std::chrono::seconds(120));
    EXPECT_EQ(added.exitCode, 0) << added.err;
    EXPECT_EQ(added.out.find(RelayLan::kRelayAddress), 0u) << added.out;
    EXPECT_NE(added.out.find("added 1 hosts to " + SettingsPath()), std::string::npos)
        << added.out;
    const CtlResult listed = Ctl({"list"});
    EXPECT_NE(listed.out.find(RelayLan::kRelayAddress), std::string::npos) << listed.out;
}

TEST_F(CliRelay, SweepFailuresAreOneLine) {
    for (const RelayLan::FailingRelay& c : RelayLan::kFailingSweepRelays) {
        SCOPED_TRACE(c.port);
        const CtlResult result =
            Ctl({"collect", "10.30.2.9", "10.30.2.12", "--via", RelayLan::Destination(c.port)});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, "");
        ASSERT_EQ(Lines(result.err).size(), 1u) << result.err;
        EXPECT_EQ(result.err.rfind("nudgerctl: Relay " + RelayLan::Destination(c.port) + ": ", 0),
                  0u)
            << result.err;
        EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
    }
}

// A relay that breaks off after finding three hosts: collect --add keeps them, as a local
// sweep keeps what it found before a stop, and says the sweep ended early.
TEST_F(CliRelay, SweepBrokenOffKeepsTheHostsFoundUntilThen) {
    SetFile("[HOST_0]\nHOST_NAME=mine\nCOMMENT=\nIP_ADDR=10.30.2.99\nNET_MASK=255.255.255.0\n"
            "MAC_ADDR=02:4E:55:00:09:99\n");
    const std::string relay = RelayLan::Destination(RelayLan::kBreaksOffPort);
    const CtlResult result = Ctl({"collect", "10.30.2.9", "10.30.2.20", "--netmask",
                                  "255.255.255.0", "--via", relay, "--add"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "10.30.2.10  lost-1  02:4E:55:00:09:01\n"
                          "10.30.2.11  lost-2  02:4E:55:00:09:02\n"
                          "10.30.2.12  lost-3  02:4E:55:00:09:03\n"
                          "added 3 hosts to " +
                              SettingsPath() + "\n");
    EXPECT_EQ(Lines(result.err),
              (std::vector<std::string>{
                  "nudgerctl: Relay " + relay + ": Connection to the relay lost",
                  "nudgerctl: the sweep ended early; 3 hosts were found until then"}));
    const CtlResult listed = Ctl({"list"});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    for (const char* expected : {"mine", "10.30.2.10", "lost-1", "lost-2", "lost-3", "10.30.2.12"})
        EXPECT_NE(listed.out.find(expected), std::string::npos) << expected << "\n" << listed.out;

    // Without --add the same lines, and nothing written.
    const CtlResult shown =
        Ctl({"collect", "10.30.2.9", "10.30.2.20", "--netmask", "255.255.255.0", "--via", relay});
    EXPECT_EQ(shown.exitCode, 1);
    EXPECT_EQ(Lines(shown.err).size(), 2u) << shown.err;
    EXPECT_EQ(shown.out.find("added"), std::string::npos) << shown.out;
}
