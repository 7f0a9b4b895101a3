// Echo requests in flight together: what each target's answer is, when it is decided, and
// what goes on the wire, on both kinds of channel in the namespace LAN.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/base/Address.h"
#include "net/IcmpChannel.h"
#include "net/IcmpMessage.h"
#include "net/ParallelEcho.h"
#include "net/ProbePacing.h"
#include "tests/net/LanFixture.h"
#include "tests/support/IcmpFlood.h"
#include "tests/support/IcmpPeer.h"
#include "tests/support/UnrelatedIcmp.h"

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::uint32_t kStranger = 0x0A010163;  // 10.1.1.99: no machine has it

// What one batch reported, index by index.
struct Batch {
    std::vector<std::optional<bool>> answers;
    std::vector<int> decidedTimes;  // how often each index was decided (must be once)
    std::vector<Clock::time_point> sentAt, decidedAt;
    std::vector<std::size_t> sendOrder;
    Clock::time_point start, end;
};

// The targets of several addresses on the mute host, which answers ARP for them but no echo.
std::vector<std::string> MuteAddresses(const TestLan& lan, int count) {
    std::vector<std::string> addresses;
    std::string batch;
    for (int i = 0; i < count; ++i) {
        addresses.push_back("10.1.1." + std::to_string(100 + i));
        batch += "addr add " + addresses.back() + "/24 dev eth0\n";
    }
    lan.Ip(lan.Mute().ns, batch);
    return addresses;
}

// Requests seen by a peer that never answers: their destinations and the kernel's times of
// arrival.
struct WireLog {
    std::mutex mutex;
    std::vector<std::pair<std::uint32_t, std::chrono::system_clock::time_point>> requests;
    IcmpPeer::Responder Recorder() {
        return [this](const SeenRequest& request) {
            std::lock_guard lock(mutex);
            requests.emplace_back(request.destination, request.arrived);
            return std::vector<CraftedIcmp>{};
        };
    }
    std::vector<std::chrono::system_clock::time_point> Times() {
        std::lock_guard lock(mutex);
        std::vector<std::chrono::system_clock::time_point> times;
        for (const auto& request : requests)
            times.push_back(request.second);
        return times;
    }
    std::size_t Count() {
        std::lock_guard lock(mutex);
        return requests.size();
    }
};

}  // namespace

class ParallelEchoTest : public ChannelKindLanTest {
  protected:
    // Runs one batch in the client over a channel of the parameter's kind.
    Batch Run(const std::vector<std::string>& targets, int timeoutMs, ProbePacing pacing,
              std::function<bool(const Batch&)> stop = nullptr) const {
        Batch batch;
        Lan().RunInClient([&] {
            int error = 0;
            auto channel = ICMP_Open(GetParam(), &error);
            ASSERT_TRUE(channel) << "errno " << error;
            batch = RunOn(*channel, targets, timeoutMs, pacing, stop);
        });
        return batch;
    }

    static Batch RunOn(IcmpChannel& channel, const std::vector<std::string>& targets, int timeoutMs,
                       ProbePacing pacing, std::function<bool(const Batch&)> stop = nullptr) {
        std::vector<std::uint32_t> addresses;
        for (const std::string& target : targets)
            addresses.push_back(NET_ParseIPv4(target));
        Batch batch;
        batch.answers.resize(targets.size());
        batch.decidedTimes.resize(targets.size());
        batch.sentAt.resize(targets.size());
        batch.decidedAt.resize(targets.size());
        ProbeBatchReport report;
        report.sending = [&](std::size_t i) {
            batch.sentAt[i] = Clock::now();
            batch.sendOrder.push_back(i);
        };
        report.decided = [&](std::size_t i, bool alive) {
            batch.answers[i] = alive;
            batch.decidedAt[i] = Clock::now();
            ++batch.decidedTimes[i];
        };
        if (stop)
            report.stop = [&] { return stop(batch); };
        batch.start = Clock::now();
        ICMP_EchoAll(channel, addresses, milliseconds(timeoutMs), pacing, report);
        batch.end = Clock::now();
        return batch;
    }

