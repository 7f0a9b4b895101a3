// A host of the LAN floods the client with ICMP that has nothing to do with the probes while
// the window runs a status pass: the pass ends while the flood goes on, the marks are right,
// and the window thread goes on handling its events. How long the pass takes, and the window
// thread's longest event meanwhile, are the figures of bench/ui's responsiveness benchmark.
#include <QTimer>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "core/base/Address.h"
#include "res/CommandIds.h"
#include "tests/support/IcmpFlood.h"
#include "tests/support/UnrelatedIcmp.h"
#include "tests/ui/LanWindowTest.h"
#include "ui/window/NudgerDlgTestAccess.h"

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

class StatusPassUnderFlood : public LanWindowTest {};

TEST_F(StatusPassUnderFlood, PassEndsBeforeTheFloodWithTheRightMarksAndTheWindowHandlesEvents) {
    CNudgerDlg& w =
        // Echo only: the mute machine (the flood's source) would answer a TCP connect.
        Start(
            "[SETTING]\nINIT_REFRESH=0\nAUTO_REFRESH=0\nNO_EXTERNAL_COMMAND=1\n"
            "PRESENCE_TCP_PORTS=\nICMP_TIME_OUT=" +
            std::to_string(kProbeTimeoutMs) + "\n" + Host(0, "alpha", lan->Alpha().address) +
            Host(1, "beta", lan->Beta().address) + Host(2, "mute", lan->Mute().address) +
            Host(3, "absent", TestLan::kAbsentAddress));
    StatusPassCounter counter(w);
    // A 10 ms timer whose ticks the window thread handles while the pass runs.
    QTimer ticker;
    ticker.setInterval(10);

    const long receivedBefore = IcmpMessagesReceived();
    // Bounded: at most 400,000 messages at 40,000 a second, for at most 10 s, far longer
    // than the pass.
    IcmpFlood flood(lan->Mute().ns, NET_ParseIPv4(lan->Client().address), UnrelatedIcmp(*lan),
                    400000, std::chrono::seconds(10), 40000);
    ASSERT_TRUE(WaitUntil([&] { return flood.Sent() > 1000; }));  // under way before the pass
    ticker.start();
    ASSERT_TRUE(w.RunCommand(res::ID_REFRESH));
    int ticksDuringThePass = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticksDuringThePass; });
    ASSERT_TRUE(RunEventsUntil([&] { return counter.passes == 1; }));
    ticker.stop();
    const long received = IcmpMessagesReceived() - receivedBefore;
    const int sent = flood.Sent();
    // The flood goes on after the pass: the pass did not wait for it to end.
    const bool floodStillRunning = WaitUntil([&] { return flood.Sent() > sent; });

    std::cout << "pass under " << sent << " messages sent, " << received
              << " received by the client\n";
    ASSERT_GE(received, 10000) << "the flood did not reach the client";
    const int expected[] = {1, 1, 2, 0};  // mute answers ARP only: silent
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(Inside(w).Hosts().At(row)->bActive, expected[row]) << "row " << row;
    // Two hosts answer no echo: a probe whose wait began again with each unrelated message
    // would still wait when the 10 s flood ends.
    EXPECT_TRUE(floodStillRunning) << "the pass ended only with the flood";
    // A window thread that waited for the probes would handle no tick until the pass ended.
    EXPECT_GT(ticksDuringThePass, 1);
}

}  // namespace
