// The window on a desktop of its own (tests/desktop/DesktopSession.h): its icon in a real
// tray (tint2), and the notifications of a follow on a real notification server (dunst) or
// on a bus without one. The window runs in the client of the namespace LAN.
#include <QApplication>
#include <QMenu>
#include <QWidget>
#include <string>

#include "monitor/PresenceFlag.h"
#include "res/CommandIds.h"
#include "tests/support/UdpListener.h"
#include "tests/ui/LanWindowTest.h"
#include "ui/window/FollowTexts.h"
#include "ui/window/NudgerDlgTestAccess.h"
#include "ui/window/TrayIcon.h"
// Last: Xlib's macros.
#include "tests/desktop/DesktopSession.h"

namespace {

class Desktop : public LanWindowTest {
  protected:
    void SetUp() override {
        if (const std::string& reason = DesktopSession::Get().SkipReason(); !reason.empty()) {
            GTEST_SKIP() << reason;
        }
        LanWindowTest::SetUp();
    }
    DesktopSession& Session() { return DesktopSession::Get(); }

    // pc-07 on the mute peer (echo ignored: silent until the test lets it answer), alpha up.
    std::string Settings(const std::string& extra) const {
        return "[SETTING]\nINIT_REFRESH=0\nAUTO_REFRESH=0\nNO_EXTERNAL_COMMAND=1\n"
               "PRESENCE_TCP_PORTS=\n" +
               extra + "[HOST_0]\nHOST_NAME=pc-07\nIP_ADDR=" + lan->Mute().address +
               "\nNET_MASK=255.255.255.0\nMAC_ADDR=" + lan->Mute().mac +
               "\n[HOST_1]\nHOST_NAME=alpha\nIP_ADDR=" + lan->Alpha().address +
               "\nNET_MASK=255.255.255.0\nMAC_ADDR=" + lan->Alpha().mac + "\n";
    }
    QAction* TrayAction(const QString& name) {
        return dlg->Tray()->Menu().findChild<QAction*>(name);
    }
    QString Overlay() const { return dlg->HostList().MarkOverlay(0); }
    void Wake() {
        dlg->HostList().ClearSelection();
        dlg->HostList().SetSelected(0, true);
        ASSERT_TRUE(dlg->RunCommand(res::ID_WAKEUP));
    }
    // The X window of the tray icon, once Qt has made it.
    static Window TrayIconWindow() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (QString::fromLatin1(widget->metaObject()->className()) == "QSystemTrayIconSys")
                return static_cast<Window>(widget->winId());
        }
        return 0;
    }
    bool Docked(Window icon) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(Session().X().Get(), icon, &root, &parent, &children, &count) == 0)
            return false;
        if (children != nullptr)
            XFree(children);
        return parent != 0 && parent != root;
    }
};

// The icon docks into the tray; its tip counts the hosts by state, after a Refresh of its
// menu too; the menu lists each host with its state, and its Wake entry sends the packet.
TEST_F(Desktop, TrayIconDocksCountsAndWakes) {
    CNudgerDlg& w = Start(Settings("WAKE_FOLLOW_SECONDS=30\nNOTIFY=0\n"));
    ASSERT_NE(w.Tray(), nullptr) << "tint2 holds the tray, Qt must see it";
    ASSERT_TRUE(RunEventsUntil([&] { return TrayIconWindow() != 0 && Docked(TrayIconWindow()); }))
        << "the icon never docked";
    EXPECT_EQ(w.Tray()->ToolTip(), "Nudger: 0 up, 0 waking, 0 silent, 2 down, 0 other");

    StatusPassCounter passes(w);
    ASSERT_NE(TrayAction("trayRefresh"), nullptr);
    TrayAction("trayRefresh")->trigger();
    ASSERT_TRUE(RunEventsUntil([&] { return passes.passes == 1; }));
    EXPECT_EQ(w.Tray()->ToolTip(), "Nudger: 1 up, 0 waking, 1 silent, 0 down, 0 other");
    QMenu* first = w.Tray()->Menu().findChild<QMenu*>("trayHost0");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->title(), "pc-07 - silent");

    UdpListener listener(*lan, lan->Beta().ns, 7);
    ASSERT_NE(TrayAction("trayWake0"), nullptr);
    TrayAction("trayWake0")->trigger();
    const std::optional<UdpListener::Datagram> packet = listener.Next();
    ASSERT_TRUE(packet.has_value());
    EXPECT_EQ(packet->destination, "10.1.1.255");
    EXPECT_EQ(packet->payload.size(), 102u);
    EXPECT_EQ(w.Tray()->ToolTip(), "Nudger: 1 up, 1 waking, 0 silent, 0 down, 0 other");
    EXPECT_EQ(w.Tray()->Menu().findChild<QMenu*>("trayHost0")->title(), "pc-07 - waking");
    EXPECT_EQ(w.Tray()->Menu().findChild<QAction*>("trayShowHide")->text(), "Hide the Window");
}