    static ProbePacing InFlight(int count, int perSecond = kProbeSendsPerSecond) {
        ProbePacing pacing;
        pacing.maxInFlight = count;
        pacing.sendsPerSecond = perSecond;
        return pacing;
    }
};

INSTANTIATE_FOR_CHANNEL_KINDS(ParallelEchoTest);

// Each kind of target gets the answer a probe of it alone gets, once, whatever the number
// in flight; a target listed twice is probed once and both get its answer.
TEST_P(ParallelEchoTest, EveryTargetGetsTheAnswerItGetsAlone) {
    struct Target {
        std::string address;
        bool alive;
    };
    const std::vector<Target> table = {
        {Lan().Alpha().address, true},
        {TestLan::kAbsentAddress, false},  // no ARP answer
        {Lan().Mute().address, false},     // ignores echo requests
        {Lan().Beta().address, true},
        {TestLan::kUnreachableAddress, false},  // an unreachable route: the send fails
        {Lan().Client().address, true},         // this machine
        {"10.1.1.255", false},                  // the subnet's broadcast: refused
        {Lan().Alpha().address, true},          // listed twice
        {Lan().Beta().wideAddress, true},
    };
    std::vector<std::string> targets;
    for (const Target& target : table)
        targets.push_back(target.address);

    for (const int inFlight : {1, 3, 64}) {
        SCOPED_TRACE("in flight: " + std::to_string(inFlight));
        const Batch batch = Run(targets, 300, InFlight(inFlight));
        for (std::size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(batch.decidedTimes[i], 1) << table[i].address;
            EXPECT_EQ(batch.answers[i], std::optional<bool>(table[i].alive)) << table[i].address;
        }
        // Reported as the batch reaches each, in the list's order.
        std::vector<std::size_t> inOrder(table.size());
        for (std::size_t i = 0; i < inOrder.size(); ++i)
            inOrder[i] = i;
        EXPECT_EQ(batch.sendOrder, inOrder);
    }
    // The same targets one probe at a time, on a channel of the same kind.
    Lan().RunInClient([&] {
        auto channel = ICMP_Open(GetParam());
        ASSERT_TRUE(channel);
        for (const Target& target : table)
            EXPECT_EQ(ICMP_Echo(*channel, 300, target.address) == 0, target.alive)
                << target.address;
    });
}

// A silent target ends at its own deadline, counted from its own send, while the others
// answer; with two in flight, the third request waits for a free place.
TEST_P(ParallelEchoTest, SilentTargetsEndAtTheirOwnDeadline) {
    const std::vector<std::string> targets = {Lan().Mute().address, TestLan::kAbsentAddress,
                                              Lan().Alpha().address, Lan().Beta().address};
    const Batch batch = Run(targets, 300, InFlight(2));
    ASSERT_EQ(batch.answers, (std::vector<std::optional<bool>>{false, false, true, true}));
    for (std::size_t silent : {0u, 1u})
        EXPECT_GE(batch.decidedAt[silent] - batch.sentAt[silent], 300ms);
    // Alpha went out once a silent request had ended (its answer came within its deadline).
    // How long the batch takes is bench/'s figure.
    EXPECT_GE(batch.sentAt[2], std::min(batch.decidedAt[0], batch.decidedAt[1]));
}

