// The presence probe in the namespace LAN: the six kinds of host through echo (both channel
// kinds, and the ping command) with TCP connects and the neighbour table beside it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Address.h"
#include "net/IcmpChannel.h"
#include "net/ParallelEcho.h"
#include "net/ParallelPing.h"
#include "net/PresenceBatch.h"
#include "tests/net/LanFixture.h"
#include "tests/support/PresenceLan.h"
#include "tests/support/Subprocess.h"

using std::chrono::milliseconds;

namespace {

enum class EchoKind { Raw, Datagram, Ping };

const char* EchoName(EchoKind kind) {
    switch (kind) {
        case EchoKind::Raw:
            return "Raw";
        case EchoKind::Datagram:
            return "Datagram";
        case EchoKind::Ping:
            break;
    }
    return "Ping";
}

const std::vector<std::uint16_t> kPorts = {135, 139, 445, 3389, 22, 80, 443};
constexpr int kTimeoutMs = 300;

PresenceTarget Target(const std::string& address, const std::string& mac) {
    PresenceTarget target{NET_ParseIPv4(address), {}};
    MacBytes bytes{};
    if (!mac.empty() && NET_ParseMacText(mac, bytes) == 0)
        target.mac = bytes;
    return target;
}

std::string MacText(const PresenceAnswer& answer) {
    return answer.mac ? NET_FormatMac(*answer.mac) : "";
}

}  // namespace

class PresenceProbeTest : public LanTest, public ::testing::WithParamInterface<EchoKind> {
  protected:
    void SetUp() override {
        if (const std::string reason = PresenceLan::SkipReason(); !reason.empty())
            GTEST_SKIP() << reason;
        LanTest::SetUp();
        if (GetParam() == EchoKind::Datagram)
            Lan().AllowDatagramIcmp();
        presence_ = std::make_unique<PresenceLan>(Lan());
    }

    const PresenceLan& Kinds() const { return *presence_; }

    // One batch in the client with up to parallel probes in flight; the answer of each.
    std::vector<std::optional<PresenceAnswer>> Probe(const std::vector<PresenceTarget>& targets,
                                                     int parallel,
                                                     PresenceRules rules = {kPorts, true}) const {
        std::vector<std::optional<PresenceAnswer>> answers(targets.size());
        std::vector<int> decided(targets.size());
        Lan().RunInClient([&] {
            std::unique_ptr<IcmpChannel> channel;
            if (GetParam() != EchoKind::Ping) {
                channel = ICMP_Open(GetParam() == EchoKind::Raw ? IcmpSocketKind::Raw
                                                                : IcmpSocketKind::Datagram);
                ASSERT_TRUE(channel);
            }
            ProbePacing pacing;
            pacing.maxInFlight = parallel;
            const EchoProbes echo = [&](std::span<const std::uint32_t> addresses,
                                        const ProbeBatchReport& report) {
                if (channel) {
                    ICMP_EchoAll(*channel, addresses, milliseconds(kTimeoutMs), pacing, report);
                    return;
                }
                std::vector<std::string> texts;
                for (const std::uint32_t address : addresses)
                    texts.push_back(NET_FormatIPv4(address));
                CMD_PingAll(texts, kTimeoutMs, std::min(parallel, kMaxPingProcesses), report);
            };
            PresenceBatchReport report;
            report.decided = [&](std::size_t i, const PresenceAnswer& answer) {
                answers[i] = answer;
                ++decided[i];
            };
            NET_ProbePresence(targets, rules, milliseconds(kTimeoutMs), pacing, echo, report);
        });
        for (std::size_t i = 0; i < targets.size(); ++i)
            EXPECT_EQ(decided[i], 1) << "target " << i << " decided " << decided[i] << " times";
        return answers;
    }

    // The TCP sockets of a namespace that are neither listening nor closed: half-open,
    // closing, or in TIME_WAIT.
    std::string LeftoverSockets(const std::string& ns) const {
        return RunProcess({"ip", "netns", "exec", ns, "ss", "-Htan", "state", "connected"}).output;
    }

  private:
    std::unique_ptr<PresenceLan> presence_;
};

INSTANTIATE_TEST_SUITE_P(Echo, PresenceProbeTest,
                         ::testing::Values(EchoKind::Raw, EchoKind::Datagram, EchoKind::Ping),
                         [](const auto& param) { return std::string(EchoName(param.param)); });

