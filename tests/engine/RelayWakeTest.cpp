// The engine's wake through a real OpenSSH relay, as the window walks it: no other-network
// question for a relayed host, the packet on the far segment, and a failure that stops the
// walk with the relay's own line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <thread>

#include "core/base/Address.h"
#include "engine/Relay.h"
#include "engine/Wake.h"
#include "tests/support/ScopedPath.h"
#include "tests/support/RelayLan.h"
#include "tests/support/TestLan.h"
#include "tests/support/UdpListener.h"
#include "tests/support/WakePackets.h"

namespace {

// Fixture for the relayed wake. SetUp skips the whole test when RelayLan gives a reason, so lan_
// and path_ stay null and no test body runs. Otherwise it builds the relay LAN around the
// nudgerctl from the build tree and puts the LAN's ssh directory on PATH. TearDown drops path_ on
// its own, before the fixture's members are destroyed.
class EngineRelayWake : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const std::string reason = RelayLan::SkipReason(); !reason.empty())
            GTEST_SKIP() << reason;
        // The relay runs this nudgerctl binary, so the far end prints the same sent line and
        // failure texts that the engine parses.
        lan_ = std::make_unique<RelayLan>(std::string(NUDGER_BINARY_DIR) + "/ui/nudgerctl");
        // ssh is found on PATH, as the window finds it; the client's SSH setup comes first.
        path_ = std::make_unique<ScopedPath>(lan_->SshPath());
    }
    void TearDown() override { path_.reset(); }

    // The walk on a thread inside the client's namespace.
    engine::WakeReport WakeFromClient(const std::vector<tHostInfo>& hosts,
                                      const engine::WakeRules& rules, int* asked) const {
        // The walk runs on a fresh thread, so the switch into the client's namespace stays off the
        // test's own thread. The captured report and exception are read only after join().
        engine::WakeReport report;
        std::exception_ptr failure;
        // If an exception left a std::thread's function, std::terminate would be called. So it is
        // caught here and rethrown on the test thread, where gtest can report it.
        std::thread([&] {
            try {
                EnterNamespace(lan_->ClientNs(), false);
                // Every other-network question is counted and answered No. A relayed host that was
                // wrongly asked would come back Declined and would also raise the count.
                report = engine::WakeHosts(hosts, rules, [asked](const tHostInfo&) {
                    ++*asked;
                    return false;
                });
            } catch (...) {
                failure = std::current_exception();
            }
        }).join();
        if (failure)
            std::rethrow_exception(failure);
        return report;
    }

    std::unique_ptr<RelayLan> lan_;
    std::unique_ptr<ScopedPath> path_;
};

}  // namespace

// The far subnet goes to the working ssh port, and far-two's /32 goes to a closed one. The longer
// prefix wins, so the second host fails while the first is sent. The window's walk stops at that
// failure, so "one again" is never reached.
TEST_F(EngineRelayWake, WindowWalkWakesRelayedHostsWithoutTheQuestion) {
    const RelayLan::FarHost& one = lan_->FarHosts()[0];
    const RelayLan::FarHost& two = lan_->FarHosts()[1];
    engine::WakeRules rules;
    rules.walk = engine::WakeWalk::HostByHost;
    rules.checkNetworkSegment = true;
    rules.localAddress = [] { return NET_ParseIPv4("10.30.1.1"); };
    // far-two's /32 goes to a port where nothing listens.
    rules.relays = engine::ParseRelayLines(
        {std::string(RelayLan::kFarSubnet) + "=" + RelayLan::Destination(RelayLan::kSshPort),
         two.address + "/32=" + RelayLan::Destination(RelayLan::kClosedPort)});
    // If either line were rejected, the /32 route would be missing and the test would show nothing
    // about the failure path.
    ASSERT_TRUE(rules.relays.Problems().empty());
    const std::vector<tHostInfo> hosts{
        MakeHostInfo("one", "", one.address, RelayLan::kFarNetmask, one.mac),
        MakeHostInfo("two", "", two.address, RelayLan::kFarNetmask, two.mac),
        MakeHostInfo("one again", "", one.address, RelayLan::kFarNetmask, one.mac)};
    // The listener sits in far-one's namespace on port 7, the port the relay reports in its sent
    // line.
    UdpListener listener(one.ns, 7);
    int asked = 0;
    const engine::WakeReport report = WakeFromClient(hosts, rules, &asked);

    EXPECT_EQ(asked, 0);
    ASSERT_EQ(report.hosts.size(), 2u);  // the failure stops the window's walk
    EXPECT_EQ(report.hosts[0].outcome, engine::WakeOutcome::Sent);
    EXPECT_EQ(NET_FormatIPv4(report.hosts[0].destination), RelayLan::kFarBroadcast);
    EXPECT_EQ(report.hosts[0].port, 7);
    EXPECT_EQ(report.hosts[0].relay, RelayLan::Destination(RelayLan::kSshPort));
    EXPECT_EQ(report.hosts[1].outcome, engine::WakeOutcome::Failed);
    EXPECT_EQ(report.hosts[1].message.id, engine::IDS_FMT_RELAY_FAILED);
    ASSERT_EQ(report.hosts[1].message.args.size(), 2u);
    EXPECT_EQ(report.hosts[1].message.args[0], RelayLan::Destination(RelayLan::kClosedPort));
    // The second argument is ssh's own last line, so the refused connection to the closed port
    // shows through.
    EXPECT_NE(report.hosts[1].message.args[1].find("Connection refused"), std::string::npos);
    const std::vector<UdpListener::Datagram> got = listener.ReceiveAll(std::chrono::seconds(1));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].payload, MagicPacketFor(one.mac));
}

// The same far host with no relay table goes down the ordinary path. It is asked once, declined,
// and ssh is never started on the relay.
TEST_F(EngineRelayWake, WithoutRelaysTheQuestionIsAskedAsBefore) {
    const RelayLan::FarHost& one = lan_->FarHosts()[0];
    engine::WakeRules rules;
    rules.walk = engine::WakeWalk::AllCheckedFirst;
    rules.checkNetworkSegment = true;
    rules.localAddress = [] { return NET_ParseIPv4("10.30.1.1"); };
    int asked = 0;
    const engine::WakeReport report = WakeFromClient(
        {MakeHostInfo("one", "", one.address, RelayLan::kFarNetmask, one.mac)}, rules, &asked);
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(report.hosts.size(), 1u);
    EXPECT_EQ(report.hosts[0].outcome, engine::WakeOutcome::Declined);
    EXPECT_TRUE(lan_->RelayCommands().empty());
}
