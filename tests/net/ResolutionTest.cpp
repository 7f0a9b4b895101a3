#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/base/Address.h"
#include "net/LocalAdapters.h"
#include "net/MacLookup.h"
#include "net/Resolver.h"
#include "tests/net/LanFixture.h"
#include "tests/support/Subprocess.h"

using namespace std::chrono_literals;
using Text = std::optional<std::string>;

using ResolutionLan = LanTest;

TEST_F(ResolutionLan, NamesBothWays) {
    Lan().RunInClient([&] {
        EXPECT_EQ(NET_GetHostAddress("alpha"), Text(Lan().Alpha().address));
        EXPECT_EQ(NET_GetHostAddress(Lan().Beta().address), Text(Lan().Beta().address));
        EXPECT_EQ(NET_GetHostAddress("10.1.1.012"), Text("10.1.1.10"));      // no look-up
        EXPECT_EQ(NET_GetHostAddress("multi"), Text(Lan().Beta().address));  // first listed
        EXPECT_EQ(NET_GetHostAddress("no-such-host.invalid"), std::nullopt);
        EXPECT_EQ(NET_GetHostAddress(""), std::nullopt);

        EXPECT_EQ(NET_GetHostName(NET_ParseIPv4(Lan().Alpha().address)), Text("alpha"));
        EXPECT_EQ(NET_GetHostName(NET_ParseIPv4(Lan().Beta().address)), Text("beta"));
        EXPECT_EQ(NET_GetHostName(NET_ParseIPv4(TestLan::kAbsentAddress)), std::nullopt);
    });
}

TEST_F(ResolutionLan, LocalAdaptersByExactDottedText) {
    Lan().RunInClient([&] {
        EXPECT_EQ(NET_GetLocalMacAddress(Lan().Client().address), Text(Lan().Client().mac));
        EXPECT_EQ(NET_GetLocalMacAddress(Lan().Client().wideAddress), Text(Lan().Client().mac));
        EXPECT_EQ(NET_GetLocalMacAddress("127.0.0.1"), std::nullopt);  // loopback
        EXPECT_EQ(NET_GetLocalMacAddress(Lan().Alpha().address), std::nullopt);
        EXPECT_EQ(NET_GetLocalMacAddress("010.1.1.1"), std::nullopt);  // not canonical
    });
}

namespace {

// Packets the client's link has sent so far.
long SentPackets(const TestLan& lan) {
    const ProcessResult r =
        RunProcess({"ip", "-n", lan.Client().ns, "-s", "-o", "link", "show", "eth0"});
    // "... TX: bytes packets errors ... \    <bytes> <packets> ..."
    const auto tx = r.output.find("TX:");
    if (tx == std::string::npos)
        return -1;
    const auto numbers = r.output.find('\\', tx);
    long bytes = 0;
    long packets = -1;
    std::sscanf(r.output.c_str() + numbers + 1, "%ld %ld", &bytes, &packets);
    return packets;
}

}  // namespace

TEST_F(ResolutionLan, MacAddressesOfLiveHostsAndOwnAdapter) {
    const long before = SentPackets(Lan());
    ASSERT_GE(before, 0);
    Lan().RunInClient(
        [&] { EXPECT_EQ(NET_GetMacAddress(Lan().Client().address), Text(Lan().Client().mac)); });
    EXPECT_EQ(SentPackets(Lan()), before);  // own adapter: no packet at all

    Lan().RunInClient([&] {
        EXPECT_EQ(NET_GetMacAddress(Lan().Alpha().address), Text(Lan().Alpha().mac));
        EXPECT_EQ(NET_GetMacAddress(Lan().Beta().wideAddress), Text(Lan().Beta().mac));
        // The mute host ignores pings but answers ARP like any machine.
        EXPECT_EQ(NET_GetMacAddress(Lan().Mute().address), Text(Lan().Mute().mac));
        // Octal by the inet_addr rules: 012 is 10.
        EXPECT_EQ(NET_GetMacAddress("10.1.1.012"), Text(Lan().Alpha().mac));
        // Now from the table.
        EXPECT_EQ(NET_GetMacAddress(Lan().Alpha().address), Text(Lan().Alpha().mac));
    });
}

// The calling thread's neighbour entry of address as ip shows it, or "" when there is none.
static std::string NeighbourEntry(const std::string& address) {
    return RunProcess({"ip", "neigh", "show", "to", address}).output;
}

TEST_F(ResolutionLan, MacLookupFailsForSilentAndImpossibleAddresses) {
    Lan().RunInClient([&] {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(NET_GetMacAddress(TestLan::kAbsentAddress), std::nullopt);
        EXPECT_GE(std::chrono::steady_clock::now() - start, 2s);  // the kernel asked three times
        // The look-up waited for the kernel's verdict, not for a clock of its own.
        EXPECT_NE(NeighbourEntry(TestLan::kAbsentAddress).find("FAILED"), std::string::npos)
            << NeighbourEntry(TestLan::kAbsentAddress);

        // Not on a link, or no address at all: failure at once, without asking the link.
        for (const char* address : {"not an address",  // 255.255.255.255
                                    TestLan::kUnreachableAddress, "127.0.0.1", "224.0.0.1",
                                    "10.1.1.255"}) {  // the subnet's broadcast
            EXPECT_EQ(NET_GetMacAddress(address), std::nullopt) << address;
            EXPECT_EQ(NeighbourEntry(NET_FormatIPv4(NET_ParseIPv4(address))), "") << address;
        }
    });
}

// Look-ups from two threads at once, and while the other thread waits for a silent
// address, give every answer right.
TEST_F(ResolutionLan, TwoThreadsResolveAtOnce) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<Text> first;
    std::vector<Text> second;
    std::thread other([&] {
        Lan().RunInClient([&] {
            second.push_back(NET_GetMacAddress(TestLan::kAbsentAddress));
            for (int i = 0; i < 20; ++i)
                second.push_back(NET_GetHostName(0x0A01010B));
        });
    });
    Lan().RunInClient([&] {
        for (int i = 0; i < 10; ++i) {
            first.push_back(NET_GetMacAddress(Lan().Alpha().address));
            first.push_back(NET_GetHostAddress("beta"));
            if (i % 3 == 0)
                Lan().FlushClientNeighbours(Lan().Alpha().address);
        }
    });
    other.join();
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i], Text(i % 2 == 0 ? Lan().Alpha().mac : Lan().Beta().address)) << i;
    }
    EXPECT_GE(std::chrono::steady_clock::now() - start, 2s);  // the silent one ran its course
    ASSERT_EQ(second.size(), 21u);
    EXPECT_EQ(second[0], std::nullopt);
    for (std::size_t i = 1; i < second.size(); ++i)
        EXPECT_EQ(second[i], Text("beta"));
}
