#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/base/Address.h"
#include "net/IcmpChannel.h"
#include "tests/net/LanFixture.h"
#include "tests/support/IcmpPeer.h"
#include "tests/support/UnrelatedIcmp.h"

using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace {

struct Outcome {
    int result = 99;
    milliseconds elapsed{0};
};

// A test peer's forged source: an address no machine of the LAN has.
constexpr std::uint32_t kStranger = 0x0A010163;  // 10.1.1.99

}  // namespace

// ICMP probes on both kinds of channel, in the client namespace, against real hosts and
// against the crafted peer on the mute host.
class IcmpProbeTest : public ChannelKindLanTest {
  protected:
    Outcome Probe(const std::string& host, int timeoutMs) const {
        Outcome outcome;
        Lan().RunInClient([&] {
            int error = 0;
            auto channel = ICMP_Open(GetParam(), &error);
            ASSERT_TRUE(channel) << "errno " << error;
            ASSERT_EQ(channel->Kind(), GetParam());
            const auto start = std::chrono::steady_clock::now();
            outcome.result = ICMP_Echo(*channel, timeoutMs, host);
            outcome.elapsed =
                std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start);
        });
        return outcome;
    }

    // An ICMP error from the mute host as this kind of channel can see it: a raw socket
    // takes only a message that fits its 52-byte buffer (no quote); a datagram socket
    // gets errors only through the kernel, which needs the quoted request to route them.
    std::vector<std::uint8_t> Error(std::uint8_t type, const SeenRequest& request) const {
        if (GetParam() == IcmpSocketKind::Raw)
            return MakeIcmp(type, 0, {0, 0, 0, 0});
        const auto quote = request.Quote();
        return MakeIcmp(type, 0, {0, 0, 0, 0}, quote);
    }

    std::uint32_t MuteAddress() const { return NET_ParseIPv4(Lan().Mute().address); }
};

INSTANTIATE_FOR_CHANNEL_KINDS(IcmpProbeTest);

TEST_P(IcmpProbeTest, LiveHostsAnswerSilentOnesAfterTheTimeout) {
    for (const std::string& host :
         {Lan().Alpha().address, Lan().Beta().wideAddress, std::string("alpha"),
          Lan().Client().address, std::string("127.0.0.1")}) {
        // An answer within the timeout is the answer; how soon is bench/'s figure.
        const Outcome live = Probe(host, 5000);
        EXPECT_EQ(live.result, 0) << host;
    }
    for (const std::string& host : {Lan().Mute().address, std::string(TestLan::kAbsentAddress)}) {
        const Outcome silent = Probe(host, 500);
        EXPECT_EQ(silent.result, -1) << host;
        EXPECT_GE(silent.elapsed, 500ms) << host;  // never given up early
    }
    // A name nobody knows: -1 without waiting for an answer.
    const Outcome unknown = Probe("no-such-host.invalid", 5000);
    EXPECT_EQ(unknown.result, -1);
    EXPECT_LT(unknown.elapsed, 5000ms);
}

