// The window side of monitoring: Refresh, Active Check, auto refresh and its timer, the
// status passes' marks, and the ICMP failure message of the status worker.
#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <functional>
#include <thread>

#include "res/CommandIds.h"
#include "tests/ui/LanWindowTest.h"
#include "ui/window/NudgerDlgTestAccess.h"

using namespace std::chrono_literals;
using ::testing::HasSubstr;

namespace {

bool Enabled(const CNudgerDlg& dlg, int id) {
    QToolButton* button = dlg.ToolbarButton(id);
    return button != nullptr && button->isEnabled();
}

// No hosts; auto refresh as given, no pass at start unless auto refresh starts one.
std::string TimerSettings(int autoRefresh, int interval) {
    return "[SETTING]\nINIT_REFRESH=0\nAUTO_REFRESH=" + std::to_string(autoRefresh) +
           "\nTIMER_INTERVAL=" + std::to_string(interval) + "\n";
}

// The period of the window's timer with this id in milliseconds, or -1 when none runs.
int TimerInterval(CNudgerDlg& dlg, int id) {
    for (const QAbstractEventDispatcher::TimerInfo& timer :
         QAbstractEventDispatcher::instance()->registeredTimers(&dlg)) {
        if (timer.timerId == id)
            return timer.interval;
    }
    return -1;
}

// Runs action once, when the first queued call reaches the window and before it is handled.
// While a pass meets the ICMP failure, the only such call is the worker's queued message box,
// so action sees the moment the worker has handed over its message and waits on it.
class OnQueuedMessage : public QObject {
  public:
    OnQueuedMessage(QObject& window, std::function<void()> action) : action_(std::move(action)) {
        window.installEventFilter(this);
    }
    bool arrived = false;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::MetaCall && !arrived) {
            arrived = true;
            action_();
        }
        return false;
    }

  private:
    std::function<void()> action_;
};

}  // namespace

using AutoRefresh = DlgTest;

// Start and Stop, each also when it changes nothing; the buttons follow the timer, and the
// state at close is what the file keeps.
TEST_F(AutoRefresh, StartAndStopCommandsDriveTheTimerAndTheToolbar) {
    CNudgerDlg& w = Start(TimerSettings(0, 60));
    EXPECT_FALSE(w.IsAutoRefreshRunning());
    EXPECT_TRUE(Enabled(w, res::ID_AUTO_REFRESH_START));
    EXPECT_FALSE(Enabled(w, res::ID_AUTO_REFRESH_STOP));

    ASSERT_TRUE(w.RunCommand(res::ID_AUTO_REFRESH_START));
    EXPECT_TRUE(w.IsAutoRefreshRunning());
    EXPECT_EQ(Inside(w).GetOptions().AUTO_REFRESH, 1);
    EXPECT_FALSE(Enabled(w, res::ID_AUTO_REFRESH_START));
    EXPECT_TRUE(Enabled(w, res::ID_AUTO_REFRESH_STOP));
    const int timer = Inside(w).AutoRefreshTimerId();
    ASSERT_TRUE(w.RunCommand(res::ID_AUTO_REFRESH_START));  // already running: same timer
    EXPECT_EQ(Inside(w).AutoRefreshTimerId(), timer);

    ASSERT_TRUE(w.RunCommand(res::ID_AUTO_REFRESH_STOP));
    EXPECT_FALSE(w.IsAutoRefreshRunning());
    EXPECT_EQ(Inside(w).GetOptions().AUTO_REFRESH, 0);
    EXPECT_TRUE(Enabled(w, res::ID_AUTO_REFRESH_START));
    EXPECT_FALSE(Enabled(w, res::ID_AUTO_REFRESH_STOP));
    ASSERT_TRUE(w.RunCommand(res::ID_AUTO_REFRESH_STOP));
    EXPECT_EQ(Inside(w).GetOptions().AUTO_REFRESH, 0);

    // Running at close: the timer is stopped but the file keeps auto refresh on.
    ASSERT_TRUE(w.RunCommand(res::ID_AUTO_REFRESH_START));
    Close();
    EXPECT_FALSE(w.IsAutoRefreshRunning());
    EXPECT_THAT(ReadSettings(), HasSubstr("AUTO_REFRESH=1"));
}

