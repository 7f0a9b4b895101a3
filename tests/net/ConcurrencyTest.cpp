/*
 * Runs three threads at once, all inside the client namespace. One sends ICMP echoes on its own
 * channel, one runs the ping command for beta, and the calling thread looks up MAC addresses and a
 * host name. Each vector is filled by one thread only and read after both joins, so results are
 * checked round by round with no locking.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "net/IcmpChannel.h"
#include "net/MacLookup.h"
#include "net/PingCommand.h"
#include "net/Resolver.h"
#include "tests/net/LanFixture.h"

using ConcurrencyLan = LanTest;

// The status worker, the sweep and the window thread probe, resolve and run commands at
// the same time: none of them disturbs the others' answers.
TEST_F(ConcurrencyLan, ProbesLookupsAndCommandsAtOnce) {
    constexpr int kRounds = 8;
    std::vector<int> icmp;
    std::vector<int> ping;
    std::vector<std::optional<std::string>> macs;
    std::vector<std::optional<std::string>> names;

    // Each round pushes two results, so icmp[2 * i] is alpha's answer and icmp[2 * i + 1] the
    // absent address's.
    std::thread prober([&] {
        Lan().RunInClient([&] {
            auto channel = ICMP_Init();
            ASSERT_TRUE(channel);
            for (int i = 0; i < kRounds; ++i) {
                icmp.push_back(ICMP_Echo(*channel, 1000, Lan().Alpha().address));
                icmp.push_back(ICMP_Echo(*channel, 100, TestLan::kAbsentAddress));
            }
        });
    });
    std::thread pinger([&] {
        Lan().RunInClient([&] {
            for (int i = 0; i < kRounds; ++i)
                ping.push_back(CMD_Ping("beta", 1000));
        });
    });
    Lan().RunInClient([&] {
        for (int i = 0; i < kRounds; ++i) {
            // Even rounds ask for mute's MAC and odd rounds beta's, which is the same alternation
            // the check below expects.
            macs.push_back(NET_GetMacAddress(i % 2 ? Lan().Beta().address : Lan().Mute().address));
            names.push_back(NET_GetHostName(0x0A01010A));
        }
    });
    // Both joins come before any vector is read, since the threads push into them up to their last
    // round.
    prober.join();
    pinger.join();

    for (int i = 0; i < kRounds; ++i) {
        EXPECT_EQ(icmp[2 * i], 0) << i;
        EXPECT_EQ(icmp[2 * i + 1], -1) << i;
        EXPECT_EQ(ping[i], 0) << i;
        EXPECT_EQ(macs[i], i % 2 ? Lan().Beta().mac : Lan().Mute().mac) << i;
        EXPECT_EQ(names[i], "alpha") << i;
    }
}