// With CLOSE_TO_TRAY the close button hides the window, which goes on; Quit in the tray's
// menu ends it and saves. Without it, the close button ends the program as ever.
TEST_F(Desktop, CloseToTrayKeepsTheProgramUntilQuit) {
    for (const int closeToTray : {1, 0}) {
        SCOPED_TRACE(closeToTray);
        steps.clear();
        CNudgerDlg& w = Start(Settings("CLOSE_TO_TRAY=" + std::to_string(closeToTray) + "\n"));
        ASSERT_NE(w.Tray(), nullptr);
        Session().X().SendDeleteWindow(static_cast<Window>(w.winId()));
        if (closeToTray == 0) {
            ASSERT_TRUE(RunEventsUntil([&] { return Count("SaveSettings") == 1; }));
            dlg.reset();
            continue;
        }
        ASSERT_TRUE(RunEventsUntil([&] { return !w.isVisible(); }));
        RunEventsFor(300);
        EXPECT_EQ(Count("Destroy"), 0);
        EXPECT_EQ(w.Tray()->Menu().findChild<QAction*>("trayShowHide")->text(), "Show the Window");
        w.Tray()->Menu().findChild<QAction*>("trayQuit")->trigger();
        ASSERT_TRUE(RunEventsUntil([&] { return Count("SaveSettings") == 1; }));
        dlg.reset();
    }
}

// dunst receives one notification per host, replaced in place: first that it did not come
// up (what was seen: its card answers ARP), then, woken again once it answers, that it is up.
TEST_F(Desktop, NotificationsReachTheServiceAndReplaceEachOther) {
    ASSERT_TRUE(Session().StartNotifications()) << "dunst did not take the service";
    const std::string calls = dir.File("notify-calls");
    const std::unique_ptr<BackgroundProcess> monitor = Session().WatchNotifyCalls(calls);
    CNudgerDlg& w = Start(Settings("WAKE_FOLLOW_SECONDS=2\nNOTIFY=1\n"));
    Wake();
    ASSERT_TRUE(RunEventsUntil([&] { return Overlay().isEmpty(); }));
    const std::string notUp =
        FollowNotUpText(*Inside(w).Hosts().At(0), 2, PresenceState::Silent).toStdString();
    ASSERT_TRUE(RunEventsUntil([&] { return Session().Dunstctl("count displayed") == "1\n"; }));

    lan->SetSysctl(lan->Mute().ns, "ipv4/icmp_echo_ignore_all", "0");
    Wake();
    ASSERT_TRUE(RunEventsUntil([&] { return Overlay().isEmpty(); }));
    const std::string up = w.StatusReportText().toStdString();
    ASSERT_THAT(up, ::testing::StartsWith("pc-07 is up after "));
    RunEventsFor(500);  // the second Notify and its reply
    EXPECT_EQ(Session().Dunstctl("count displayed"), "1\n") << "replaced, not added";

    Session().Dunstctl("close-all");
    const std::string history = Session().Dunstctl("history");
    EXPECT_THAT(history, ::testing::HasSubstr("\"" + up + "\""));
    EXPECT_THAT(history, ::testing::Not(::testing::HasSubstr(notUp)));
    EXPECT_THAT(history, ::testing::HasSubstr("\"Nudger\""));
    // What went on the bus: the icon and desktop entry by name, the second call replacing
    // the id the first one got.
    const std::string sent = TempDir::ReadFile(calls);
    EXPECT_THAT(sent, ::testing::HasSubstr("string \"nudger\""));
    EXPECT_THAT(sent, ::testing::HasSubstr("string \"desktop-entry\""));
    EXPECT_THAT(sent, ::testing::HasSubstr("uint32 0"));
    EXPECT_THAT(sent, ::testing::ContainsRegex("uint32 [1-9]"));
}

// A bus without a notification service: the follow goes on and ends as ever, the window
// keeps running (the mark counts), no message box appears, and nothing arrives later.
TEST_F(Desktop, NoServiceShowsNothingAndHoldsNothing) {
    CNudgerDlg& w = Start(Settings("WAKE_FOLLOW_SECONDS=3\nNOTIFY=1\n"));
    Wake();
    ASSERT_TRUE(RunEventsUntil([&] { return Overlay() == "waking 2 s"; }));
    ASSERT_TRUE(RunEventsUntil([&] { return Overlay().isEmpty(); }));
    EXPECT_EQ(w.StatusReportText(),
              FollowNotUpText(*Inside(w).Hosts().At(0), 3, PresenceState::Silent));
    EXPECT_TRUE(answers.Messages().empty());
    ASSERT_TRUE(Session().StartNotifications());
    RunEventsFor(500);
    EXPECT_EQ(Session().Dunstctl("count displayed"), "0\n");
    EXPECT_EQ(Session().Dunstctl("count history"), "0\n");
}

}  // namespace