// A flood of ICMP that is not the answer (replies with another identifier or sequence, time
// exceeded, the right reply from another source) neither ends a wait nor extends it.
TEST_P(ParallelEchoTest, FloodNeitherAnswersNorExtendsAWait) {
    const std::uint32_t mute = NET_ParseIPv4(Lan().Mute().address);
    const bool raw = GetParam() == IcmpSocketKind::Raw;
    IcmpPeer peer(Lan().Mute().ns, [&](const SeenRequest& r) {
        std::vector<CraftedIcmp> flood;
        const auto quote = r.Quote();
        SeenRequest later = r;  // the next sequence number
        later.sequence[1] = static_cast<std::uint8_t>(later.sequence[1] + 1);
        if (later.sequence[1] == 0)
            later.sequence[0] = static_cast<std::uint8_t>(later.sequence[0] + 1);
        for (int i = 0; i < 100; ++i) {  // one every 20 ms for 2 s
            switch (i % 4) {
                case 0:
                    flood.push_back({mute, MakeIcmp(11, 0, {0, 0, 0, 0}, quote), 20ms});
                    break;
                case 1:
                    flood.push_back({mute, EchoReplyTo(later), 20ms});
                    break;
                case 2:
                    flood.push_back({kStranger, EchoReplyTo(r), 20ms});
                    break;
                default:
                    if (raw)  // a datagram socket never sees another identifier
                        flood.push_back({mute, EchoReplyTo(r, {0xAB, 0xCD}), 20ms});
                    break;
            }
        }
        return flood;
    });
    const Batch batch = Run({Lan().Mute().address, Lan().Alpha().address}, 300, InFlight(16));
    const int sentWhenTheBatchEnded = peer.MessagesSent();
    EXPECT_EQ(batch.answers, (std::vector<std::optional<bool>>{false, true}));
    EXPECT_GE(batch.decidedAt[0] - batch.sentAt[0], 300ms);
    // A wait begun again with each message would last the whole flood (100 messages, 2 s).
    EXPECT_LT(sentWhenTheBatchEnded, 100) << "the wait lasted the whole flood";
    // The peer saw the request and flooded; on a loaded machine it may begin late.
    EXPECT_TRUE(peer.WaitForRequests(1, std::chrono::seconds(10)));
    EXPECT_TRUE(peer.WaitForMessagesSent(3, std::chrono::seconds(10)));
}

// The answer to a request of an earlier batch arrives while a later batch waits for the same
// target: it is not taken for the later request's answer.
TEST_P(ParallelEchoTest, LateReplyToAnEarlierRequestIsNotTakenForALaterOne) {
    IcmpPeer peer(Lan().Mute().ns, [](const SeenRequest& r) {
        return std::vector<CraftedIcmp>{{r.destination, EchoReplyTo(r), 450ms}};
    });
    const std::vector<std::string> target = {Lan().Mute().address};
    Lan().RunInClient([&] {
        auto channel = ICMP_Open(GetParam());
        ASSERT_TRUE(channel);
        // The first reply comes 150 ms into the second batch, whose own comes after 450 ms.
        EXPECT_EQ(RunOn(*channel, target, 300, InFlight(8)).answers[0], false);
        EXPECT_EQ(RunOn(*channel, target, 300, InFlight(8)).answers[0], false);
        // Given time, the reply to its own request counts. The peer answers one request after
        // another, so this one's reply comes after the second's: 450 ms after the peer is done
        // with that, however late a loaded machine lets it be.
        EXPECT_EQ(RunOn(*channel, target, 3000, InFlight(8)).answers[0], true);
    });
    EXPECT_EQ(peer.RequestsSeen(), 3);
}

// Echo replies this thread's network namespace has received so far.
static long EchoRepliesReceivedHere() {
    return IcmpCountHere("InEchoReps");
}

// A batch whose thread comes back only after the deadlines have passed (a loaded machine)
// still counts the answers that arrived in time and wait unread in the socket.
TEST_P(ParallelEchoTest, AnswersThatCameInTimeCountHoweverLateTheyAreRead) {
    const std::vector<std::string> targets = {Lan().Alpha().address, Lan().Beta().address,
                                              Lan().Client().address, TestLan::kAbsentAddress};
    constexpr int kTimeoutMs = 100;
    Lan().RunInClient([&] {
        auto channel = ICMP_Open(GetParam());
        ASSERT_TRUE(channel);
        const long before = EchoRepliesReceivedHere();
        ASSERT_GE(before, 0);
        std::vector<std::uint32_t> addresses;
        for (const std::string& target : targets)
            addresses.push_back(NET_ParseIPv4(target));
        std::vector<std::optional<bool>> answers(targets.size());
        Clock::time_point firstSent;
        bool held = false;
        ProbeBatchReport report;
        report.sending = [&](std::size_t i) {
            if (i == 0)
                firstSent = Clock::now();
            if (i != 3)
                return;
            // Three replies are in and every deadline so far has passed before the batch
            // goes on.
            const auto limit = Clock::now() + 20s;
            while (Clock::now() < limit &&
                   (EchoRepliesReceivedHere() < before + 3 ||
                    Clock::now() < firstSent + milliseconds(3 * kTimeoutMs)))
                std::this_thread::sleep_for(1ms);
            held = EchoRepliesReceivedHere() >= before + 3;
        };
        report.decided = [&](std::size_t i, bool alive) { answers[i] = alive; };
        ICMP_EchoAll(*channel, addresses, milliseconds(kTimeoutMs), InFlight(8), report);
        ASSERT_TRUE(held) << "the replies never arrived";
        EXPECT_EQ(answers, (std::vector<std::optional<bool>>{true, true, true, false}));
    });
}