// Each tick requests a pass; the period is fixed when the timer starts.
TEST_F(AutoRefresh, TicksRequestPassesAtThePeriodTheTimerStartedWith) {
    CNudgerDlg& w = Start(TimerSettings(1, 100));
    StatusPassCounter counter(w);
    const int first = Inside(w).AutoRefreshTimerId();
    EXPECT_EQ(TimerInterval(w, first), 100 * 1000);
    // A shorter interval does not reach the running timer, and Start changes nothing.
    Inside(w).GetOptions().TIMER_INTERVAL = 1;
    w.SetAutoRefresh(1);
    EXPECT_EQ(Inside(w).AutoRefreshTimerId(), first);
    EXPECT_EQ(TimerInterval(w, first), 100 * 1000);

    // Stopped and started again, the timer runs at one second: one pass at the start, one
    // per tick.
    ASSERT_TRUE(w.RunCommand(res::ID_AUTO_REFRESH_STOP));
    EXPECT_EQ(TimerInterval(w, first), -1);
    const int before = counter.passes;
    ASSERT_TRUE(w.RunCommand(res::ID_AUTO_REFRESH_START));
    const int second = Inside(w).AutoRefreshTimerId();
    EXPECT_EQ(TimerInterval(w, second), 1000);
    ASSERT_TRUE(RunEventsUntil([&] { return counter.passes >= before + 3; }));
    ASSERT_TRUE(w.RunCommand(res::ID_AUTO_REFRESH_STOP));
    EXPECT_EQ(TimerInterval(w, second), -1);  // nothing ticks any more
}

// A timer id that is not the auto-refresh timer's requests nothing.
TEST_F(AutoRefresh, OtherTimersAreIgnored) {
    CNudgerDlg& w = Start(TimerSettings(0, 60));
    StatusPassCounter counter(w);
    w.OnTimer(12345);
    w.OnTimer(0);
    RunEventsFor(500);
    EXPECT_EQ(counter.passes, 0);
}

class Monitoring : public LanWindowTest {
  protected:
    // alpha and beta answer, 10.1.1.200 is silent, 10.1.1.255 is the broadcast address.
    std::string LanSettings(const std::string& extra = {}) const {
        return "[SETTING]\nINIT_REFRESH=0\nAUTO_REFRESH=0\nNO_EXTERNAL_COMMAND=1\n"
               "ICMP_TIME_OUT=200\n" +
               extra + Host(0, "alpha", lan->Alpha().address) +
               Host(1, "beta", lan->Beta().address) + Host(2, "absent", TestLan::kAbsentAddress) +
               Host(3, "broadcast", "10.1.1.255");
    }
    int Mark(int row) const { return dlg->HostList().Rows().StateImage(row); }
    int Flag(int row) const { return Inside(*dlg).Hosts().At(row)->bActive; }
};

// Refresh returns at once; the pass's MONITOR_STATUS_UPDATED sets every mark from the flags,
// and a host with a broadcast address is never probed.
TEST_F(Monitoring, RefreshRunsAPassWhoseEndSetsTheMarks) {
    CNudgerDlg& w = Start(LanSettings());
    StatusPassCounter counter(w);
    Inside(w).Hosts().SetActiveAt(3, 1);
    Inside(w).Hosts().SetActiveAt(2, 1);
    ASSERT_TRUE(w.RunCommand(res::ID_REFRESH));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Mark(0), 1);  // nothing shown before the pass has ended
    ASSERT_TRUE(RunEventsUntil([&] { return counter.passes == 1; }));
    EXPECT_EQ(Mark(0), 2);
    EXPECT_EQ(Mark(1), 2);
    EXPECT_EQ(Mark(2), 1);
    EXPECT_EQ(Flag(2), 0);
    EXPECT_EQ(Flag(3), 1);  // not probed: keeps its flag
    EXPECT_EQ(Mark(3), 2);
}

// Refresh chosen again during a long pass is absorbed: one pass only.
TEST_F(Monitoring, RefreshDuringAPassIsAbsorbed) {
    CNudgerDlg& w = Start(LanSettings());
    StatusPassCounter counter(w);
    Inside(w).GetOptions().ICMP_TIME_OUT = 800;  // the silent host keeps the pass busy
    ASSERT_TRUE(w.RunCommand(res::ID_REFRESH));
    // Alpha's flag shows that the pass has begun; the silent host keeps it going.
    ASSERT_TRUE(RunEventsUntil([&] { return Flag(0) == 1; }));
    ASSERT_EQ(counter.passes, 0);
    ASSERT_TRUE(w.RunCommand(res::ID_REFRESH));
    ASSERT_TRUE(w.RunCommand(res::ID_REFRESH));
    ASSERT_TRUE(RunEventsUntil([&] { return counter.passes == 1; }));
    // A request kept from the first pass would start a second, which the silent host keeps
    // going for 800 ms.
    RunEventsFor(1500);
    EXPECT_EQ(counter.passes, 1);
}