// The requests on the wire: the channel's identifier, TTL 30, and for each request the next
// sequence number and data that start with a cookie of its own, followed by 0xCC.
TEST_P(IcmpProbeTest, RequestOnTheWire) {
    std::vector<SeenRequest> seen;
    std::mutex mutex;
    IcmpIdentifier identifier{};
    {
        IcmpPeer peer(Lan().Mute().ns, [&](const SeenRequest& request) {
            std::lock_guard lock(mutex);
            seen.push_back(request);
            return std::vector<CraftedIcmp>{};
        });
        Lan().RunInClient([&] {
            auto channel = ICMP_Open(GetParam());
            ASSERT_TRUE(channel);
            identifier = channel->Identifier();
            ICMP_Echo(*channel, 300, Lan().Mute().address);
            ICMP_Echo(*channel, 300, Lan().Mute().address);
        });
        EXPECT_TRUE(peer.WaitForRequests(2, std::chrono::seconds(10)));
    }
    ASSERT_EQ(seen.size(), 2u);
    std::vector<std::vector<std::uint8_t>> cookies;
    for (const SeenRequest& request : seen) {
        const std::size_t header = static_cast<std::size_t>(request.packet[0] & 0x0F) * 4;
        ASSERT_EQ(request.packet.size(), header + 32);
        EXPECT_EQ(request.packet[8], 30);  // time to live
        EXPECT_EQ(request.identifier, identifier);
        const auto data = request.packet.begin() + static_cast<std::ptrdiff_t>(header + 8);
        cookies.emplace_back(data, data + kEchoCookieSize);
        for (auto filler = data + kEchoCookieSize; filler != request.packet.end(); ++filler)
            EXPECT_EQ(*filler, 0xCC);
        EXPECT_EQ(request.source, NET_ParseIPv4(Lan().Client().address));
    }
    const auto sequence = [](const SeenRequest& r) { return r.sequence[0] << 8 | r.sequence[1]; };
    EXPECT_EQ((sequence(seen[0]) + 1) & 0xFFFF, sequence(seen[1]));
    EXPECT_NE(cookies[0], cookies[1]);
}

// What the peer answers decides the probe: accepted at once, refused at once, or ignored
// until the timeout.
TEST_P(IcmpProbeTest, ReplyFilterWithCraftedPeer) {
    enum class Expect { AliveAtOnce, NotAliveAtOnce, NotAliveAfterTimeout };
    using Responder = IcmpPeer::Responder;
    const std::uint32_t mute = MuteAddress();
    struct Case {
        const char* what;
        Responder respond;
        Expect expect;
    };
    const bool raw = GetParam() == IcmpSocketKind::Raw;
    const Case cases[] = {
        {"echo reply from the target",
         [&](const SeenRequest& r) {
             return std::vector<CraftedIcmp>{{mute, EchoReplyTo(r)}};
         },
         Expect::AliveAtOnce},
        {"echo reply with another identifier",
         [&](const SeenRequest& r) {
             return std::vector<CraftedIcmp>{
                 {mute, EchoReplyTo(
                            r, {static_cast<std::uint8_t>(r.identifier[0] + 1), r.identifier[1]})}};
         },
         Expect::NotAliveAfterTimeout},
        {"echo reply from another address",
         [&](const SeenRequest& r) {
             return std::vector<CraftedIcmp>{{kStranger, EchoReplyTo(r)}};
         },
         Expect::NotAliveAfterTimeout},
        {"destination unreachable from the target",
         [&](const SeenRequest& r) {
             return std::vector<CraftedIcmp>{{mute, Error(3, r)}};
         },
         Expect::NotAliveAtOnce},
        {"destination unreachable from a router",
         [&](const SeenRequest& r) {
             return std::vector<CraftedIcmp>{{kStranger, Error(3, r)}};
         },
         Expect::NotAliveAfterTimeout},
        {"time exceeded from the target",
         [&](const SeenRequest& r) {
             return std::vector<CraftedIcmp>{{mute, Error(11, r)}};
         },
         Expect::NotAliveAfterTimeout},
        {"time exceeded, then the echo reply",
         [&](const SeenRequest& r) {
             return std::vector<CraftedIcmp>{{mute, Error(11, r)},
                                             {mute, EchoReplyTo(r), milliseconds(50)}};
         },
         Expect::AliveAtOnce},
        {"other identifier, then the echo reply",
         [&](const SeenRequest& r) {
             return std::vector<CraftedIcmp>{{mute, EchoReplyTo(r, {0xAB, 0xCD})},
                                             {kStranger, EchoReplyTo(r)},
                                             {mute, EchoReplyTo(r), milliseconds(50)}};
         },
         Expect::AliveAtOnce},
        // Linux hands no ICMP message under 8 bytes to any socket: such a datagram never
        // reaches the filter (which would refuse it), so the probe runs out its time.
        {"too short a message",
         [&](const SeenRequest&) {
             return std::vector<CraftedIcmp>{{mute, std::vector<std::uint8_t>{0, 0, 0, 0}}};
         },
         Expect::NotAliveAfterTimeout},
        // A real error quotes the request and is too long for the raw socket's 52-byte
        // buffer: a failed receive, ignored. The datagram socket gets it from the kernel.
        {"destination unreachable quoting the request",
         [&](const SeenRequest& r) {
             const auto quote = r.Quote();
             return std::vector<CraftedIcmp>{{mute, MakeIcmp(3, 1, {0, 0, 0, 0}, quote)}};
         },
         raw ? Expect::NotAliveAfterTimeout : Expect::NotAliveAtOnce},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IcmpPeer peer(Lan().Mute().ns, c.respond);
        const bool atOnce = c.expect != Expect::NotAliveAfterTimeout;
        const int timeout = atOnce ? 5000 : 500;
        const Outcome outcome = Probe(Lan().Mute().address, timeout);
        EXPECT_EQ(outcome.result, c.expect == Expect::AliveAtOnce ? 0 : -1);
        // Under load the request may reach the peer only after a short timeout.
        EXPECT_TRUE(peer.WaitForRequests(1, std::chrono::seconds(10)));
        EXPECT_EQ(peer.RequestsSeen(), 1);
        // Decided by the message, or by the clock: before or after the timeout.
        if (atOnce)
            EXPECT_LT(outcome.elapsed, milliseconds(timeout));
        else
            EXPECT_GE(outcome.elapsed, milliseconds(timeout));
    }
}