// Counted where the requests arrive: never more in flight than allowed, and never faster
// than the rate.
TEST_P(ParallelEchoTest, PacingHoldsOnTheWire) {
    const std::vector<std::string> targets = MuteAddresses(Lan(), 48);
    {
        SCOPED_TRACE("8 in flight, 150 ms timeout");
        WireLog wire;
        IcmpPeer peer(Lan().Mute().ns, wire.Recorder());
        const Batch batch = Run(targets, 150, InFlight(8));
        ASSERT_TRUE(peer.WaitForRequests(48, 2s));
        EXPECT_EQ(std::count(batch.answers.begin(), batch.answers.end(), false), 48);
        const auto times = wire.Times();
        ASSERT_EQ(times.size(), 48u);
        // The ninth request may leave only when the first has timed out, and so on.
        for (std::size_t k = 0; k + 8 < times.size(); ++k)
            EXPECT_GE(times[k + 8] - times[k], 135ms) << "request " << k + 8;
    }
    {
        SCOPED_TRACE("200 a second");
        WireLog wire;
        IcmpPeer peer(Lan().Mute().ns, wire.Recorder());
        Run(targets, 100, InFlight(64, 200));
        ASSERT_TRUE(peer.WaitForRequests(48, 2s));
        const auto times = wire.Times();
        ASSERT_EQ(times.size(), 48u);
        // 47 intervals of 5 ms after a burst of one.
        EXPECT_GE(times.back() - times.front(), 210ms);
    }
}

// Once stopped, nothing more is sent; the requests in flight are still decided.
TEST_P(ParallelEchoTest, StopSendsNothingMore) {
    const std::vector<std::string> targets = MuteAddresses(Lan(), 24);
    WireLog wire;
    IcmpPeer peer(Lan().Mute().ns, wire.Recorder());
    std::optional<std::size_t> sentWhenStopped;
    const Batch batch = Run(targets, 200, InFlight(4), [&](const Batch& b) {
        if (!sentWhenStopped && std::count(b.answers.begin(), b.answers.end(), false) >= 1)
            sentWhenStopped = b.sendOrder.size();
        return sentWhenStopped.has_value();
    });
    ASSERT_TRUE(sentWhenStopped);
    EXPECT_GE(*sentWhenStopped, 4u);
    EXPECT_LT(*sentWhenStopped, targets.size());
    EXPECT_EQ(batch.sendOrder.size(), *sentWhenStopped);
    EXPECT_EQ(
        static_cast<std::size_t>(std::count(batch.answers.begin(), batch.answers.end(), false)),
        *sentWhenStopped);
    // One request more, sent after the batch: whatever the batch sent is on the wire before it.
    Lan().RunInClient([&] {
        auto channel = ICMP_Open(GetParam());
        ASSERT_TRUE(channel);
        EXPECT_EQ(ICMP_Echo(*channel, 100, targets[0]), -1);
    });
    ASSERT_TRUE(peer.WaitForRequests(static_cast<int>(*sentWhenStopped) + 1, 10s));
    EXPECT_EQ(wire.Count(), *sentWhenStopped + 1);
}