// Each kind gets its state, what answered and the MAC seen: all together in one batch, and
// one at a time.
TEST_P(PresenceProbeTest, SixKindsOfHost) {
    std::vector<PresenceTarget> targets;
    for (const PresenceKind& kind : Kinds().Kinds())
        targets.push_back(Target(kind.address, kind.mac));
    for (const int parallel : {64, 1}) {
        SCOPED_TRACE("parallel " + std::to_string(parallel));
        std::vector<std::optional<PresenceAnswer>> answers;
        if (parallel > 1) {
            answers = Probe(targets, parallel);
        } else {
            for (const PresenceTarget& target : targets)
                answers.push_back(Probe({target}, 1)[0]);
        }
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const PresenceKind& kind = Kinds().Kinds()[i];
            SCOPED_TRACE("host " + kind.name + " " + kind.address);
            ASSERT_TRUE(answers[i]);
            EXPECT_EQ(PresenceWord(answers[i]->state), kind.state);
            EXPECT_TRUE(PresenceByMatches(kind.by, PresenceSourceText(*answers[i])))
                << PresenceSourceText(*answers[i]);
            EXPECT_EQ(MacText(*answers[i]), kind.macSeen);
        }
    }
    // Every connect was closed with a reset: nothing waits in TIME_WAIT or half-open.
    EXPECT_EQ(LeftoverSockets(Lan().Client().ns), "");
    EXPECT_EQ(LeftoverSockets(Lan().Beta().ns), "");
}

// Without ports the probe is the echo alone: the hosts that drop ping are no longer up,
// though the link still shows them present.
TEST_P(PresenceProbeTest, EmptyPortListIsEchoOnly) {
    const auto answers = Probe({Target(Lan().Beta().address, Lan().Beta().mac),
                                Target(Lan().Alpha().address, Lan().Alpha().mac)},
                               16, PresenceRules{{}, true});
    ASSERT_TRUE(answers[0] && answers[1]);
    EXPECT_EQ(PresenceWord(answers[0]->state), "silent");
    EXPECT_EQ(PresenceWord(answers[1]->state), "up");
}

// A host without a MAC, or with MAC checking off, is never "other".
TEST_P(PresenceProbeTest, WithoutMacOrCheckNeverOther) {
    const PresenceTarget noMac = Target(Lan().Alpha().address, "");
    const PresenceTarget foreign = Target(Lan().Alpha().address, PresenceLan::kForeignMac);
    const auto unchecked = Probe({noMac, foreign}, 16, PresenceRules{kPorts, false});
    ASSERT_TRUE(unchecked[0] && unchecked[1]);
    EXPECT_EQ(PresenceWord(unchecked[0]->state), "up");
    EXPECT_EQ(PresenceWord(unchecked[1]->state), "up");
    EXPECT_EQ(MacText(*unchecked[1]), Lan().Alpha().mac);  // still reported
    const auto checked = Probe({noMac}, 16);
    ASSERT_TRUE(checked[0]);
    EXPECT_EQ(PresenceWord(checked[0]->state), "up");
}

// An address outside every prefix of the client (reached through its default route, as
// through a router) gets no verdict from the neighbour table: up stays up whatever MAC the
// host is listed with, and a silent machine there is down, never "silent".
TEST_P(PresenceProbeTest, BeyondTheLocalLinkNeverSilentOrOther) {
    Lan().Ip(Lan().Alpha().ns, "address add 192.168.77.10/32 dev eth0\n");
    Lan().Ip(Lan().Beta().ns, "address add 192.168.77.12/32 dev eth0\n");
    Kinds().Firewall(Lan().Beta().ns,
                     "ip daddr 192.168.77.12 icmp type echo-request drop\n"
                     "ip daddr 192.168.77.12 meta l4proto tcp drop\n");
    const auto answers = Probe({Target("192.168.77.10", PresenceLan::kForeignMac),
                                Target("192.168.77.12", Lan().Beta().mac)},
                               16);
    ASSERT_TRUE(answers[0] && answers[1]);
    EXPECT_EQ(PresenceWord(answers[0]->state), "up");
    EXPECT_EQ(PresenceSourceText(*answers[0]), "icmp");
    EXPECT_EQ(PresenceWord(answers[1]->state), "down");
    EXPECT_FALSE(answers[1]->mac);
}

// One host changes kind between passes: each pass tells what it is now.
TEST_P(PresenceProbeTest, HostThatChangesKindBetweenPasses) {
    const PresenceTarget beta = Target(Lan().Beta().address, Lan().Beta().mac);
    struct Step {
        std::string rules;  // beta's firewall for its first address
        std::string state, by;
    };
    const std::string address = Lan().Beta().address;
    const std::vector<Step> steps = {
        {"ip daddr " + address + " icmp type echo-request drop\nip daddr " + address +
             " tcp dport != 445 drop\n",
         "up", "tcp:445"},
        {"ip daddr " + address + " icmp type echo-request drop\nip daddr " + address +
             " meta l4proto tcp drop\n",
         "silent", "arp"},
        {"ip daddr " + address + " meta l4proto tcp drop\n", "up", "icmp"},
        {"ip daddr " + address + " icmp type echo-request drop\nip daddr " + address +
             " tcp dport 445 drop\n",
         "up", "tcp:"},  // no listener answers, the other ports reset
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.state + " by " + step.by);
        Kinds().Firewall(Lan().Beta().ns, step.rules);
        const auto answers = Probe({beta}, 8);
        ASSERT_TRUE(answers[0]);
        EXPECT_EQ(PresenceWord(answers[0]->state), step.state);
        EXPECT_TRUE(PresenceByMatches(step.by, PresenceSourceText(*answers[0])))
            << PresenceSourceText(*answers[0]);
    }
}
