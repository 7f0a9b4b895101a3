#include "net/IcmpSocketReserve.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "core/base/Address.h"
#include "net/IcmpChannel.h"
#include "tests/net/LanFixture.h"

namespace {

using IcmpSocketReserve = LanTest;

// A process that opened its raw sockets ahead and then gave up CAP_NET_RAW (in the client
// namespace, whose ping_group_range refuses the datagram socket) probes over exactly the
// sockets it opened, and no further.
TEST_F(IcmpSocketReserve, ChannelsOpenedAfterTheCapabilityWentUseTheReservedSockets) {
    Lan().RunInClient([&] {
        int error = -1;
        ASSERT_EQ(ICMP_ReserveRawSockets(2, &error), 2);
        EXPECT_EQ(error, 0);
        ScopedWithoutNetRaw unprivileged;
        const std::uint32_t alpha = NET_ParseIPv4(Lan().Alpha().address.c_str());
        for (int i = 0; i < 2; ++i) {
            auto channel = ICMP_Init(&error);
            ASSERT_NE(channel, nullptr) << "channel " << i << ": error " << error;
            EXPECT_EQ(channel->Kind(), IcmpSocketKind::Raw);
            EXPECT_EQ(channel->Echo(alpha, std::chrono::milliseconds(2000)), 0) << i;
        }
        EXPECT_EQ(ICMP_Init(&error), nullptr) << "a third raw socket without the capability";
        EXPECT_EQ(error, EPERM);
    });
}

// A socket probes in the namespace it was opened in, so it is handed out only there.
TEST_F(IcmpSocketReserve, ASocketStaysInItsNamespace) {
    Lan().RunIn(Lan().Alpha().ns, [&] { ASSERT_EQ(ICMP_ReserveRawSockets(1), 1); });
    Lan().RunInClient([&] { EXPECT_FALSE(ICMP_TakeReservedRawSocket()); });
    Lan().RunIn(Lan().Alpha().ns, [&] { EXPECT_TRUE(ICMP_TakeReservedRawSocket()); });
}

}  // namespace