// A machine of the LAN that sees the requests to its own addresses forges replies, each
// from the address the request went to: with the identifier the process id gives and
// sequence 0 or the request's own sequence, with the data every request once carried, or
// with the identifier, sequence and cookie of an earlier request. None makes a host alive,
// in a batch or in a probe alone; a real reply still does.
TEST_P(ParallelEchoTest, ForgedRepliesMakeNoHostAlive) {
    const std::vector<std::string> forged = MuteAddresses(Lan(), 6);
    const IcmpIdentifier processId = ICMP_ProcessIdentifier();
    const std::vector<std::uint8_t> fixedData(kEchoDataSize, kEchoDataByte);
    std::mutex mutex;
    std::optional<SeenRequest> earlier;
    IcmpPeer peer(Lan().Mute().ns, [&](const SeenRequest& r) {
        const auto reply = [&](const IcmpIdentifier& id, std::array<std::uint8_t, 2> sequence,
                               std::span<const std::uint8_t> data) {
            return CraftedIcmp{r.destination,
                               MakeIcmp(0, 0, {id[0], id[1], sequence[0], sequence[1]}, data)};
        };
        const std::size_t header = static_cast<std::size_t>(r.packet[0] & 0x0F) * 4;
        std::vector<CraftedIcmp> replies = {
            reply(processId, {0, 0}, fixedData),
            reply(processId, {0, 1}, fixedData),
            reply(processId, r.sequence, fixedData),
            reply(r.identifier, r.sequence, fixedData),
        };
        std::lock_guard lock(mutex);
        if (earlier) {
            const std::size_t earlierHeader =
                static_cast<std::size_t>(earlier->packet[0] & 0x0F) * 4;
            const std::span<const std::uint8_t> earlierData(
                earlier->packet.data() + earlierHeader + 8,
                earlier->packet.size() - earlierHeader - 8);
            replies.push_back(reply(r.identifier, r.sequence, earlierData));
        }
        if (r.packet.size() > header + 8)
            earlier = r;
        return replies;
    });
    std::vector<std::string> targets = forged;
    targets.push_back(Lan().Alpha().address);
    const Batch batch = Run(targets, 500, InFlight(8));
    for (std::size_t i = 0; i < forged.size(); ++i)
        EXPECT_EQ(batch.answers[i], std::optional<bool>(false)) << forged[i];
    EXPECT_EQ(batch.answers.back(), std::optional<bool>(true)) << "alpha";

    Lan().RunInClient([&] {
        auto channel = ICMP_Open(GetParam());
        ASSERT_TRUE(channel);
        for (const std::string& target : forged)
            EXPECT_EQ(ICMP_Echo(*channel, 500, target), -1) << target;
        EXPECT_EQ(ICMP_Echo(*channel, 5000, Lan().Alpha().address), 0);
    });
    // Every forged request was seen and answered with the forgeries.
    EXPECT_TRUE(peer.WaitForRequests(2 * static_cast<int>(forged.size()), 10s));
    EXPECT_GE(peer.MessagesSent(), 4 * 2 * static_cast<int>(forged.size()));
}

