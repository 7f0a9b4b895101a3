// The window's wake of a host in a relayed subnet waits on ssh, which may take seconds (an
// unreachable relay runs into its connect timeout): the window goes on painting and handling
// its events meanwhile, and a close asked for during the wait comes after the wake's message.
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "res/CommandIds.h"
#include "tests/support/StandIn.h"
#include "tests/ui/UiTest.h"
#include "tests/ui/UnansweredModalGuard.h"
#include "ui/kit/ResponsiveWait.h"
#include "ui/kit/WindowClose.h"

namespace {

// A host of 10.30.0.0/16, which the relay "admin@relay-a" wakes.
std::string RelayedSettings() {
    return "[SETTING]\nINIT_REFRESH=0\nAUTO_REFRESH=0\nDEFAULT_HOST=-1\n"
           "[HOST_0]\nHOST_NAME=far\nCOMMENT=\nIP_ADDR=10.30.2.10\nNET_MASK=255.255.255.0\n"
           "MAC_ADDR=02:4E:55:00:1E:0A\n"
           "[RELAY]\n10.30.0.0/16=admin@relay-a\n";
}

class RelayWakeWindow : public DlgTest {
  protected:
    // ssh stands in: it takes 1.5 s and answers nothing, so the wake fails with the relay's line.
    StandInPrograms standIns{{"ssh"}};
};

}  // namespace

TEST_F(RelayWakeWindow, WindowHandlesItsEventsWhileSshRunsAndHoldsACloseUntilTheWakeIsOver) {
    CNudgerDlg& w = Start(RelayedSettings());
    standIns.SetDelayMs(1500);
    w.HostList().SetSelected(0, true);
    answers.AnswerMessage(MsgAnswer::Ok);  // the relay's failure

    // A timer due while ssh runs: it fires before the wake returns, and asks for a close.
    bool fired = false;
    bool sshEndedFirst = true;
    QTimer::singleShot(200, &w, [&] {
        fired = true;
        sshEndedFirst = !standIns.Calls().empty();
        w.close();
    });
    ASSERT_TRUE(w.RunCommand(res::ID_WAKEUP));

    EXPECT_TRUE(fired);
    EXPECT_FALSE(sshEndedFirst);
    ASSERT_EQ(standIns.Calls().size(), 1u);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_TRUE(answers.Messages()[0].text.contains("admin@relay-a"))
        << answers.Messages()[0].text.toStdString();
    // The close waited for the wake and its message, and comes now.
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(TempDir::ReadFile(SettingsPath()).find("DEFAULT_HOST=0") != std::string::npos);
    QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 5000);
}

// Work that ends before the loop would begin still ends the wait. A close asked for during
// the wait is held by the command around it too; a message box the command shows after the
// wait is closed first, as a signal's close closes it, and the window closes once the command
// is over. A close of another window is not held.
TEST(ResponsiveWait, CloseDuringTheWaitClosesTheCommandsMessageBoxThenTheWindow) {
    TestApp();
    QWidget window;
    QWidget other;
    window.show();
    other.show();
    int runs = 0;
    RunWhileResponsive(window, [&] { ++runs; });
    EXPECT_EQ(runs, 1);

    bool boxClosedByTheClose = false;
    {
        const HeldClose command(window);
        std::atomic<bool> closed{false};
        RunWhileResponsive(window, [&] {
            QMetaObject::invokeMethod(
                &window,
                [&] {
                    other.close();
                    window.close();
                    closed = true;
                },
                Qt::QueuedConnection);
            // The command goes on until the window thread has handled both closes.
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!closed && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        EXPECT_TRUE(closed) << "the window thread handled no queued call during the command";
        EXPECT_FALSE(other.isVisible());

        // The box stands for the command's own message box; the close, not a script, ends it.
        const UnansweredModalGuard::Allowed allowed;
        QDialog box(&window);
        box.setModal(true);
        QTimer lastResort;  // ends the box when nothing else does
        lastResort.setSingleShot(true);
        QObject::connect(&lastResort, &QTimer::timeout, &box, &QDialog::reject);
        lastResort.start(10000);
        box.exec();
        boxClosedByTheClose = lastResort.isActive();
        EXPECT_TRUE(window.isVisible());
    }
    EXPECT_TRUE(boxClosedByTheClose);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 5000);
}