// An ICMP error that arrives after its probe gave up (a router's "host unreachable" comes
// after its ARP attempts, long after a short timeout) stays pending on a datagram socket
// until its next send. The next probe, of a live host on the same channel, still answers.
TEST_P(IcmpProbeTest, LateErrorOfOneProbeDoesNotSpoilTheNext) {
    const std::uint32_t mute = MuteAddress();
    IcmpPeer peer(Lan().Mute().ns, [&](const SeenRequest& r) {
        return std::vector<CraftedIcmp>{{mute, Error(3, r), milliseconds(300)}};
    });
    int silent = 99, live = 99, liveAgain = 99;
    Lan().RunInClient([&] {
        int error = 0;
        auto channel = ICMP_Open(GetParam(), &error);
        ASSERT_TRUE(channel) << "errno " << error;
        const long received = IcmpMessagesReceived();
        silent = ICMP_Echo(*channel, 100, Lan().Mute().address);
        // The error arrives while nobody probes: the client's kernel has taken it in.
        ASSERT_TRUE(peer.WaitForRequests(1, std::chrono::seconds(10)));
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (IcmpMessagesReceived() <= received && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(1ms);
        ASSERT_GT(IcmpMessagesReceived(), received) << "the error never reached the client";
        live = ICMP_Echo(*channel, 5000, Lan().Alpha().address);
        liveAgain = ICMP_Echo(*channel, 5000, Lan().Alpha().address);
    });
    EXPECT_EQ(peer.MessagesSent(), 1);
    EXPECT_EQ(silent, -1);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(liveAgain, 0);
}

// A steady stream of unrelated ICMP from the target does not keep the probe waiting:
// the timeout counts from the send.
TEST_P(IcmpProbeTest, FloodOfUnrelatedIcmpDoesNotExtendTheWait) {
    const std::uint32_t mute = MuteAddress();
    const bool raw = GetParam() == IcmpSocketKind::Raw;
    IcmpPeer peer(Lan().Mute().ns, [&](const SeenRequest& r) {
        std::vector<CraftedIcmp> flood;
        const auto quote = r.Quote();
        for (int i = 0; i < 150; ++i) {  // one every 20 ms for 3 s
            if (i % 2 == 0) {
                flood.push_back({mute, MakeIcmp(11, 0, {0, 0, 0, 0}, quote), milliseconds(20)});
            } else if (raw) {
                flood.push_back({mute, EchoReplyTo(r, {0xAB, 0xCD}), milliseconds(20)});
            } else {
                flood.push_back({kStranger, EchoReplyTo(r), milliseconds(20)});
            }
        }
        return flood;
    });
    const Outcome outcome = Probe(Lan().Mute().address, 300);
    const int sentWhenTheProbeEnded = peer.MessagesSent();
    EXPECT_EQ(outcome.result, -1);
    EXPECT_GE(outcome.elapsed, 300ms);
    EXPECT_LT(sentWhenTheProbeEnded, 150) << "the probe waited for the whole flood";
    // The peer saw the request and flooded; on a loaded machine it may begin late.
    EXPECT_TRUE(peer.WaitForRequests(1, std::chrono::seconds(10)));
    EXPECT_TRUE(peer.WaitForMessagesSent(3, std::chrono::seconds(10)));
}

// Two threads, each with its own channel, probe at the same time: every answer is right,
// also when both probe the same host (each sees the reply).
TEST_P(IcmpProbeTest, TwoThreadsProbeAtOnce) {
    struct Plan {
        std::vector<std::string> hosts;
        std::vector<int> results;
    };
    Plan first{{Lan().Alpha().address, Lan().Beta().address, Lan().Alpha().address,
                TestLan::kAbsentAddress, Lan().Alpha().address, Lan().Beta().address},
               {}};
    Plan second{{Lan().Alpha().address, TestLan::kAbsentAddress, Lan().Beta().address,
                 Lan().Alpha().address, Lan().Alpha().address, Lan().Mute().address},
                {}};
    auto run = [&](Plan& plan) {
        Lan().RunInClient([&] {
            auto channel = ICMP_Open(GetParam());
            ASSERT_TRUE(channel);
            // A live host's answer may take a while on a loaded machine (its first needs
            // the neighbour's address); a silent host is given 300 ms.
            for (int round = 0; round < 3; ++round) {
                for (const auto& host : plan.hosts) {
                    const bool live = host == Lan().Alpha().address || host == Lan().Beta().address;
                    plan.results.push_back(ICMP_Echo(*channel, live ? 5000 : 300, host));
                }
            }
        });
    };
    std::thread other([&] { run(second); });
    run(first);
    other.join();
    auto expected = [&](const Plan& plan) {
        std::vector<int> results;
        for (int round = 0; round < 3; ++round) {
            for (const auto& host : plan.hosts) {
                const bool live = host == Lan().Alpha().address || host == Lan().Beta().address;
                results.push_back(live ? 0 : -1);
            }
        }
        return results;
    };
    EXPECT_EQ(first.results, expected(first));
    EXPECT_EQ(second.results, expected(second));
}

// ICMP_Init takes a raw socket where it may, the datagram socket where only that is
// allowed, and fails with the system's code where neither is.
TEST_F(LanTest, IcmpInitFallsBackByRight) {
    Lan().RunInClient([&] {
        int error = -1;
        auto channel = ICMP_Init(&error);
        ASSERT_TRUE(channel);
        EXPECT_EQ(channel->Kind(), IcmpSocketKind::Raw);
        EXPECT_EQ(error, 0);
    });
    Lan().RunInClient([&] {
        ScopedWithoutNetRaw unprivileged;
        int error = 0;
        EXPECT_FALSE(ICMP_Init(&error));  // ping_group_range is "1 0" in a new namespace
        EXPECT_EQ(error, EPERM);
    });
    Lan().AllowDatagramIcmp();
    Lan().RunInClient([&] {
        ScopedWithoutNetRaw unprivileged;
        int error = -1;
        auto channel = ICMP_Init(&error);
        ASSERT_TRUE(channel);
        EXPECT_EQ(channel->Kind(), IcmpSocketKind::Datagram);
        EXPECT_EQ(channel->Identifier(), ICMP_ProcessIdentifier());
        EXPECT_EQ(ICMP_Echo(*channel, 5000, Lan().Alpha().address), 0);
    });
}