// The pacer's sums, without a network: the rate, and the neighbour table's budget for
// on-link addresses that have no entry yet.
TEST(SendPacer, RateAndNeighbourBudget) {
    NeighbourLimits limits;
    limits.gcThresh2 = 64;
    limits.gcThresh3 = 1024;
    limits.unansweredHold = 3s;
    // 10.1.1.0/24 on the link; 10.1.1.128/25 behind a gateway; the rest of 10/8 too.
    limits.routes = {{NET_ParseIPv4("10.1.1.128"), 25, false},
                     {NET_ParseIPv4("10.1.1.0"), 24, true},
                     {NET_ParseIPv4("10.0.0.0"), 8, false}};
    for (int i = 0; i < 8; ++i)
        limits.known.insert(NET_ParseIPv4("10.1.2." + std::to_string(i)));  // elsewhere
    ASSERT_EQ(limits.Budget(), 64 * 3 / 4 - 8);
    EXPECT_TRUE(limits.NeedsNewEntry(NET_ParseIPv4("10.1.1.7")));
    EXPECT_FALSE(limits.NeedsNewEntry(NET_ParseIPv4("10.9.1.7")));     // routed
    EXPECT_FALSE(limits.NeedsNewEntry(NET_ParseIPv4("10.1.1.200")));   // the longer prefix
    EXPECT_FALSE(limits.NeedsNewEntry(NET_ParseIPv4("192.168.1.1")));  // no route
    limits.known.insert(NET_ParseIPv4("10.1.1.7"));
    EXPECT_FALSE(limits.NeedsNewEntry(NET_ParseIPv4("10.1.1.7")));  // has its entry
    limits.known.erase(NET_ParseIPv4("10.1.1.7"));

    ProbePacing fast;
    fast.sendsPerSecond = 1'000'000;
    SendPacer pacer(fast, limits);
    const Clock::time_point t0 = Clock::now();
    Clock::time_point now = t0;
    for (int i = 1; i <= 40; ++i) {
        const std::uint32_t target = NET_ParseIPv4("10.1.1." + std::to_string(i));
        now += 10us;
        ASSERT_EQ(pacer.EarliestSend(target, now), now) << i;
        pacer.Sent(target, now);
    }
    // The budget is spent: a 41st on-link address waits for the first entry to go, an
    // address that needs no entry does not, and neither does one sent to before.
    now += 10us;
    EXPECT_EQ(pacer.EarliestSend(NET_ParseIPv4("10.1.1.41"), now), t0 + 10us + 3s);
    EXPECT_EQ(pacer.EarliestSend(NET_ParseIPv4("10.9.1.41"), now), now);
    EXPECT_EQ(pacer.EarliestSend(NET_ParseIPv4("10.1.1.1"), now), now);

    ProbePacing slow;
    slow.sendsPerSecond = 100;  // a burst of one, then 10 ms apart
    SendPacer paced(slow, NeighbourLimits{});
    const Clock::time_point s0 = Clock::now();
    EXPECT_EQ(paced.EarliestSend(1, s0), s0);
    paced.Sent(1, s0);
    const Clock::time_point next = paced.EarliestSend(2, s0);
    EXPECT_GE(next - s0, 9ms);
    EXPECT_LE(next - s0, 11ms);
}

// What the pacer needs to know comes from the namespace the thread is in: the entries its
// neighbour table holds and its routes. (The table's limits are the kernel's,
// shared by every namespace; only the first namespace shows them, the others take the
// kernel's defaults.)
TEST_F(LanTest, NeighbourLimitsAreReadFromTheThreadsNamespace) {
    Lan().RunInClient([&] {
        auto channel = ICMP_Init();
        ASSERT_TRUE(channel);
        ASSERT_EQ(ICMP_Echo(*channel, 300, Lan().Alpha().address), 0);  // alpha gets an entry
        const NeighbourLimits limits = NET_ReadNeighbourLimits();
        EXPECT_GT(limits.gcThresh1, 0);
        EXPECT_LE(limits.gcThresh1, limits.gcThresh2);
        EXPECT_LE(limits.gcThresh2, limits.gcThresh3);
        EXPECT_GE(limits.unansweredHold, 1s);
        EXPECT_TRUE(limits.known.contains(NET_ParseIPv4(Lan().Alpha().address)));
        EXPECT_FALSE(limits.NeedsNewEntry(NET_ParseIPv4(Lan().Alpha().address)));
        EXPECT_TRUE(limits.NeedsNewEntry(NET_ParseIPv4(TestLan::kAbsentAddress)));
        EXPECT_TRUE(limits.NeedsNewEntry(NET_ParseIPv4("10.0.1.99")));    // the /8 link
        EXPECT_TRUE(limits.NeedsNewEntry(NET_ParseIPv4("192.168.1.1")));  // the default route's
        EXPECT_FALSE(limits.NeedsNewEntry(NET_ParseIPv4(TestLan::kUnreachableAddress)));
        EXPECT_FALSE(limits.NeedsNewEntry(NET_ParseIPv4(Lan().Client().address)));  // local
        EXPECT_FALSE(limits.NeedsNewEntry(NET_ParseIPv4("127.0.0.1")));
        // A subnet behind a gateway inside the wider subnet of the link is not on the link.
        Lan().Ip(Lan().Client().ns,
                 "route add 10.0.9.0/24 via " + Lan().Alpha().wideAddress + "\n");
        const NeighbourLimits routed = NET_ReadNeighbourLimits();
        EXPECT_FALSE(routed.NeedsNewEntry(NET_ParseIPv4("10.0.9.7")));
        EXPECT_TRUE(routed.NeedsNewEntry(NET_ParseIPv4("10.0.8.7")));
    });
}
