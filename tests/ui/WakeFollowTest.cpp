// Following a wake from the window: the waking mark counts the seconds since the packet, a
// host that starts answering takes the up mark without waiting for a pass, and a host that
// never does ends at WAKE_FOLLOW_SECONDS with what was seen. The status bar reports the
// wake, each pass and the end of each follow. Run in the namespace LAN, with no pass at
// start and no auto refresh, so that only the follow can change a mark.
#include <QElapsedTimer>
#include <atomic>
#include <thread>

#include "monitor/PresenceFlag.h"
#include "res/CommandIds.h"
#include "res/Resources.h"
#include "tests/ui/LanWindowTest.h"
#include "ui/window/FollowTexts.h"
#include "ui/window/NudgerDlgTestAccess.h"
#include "ui/hostlist/PresenceMarks.h"

namespace {

class WakeFollow : public LanWindowTest {
  protected:
    // Echo only (no TCP ports, which the mute peer would answer with a reset), raw ICMP.
    std::string Settings(int followSeconds, const std::string& ip, const std::string& mac) const {
        return "[SETTING]\nINIT_REFRESH=0\nAUTO_REFRESH=0\nNO_EXTERNAL_COMMAND=1\n"
               "ICMP_TIME_OUT=300\nPRESENCE_TCP_PORTS=\nWAKE_FOLLOW_SECONDS=" +
               std::to_string(followSeconds) + "\nNOTIFY=0\n[HOST_0]\nHOST_NAME=pc-07\nCOMMENT=\nIP_ADDR=" +
               ip + "\nNET_MASK=255.255.255.0\nMAC_ADDR=" + mac + "\n";
    }
    QString Overlay() const { return dlg->HostList().MarkOverlay(0); }
    int Mark() const { return dlg->HostList().Rows().StateImage(0); }
    int Flag() const { return Inside(*dlg).Hosts().At(0)->bActive; }
    void Wake() {
        dlg->HostList().SetSelected(0, true);
        ASSERT_TRUE(dlg->RunCommand(res::ID_WAKEUP));
    }
};

// The mute peer ignores echo requests until the test lets it answer: the mark counts up
// meanwhile, and turns to the up mark once it answers, well before any pass could.
TEST_F(WakeFollow, AHostThatStartsAnsweringTakesTheUpMarkAtOnce) {
    CNudgerDlg& w = Start(Settings(60, lan->Mute().address, lan->Mute().mac));
    StatusPassCounter passes(w);
    Wake();
    EXPECT_EQ(dlg->StatusReportText(), "Magic packet sent to pc-07 (10.1.1.255:7)");
    EXPECT_EQ(Overlay(), "waking 0 s");
    ASSERT_TRUE(RunEventsUntil([&] { return Overlay() == "waking 2 s"; }));
    EXPECT_EQ(Mark(), MarkFor(PresenceState::Silent).stateImage);
    EXPECT_EQ(Flag(), kFlagSilent);  // its card answers ARP, nothing more yet

    // The wake's own pass has ended by now; no other runs.
    ASSERT_TRUE(RunEventsUntil([&] { return passes.passes == 1; }));
    lan->SetSysctl(lan->Mute().ns, "ipv4/icmp_echo_ignore_all", "0");
    QElapsedTimer sinceAnswering;
    sinceAnswering.start();
    ASSERT_TRUE(RunEventsUntil([&] { return Mark() == 2; }));
    EXPECT_TRUE(Overlay().isEmpty());
    EXPECT_EQ(Flag(), kFlagUp);
    EXPECT_EQ(passes.passes, 1);
    EXPECT_THAT(dlg->StatusReportText().toStdString(),
                ::testing::MatchesRegex("pc-07 is up after [0-9]+ s"));
    RecordProperty("upMarkAfterFirstAnswerMs", static_cast<int>(sinceAnswering.elapsed()));
}

// A host that never comes up ends at the limit with what was seen: a card that answers only
// ARP (the mute peer), or nothing at all (an address nobody holds).
TEST_F(WakeFollow, AHostThatNeverAnswersEndsAtTheLimitWithWhatWasSeen) {
    struct Case {
        std::string ip, mac;
        int32_t flag;
        PresenceState seen;
    };
    const Case cases[] = {
        {lan->Mute().address, lan->Mute().mac, kFlagSilent, PresenceState::Silent},
        {TestLan::kAbsentAddress, "02:4E:55:00:00:C8", kFlagDown, PresenceState::Down},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ip);
        CNudgerDlg& w = Start(Settings(4, c.ip, c.mac));
        Wake();
        ASSERT_FALSE(Overlay().isEmpty());
        ASSERT_TRUE(RunEventsUntil([&] { return Overlay().isEmpty(); }));
        EXPECT_EQ(Mark(), MarkFor(c.seen).stateImage);
        EXPECT_EQ(Flag(), c.flag);
        EXPECT_EQ(dlg->StatusReportText(),
                  FollowNotUpText(*Inside(w).Hosts().At(0), 4, c.seen));
        Close();
        dlg.reset();
    }
}

// WAKE_FOLLOW_SECONDS 0 follows nothing: no waking mark; the wake's own pass still runs.
TEST_F(WakeFollow, ZeroSecondsFollowsNothing) {
    CNudgerDlg& w = Start(Settings(0, lan->Mute().address, lan->Mute().mac));
    StatusPassCounter passes(w);
    Wake();
    EXPECT_EQ(dlg->StatusReportText(), "Magic packet sent to pc-07 (10.1.1.255:7)");
    EXPECT_TRUE(Overlay().isEmpty());
    ASSERT_TRUE(RunEventsUntil([&] { return passes.passes == 1; }));
    RunEventsFor(1200);
    EXPECT_TRUE(Overlay().isEmpty());
    // The pass has its own place: the wake's report stays.
    EXPECT_EQ(dlg->StatusReportText(), "Magic packet sent to pc-07 (10.1.1.255:7)");
    EXPECT_THAT(dlg->StatusPassText().toStdString(),
                ::testing::StartsWith("0 up, 1 silent, 0 down - checked "));
}

// A pass's end puts its counts in the status bar, beside the last action's report.
TEST_F(WakeFollow, APassReportsItsCounts) {
    CNudgerDlg& w = Start(Settings(0, lan->Mute().address, lan->Mute().mac) +
                          Host(1, "alpha", lan->Alpha().address) +
                          Host(2, "absent", TestLan::kAbsentAddress));
    StatusPassCounter passes(w);
    ASSERT_TRUE(w.RunCommand(res::ID_REFRESH));
    ASSERT_TRUE(RunEventsUntil([&] { return passes.passes == 1; }));
    EXPECT_THAT(dlg->StatusPassText().toStdString(),
                ::testing::MatchesRegex("1 up, 1 silent, 1 down - checked [0-9]{2}:[0-9]{2}:[0-9]{2}"));
}

}  // namespace

namespace {

// A host whose address no probe is sent to (its subnet's broadcast) is woken but not
// followed: no waking mark, and no "did not come up" at once.
TEST_F(WakeFollow, AnAddressThatIsNeverProbedIsNotFollowed) {
    Start(Settings(60, "10.1.1.255", lan->Mute().mac));
    Wake();
    EXPECT_EQ(dlg->StatusReportText(), "Magic packet sent to pc-07 (10.1.1.255:7)");
    EXPECT_TRUE(Overlay().isEmpty());
    RunEventsFor(1500);
    EXPECT_EQ(dlg->StatusReportText(), "Magic packet sent to pc-07 (10.1.1.255:7)");
}

}  // namespace