// Active Check probes the selected rows on the window thread and shows them at once; other
// rows are left as they were. With nothing selected it does nothing.
TEST_F(Monitoring, ActiveCheckProbesTheSelectedRowsAtOnce) {
    CNudgerDlg& w = Start(LanSettings());
    w.HostList().clearSelection();
    Inside(w).Hosts().SetActiveAt(2, 1);
    ASSERT_TRUE(w.RunCommand(res::ID_ACTIVE_CHECK));
    EXPECT_EQ(Flag(0), 0);
    EXPECT_EQ(Flag(2), 1);

    w.HostList().SetSelected(0, true);
    w.HostList().SetSelected(2, true);
    ASSERT_TRUE(w.RunCommand(res::ID_ACTIVE_CHECK));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Flag(0), 1);
    EXPECT_EQ(Mark(0), 2);
    EXPECT_EQ(Flag(1), 0);  // beta answers, but was not selected
    EXPECT_EQ(Mark(1), 1);
    EXPECT_EQ(Flag(2), 0);
    EXPECT_EQ(Mark(2), 1);
}

// Options changed after start-up (as the options dialog does) reach the next pass: with the
// ping command instead of raw ICMP a pass still finds the hosts.
TEST_F(Monitoring, ChangedOptionsReachTheWorker) {
    CNudgerDlg& w = Start(LanSettings());
    StatusPassCounter counter(w);
    {
        // Raw ICMP is refused now; only a pass that takes the new options finds alpha.
        ScopedWithoutNetRaw noRaw;
        Inside(w).GetOptions().NO_EXTERNAL_COMMAND = 0;
        w.HostList().SetSelected(0, true);
        ASSERT_TRUE(w.RunCommand(res::ID_ACTIVE_CHECK));
    }
    EXPECT_EQ(Flag(0), 1);
    EXPECT_TRUE(answers.Messages().empty());
}

// With raw ICMP refused, the worker's failure message is shown by the window thread, and
// the worker waits until it has been dismissed before it ends its pass.
TEST_F(Monitoring, IcmpFailureOfAPassIsShownByTheWindowWhileTheWorkerWaits) {
    ScopedWithoutNetRaw noRaw;  // the worker started by the window inherits it
    CNudgerDlg& w = Start(LanSettings());
    StatusPassCounter counter(w);
    Inside(w).Hosts().SetActiveAt(1, 1);
    int passesBeforeTheBox = -1;
    std::size_t boxesBeforeTheBox = 0;
    OnQueuedMessage box(w, [&] {
        // Only the monitor events: the pass must not have ended while its message waits.
        QCoreApplication::sendPostedEvents(&w, WM_MONITOR_EVENT::EventType());
        passesBeforeTheBox = counter.passes;
        boxesBeforeTheBox = answers.Messages().size();
    });
    answers.AnswerMessage(MsgAnswer::Ok);
    ASSERT_TRUE(w.RunCommand(res::ID_REFRESH));
    ASSERT_TRUE(RunEventsUntil([&] { return counter.passes == 1; }));
    ASSERT_TRUE(box.arrived);
    EXPECT_EQ(passesBeforeTheBox, 0);
    EXPECT_EQ(boxesBeforeTheBox, 0u);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_THAT(answers.Messages()[0].text.toStdString(), HasSubstr("ICMP_Init(): error:("));
    EXPECT_EQ(answers.Messages()[0].title, "Nudger");
    EXPECT_EQ(Flag(0), 0);  // nothing probed
    EXPECT_EQ(Flag(1), 1);

    // Active Check meets the same failure on the window thread: one box for the selected
    // hosts probed together, one box per host when they are probed one by one.
    w.HostList().SetSelected(0, true);
    w.HostList().SetSelected(1, true);
    answers.AnswerMessage(MsgAnswer::Ok);
    ASSERT_TRUE(w.RunCommand(res::ID_ACTIVE_CHECK));
    EXPECT_EQ(answers.Messages().size(), 2u);
    Inside(w).GetOptions().PARALLEL_PROBES = 1;
    answers.AnswerMessage(MsgAnswer::Ok);
    answers.AnswerMessage(MsgAnswer::Ok);
    ASSERT_TRUE(w.RunCommand(res::ID_ACTIVE_CHECK));
    EXPECT_EQ(answers.Messages().size(), 4u);
    EXPECT_EQ(Flag(1), 1);
}

// The window closes while the worker waits on a message still queued: the join does not
// hang, the settings are written, and the box is never shown.
TEST_F(Monitoring, ClosingWhileTheFailureMessageIsPendingDoesNotHang) {
    ScopedWithoutNetRaw noRaw;
    CNudgerDlg& w = Start(LanSettings());
    // The window closes with the worker's box queued; the box is then handled by a closed window.
    OnQueuedMessage box(w, [&] { Close(); });
    ASSERT_TRUE(w.RunCommand(res::ID_REFRESH));
    ASSERT_TRUE(RunEventsUntil([&] { return box.arrived; }));
    EXPECT_EQ(Count("StopStatusWorker"), 1);
    EXPECT_EQ(Count("SaveSettings"), 1);
    EXPECT_TRUE(answers.Messages().empty());
}
