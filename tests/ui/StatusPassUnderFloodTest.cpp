// A host of the LAN floods the client with ICMP that has nothing to do with the probes while
// the window runs a status pass: every probe still ends within its timeout, the marks are
// right, and the window thread goes on handling its events.
#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/base/Address.h"
#include "net/IcmpMessage.h"
#include "res/CommandIds.h"
#include "tests/support/IcmpFlood.h"
#include "tests/ui/LanWindowTest.h"
#include "ui/NudgerDlgTestAccess.h"

namespace {

constexpr int kProbeTimeoutMs = 1000;

// Polls until pred holds or 5 s have passed (only a failing test waits that long).
template <class Pred>
bool WaitUntil(Pred pred) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// ICMP messages received by the network namespace of the calling thread (the window's).
long IcmpMessagesReceived() {
    std::ifstream snmp("/proc/thread-self/net/snmp");
    std::string names;
    std::string values;
    while (std::getline(snmp, names) && std::getline(snmp, values)) {
        if (names.rfind("Icmp:", 0) == 0) {
            std::istringstream fields(values.substr(5));
            long inMessages = -1;  // InMsgs comes first
            fields >> inMessages;
            return inMessages;
        }
    }
    return -1;
}

// Everything a busy LAN might throw at the client that is not an answer to a probe: echo
// replies with another identifier from the very hosts being probed (alpha answers, mute and
// the absent address do not), an echo reply with our identifier from a host nobody probes,
// errors from that host and from mute, and echo requests. The requests come from mute: the
// client's kernel answers them, and answers to an address that never resolves would have it
// ask for that address all the time, which costs alpha and beta some of their own replies.
std::vector<CraftedIcmp> UnrelatedIcmp(const TestLan& lan) {
    const IcmpIdentifier ours = ICMP_ProcessIdentifier();
    const std::uint8_t otherId[2] = {static_cast<std::uint8_t>(ours[0] ^ 0x5A),
                                     static_cast<std::uint8_t>(ours[1] ^ 0xA5)};
    const std::vector<std::uint8_t> echoData(kEchoDataSize, kEchoDataByte);
    const std::uint32_t mute = NET_ParseIPv4(lan.Mute().address);
    const std::uint32_t alpha = NET_ParseIPv4(lan.Alpha().address);
    const std::uint32_t absent = NET_ParseIPv4(TestLan::kAbsentAddress);
    const std::uint32_t stranger = NET_ParseIPv4("10.1.1.77");
    const auto reply = [&](std::uint8_t id0, std::uint8_t id1, std::uint8_t seq) {
        return MakeIcmp(0, 0, {id0, id1, 0, seq}, echoData);
    };
    return {
        {mute, reply(otherId[0], otherId[1], 0)},
        {mute, reply(otherId[0], otherId[1], 7)},
        {mute, MakeIcmp(11, 0, {0, 0, 0, 0})},
        {absent, reply(otherId[0], otherId[1], 0)},
        {alpha, reply(otherId[0], otherId[1], 0)},
        {stranger, reply(ours[0], ours[1], 0)},
        {stranger, MakeIcmp(3, 1, {0, 0, 0, 0})},
        {mute, MakeIcmp(8, 0, {0x12, 0x34, 0, 1}, echoData)},
    };
}

class StatusPassUnderFlood : public LanWindowTest {};

TEST_F(StatusPassUnderFlood, ProbesEndInTimeWithTheRightMarksAndTheWindowStaysResponsive) {
    CNudgerDlg& w =
        // Echo only: the mute machine (the flood's source) would answer a TCP connect.
        Start("[SETTING]\nINIT_REFRESH=0\nAUTO_REFRESH=0\nNO_EXTERNAL_COMMAND=1\n"
              "PRESENCE_TCP_PORTS=\nICMP_TIME_OUT=" +
              std::to_string(kProbeTimeoutMs) + "\n" + Host(0, "alpha", lan->Alpha().address) +
              Host(1, "beta", lan->Beta().address) + Host(2, "mute", lan->Mute().address) +
              Host(3, "absent", TestLan::kAbsentAddress));
    StatusPassCounter counter(w);

    // How long the window thread goes without handling a 10 ms timer's tick.
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });

    const long receivedBefore = IcmpMessagesReceived();
    // Bounded: at most 400,000 messages at 40,000 a second, for at most 10 s, far longer
    // than the pass.
    IcmpFlood flood(lan->Mute().ns, NET_ParseIPv4(lan->Client().address), UnrelatedIcmp(*lan),
                    400000, std::chrono::seconds(10), 40000);
    RunEventsFor(200);  // the flood is under way before the pass starts
    clock.start();
    ticker.start();
    ASSERT_TRUE(w.RunCommand(res::ID_REFRESH));
    int ticksDuringThePass = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticksDuringThePass; });
    ASSERT_TRUE(RunEventsUntil([&] { return counter.passes == 1; }));
    const qint64 passMs = clock.elapsed();
    ticker.stop();
    const long received = IcmpMessagesReceived() - receivedBefore;
    const int sent = flood.Sent();
    // The flood goes on after the pass: the pass did not wait for it to end.
    const bool floodStillRunning = WaitUntil([&] { return flood.Sent() > sent; });

    std::cout << "pass " << passMs << " ms under " << sent << " messages sent, " << received
              << " received by the client; longest gap between ticks " << longestGap << " ms\n";
    ASSERT_GE(received, 10000) << "the flood did not reach the client";
    const int expected[] = {1, 1, 2, 0};  // mute answers ARP only: silent
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(Inside(w).Hosts().At(row)->bActive, expected[row]) << "row " << row;
    // Two hosts that answer no echo: a probe whose wait began again with each unrelated message would
    // still wait when the 10 s flood ends. (How long the pass takes is bench/ui's figure.)
    EXPECT_TRUE(floodStillRunning) << "the pass ended only with the flood";
    // A window thread that waited for the probes would handle no tick until the pass ended.
    EXPECT_GT(ticksDuringThePass, 1);
}

}  // namespace
