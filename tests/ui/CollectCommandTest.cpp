// The collect command in the window: the proposed range, the confirmation, the progress
// dialog and the wait cursor, the sweep's end, and a window closed during a sweep.
#include <QLineEdit>
#include <QPushButton>

#include "core/base/Address.h"
#include "net/LocalAddress.h"
#include "res/CommandIds.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "tests/ui/LanWindowTest.h"
#include "ui/dialogs/CollectHostDlg.h"
#include "ui/dialogs/CollectProcDlg.h"
#include "ui/kit/IpAddressEdit.h"
#include "ui/window/NudgerDlgTestAccess.h"

using ::testing::HasSubstr;

namespace {

std::uint32_t Ip(const std::string& text) {
    return NET_ParseIPv4(text);
}

class Collect : public LanWindowTest {
  protected:
    std::string Settings(const std::string& hosts = {}) const {
        return "[SETTING]\nINIT_REFRESH=0\nAUTO_REFRESH=0\nNO_EXTERNAL_COMMAND=1\n"
               "ICMP_TIME_OUT=200\n" +
               hosts;
    }

    // Answers the range dialog with a range typed into its controls, and the confirmation.
    void AnswerRange(const std::string& start, const std::string& end, const std::string& timeout,
                     MsgAnswer confirm = MsgAnswer::Yes) {
        answers.AnswerDialog([=](QDialog& shown) {
            auto& d = static_cast<CCollectHostDlg&>(shown);
            d.findChild<IpAddressEdit*>("ip1023")->SetAddress(Ip(start));
            d.findChild<IpAddressEdit*>("ip1003")->SetAddress(Ip(end));
            d.findChild<IpAddressEdit*>("ip1024")->SetAddress(Ip(TestLan::kNetmask));
            d.findChild<QLineEdit*>("edit1004")->setText(QString::fromStdString(timeout));
            d.findChild<QPushButton*>("button1")->click();
            return d.result();
        });
        answers.AnswerMessage(confirm);
    }

    bool CursorIsWait() const {
        return dlg->cursor().shape() == Qt::WaitCursor &&
               dlg->HostList().viewport()->cursor().shape() == Qt::WaitCursor;
    }
    bool CursorRestored() const {
        return dlg->cursor().shape() != Qt::WaitCursor &&
               dlg->HostList().viewport()->cursor().shape() != Qt::WaitCursor;
    }
    bool SweepOver() const { return dlg->CollectProcDlg() == nullptr && Inside(*dlg).Collecting() == 0; }
};

}  // namespace

// The LAN's hosts .1 (client), .10 (alpha) and .11 (beta) answer; alpha is listed. The range
// is entered backwards. The two others are appended in ascending order with their names and
// MACs, the list is rebuilt, a pass marks them, and the dialog and the cursor go.
TEST_F(Collect, SweepOfTheLanAppendsTheNewHostsAndEndsCleanly) {
    CNudgerDlg& w = Start(Settings(Host(0, "alpha", lan->Alpha().address)));
    StatusPassCounter counter(w);
    answers.AnswerDialog([](QDialog& shown) {
        // The proposal around the local address: its interface's /24 without its ends, not
        // the class network of 10.x (16.7 million addresses).
        auto& d = static_cast<CCollectHostDlg&>(shown);
        const std::uint32_t local = NET_GetLocalAddress();
        const std::uint32_t mask = Ip(TestLan::kNetmask);
        EXPECT_EQ(d.m_dwStartAddress, (local & mask) + 1);
        EXPECT_EQ(d.m_dwEndAddress, (local | ~mask) - 1);
        EXPECT_EQ(d.m_dwNetmask, mask);
        EXPECT_EQ(d.m_uTimeout, 10u);
        return static_cast<int>(QDialog::Rejected);
    });
    ASSERT_TRUE(w.RunCommand(res::ID_COLLECT_HOSTS));
    EXPECT_EQ(w.CollectProcDlg(), nullptr);

    AnswerRange("10.1.1.12", "10.1.1.1", "60");
    ASSERT_TRUE(w.RunCommand(res::ID_COLLECT_HOSTS));
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].title, res::String(res::IDS_COLLECT_TITLE));
    EXPECT_EQ(answers.Messages()[0].text, res::String(res::IDS_CONFIRM_COLLECT));
    EXPECT_EQ(answers.Messages()[0].buttons, MsgButtons::YesNo);
    CCollectProcDlg* progress = w.CollectProcDlg();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->Range(), 12u);
    EXPECT_EQ(Inside(w).Collecting(), 1);
    EXPECT_TRUE(CursorIsWait());
    EXPECT_EQ(Inside(w).GetOptions().COLLECT_HOST_ICMP_TIME_OUT, 60);

    bool statusSeen = false;
    ASSERT_TRUE(RunEventsUntil([&] {
        statusSeen = statusSeen || w.StatusText().startsWith("Checking IP address 10.1.1.");
        return SweepOver();
    }));
    EXPECT_TRUE(statusSeen);
    EXPECT_EQ(w.StatusReportText(), "Sweep: 3 found, 2 added, 1 skipped as duplicates");
    EXPECT_EQ(w.StatusText(), "");
    EXPECT_TRUE(CursorRestored());

    const std::vector<tHostInfo> hosts = Inside(w).Hosts().Snapshot();
    ASSERT_EQ(hosts.size(), 3u);
    EXPECT_EQ(hosts[1], MakeHostInfo(lan->Client().name, "", lan->Client().address,
                                     TestLan::kNetmask, lan->Client().mac, 1));
    EXPECT_EQ(hosts[2], MakeHostInfo(lan->Beta().name, "", lan->Beta().address, TestLan::kNetmask,
                                     lan->Beta().mac, 1));
    ASSERT_EQ(w.HostList().RowCount(), 3);
    EXPECT_EQ(w.HostList().Rows().Text(2, 1).toStdString(), lan->Beta().name);
    // The refresh requested at the end marks every answering host.
    ASSERT_TRUE(RunEventsUntil([&] { return counter.passes >= 1; }));
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(w.HostList().Rows().StateImage(row), 2) << row;
    }
    EXPECT_EQ(answers.Messages().size(), 1u);  // no cancel or failure message
    EXPECT_EQ(w.StatusReportText(), "Sweep: 3 found, 2 added, 1 skipped as duplicates");
}

// No to the confirmation: nothing starts and the timeout is not stored.
TEST_F(Collect, NoToTheConfirmationChangesNothing) {
    CNudgerDlg& w = Start(Settings());
    AnswerRange("10.1.1.1", "10.1.1.12", "70", MsgAnswer::No);
    ASSERT_TRUE(w.RunCommand(res::ID_COLLECT_HOSTS));
    EXPECT_EQ(w.CollectProcDlg(), nullptr);
    EXPECT_EQ(Inside(w).Collecting(), 0);
    EXPECT_EQ(Inside(w).GetOptions().COLLECT_HOST_ICMP_TIME_OUT, 10);
}

// A timeout beyond the option's 32-bit range is stored as the largest it holds.
TEST_F(Collect, TimeoutAboveTheOptionRangeIsKeptAtItsLargest) {
    CNudgerDlg& w = Start(Settings());
    AnswerRange("10.1.1.1", "10.1.1.1", "4294967295");
    ASSERT_TRUE(w.RunCommand(res::ID_COLLECT_HOSTS));
    EXPECT_EQ(Inside(w).GetOptions().COLLECT_HOST_ICMP_TIME_OUT, 2147483647);
    ASSERT_TRUE(RunEventsUntil([&] { return SweepOver(); }));
    EXPECT_EQ(Inside(w).Hosts().Count(), 1);  // the client answers at once
}

// The command while a sweep runs opens nothing and brings the progress dialog to the front;
// Stop ends the sweep with the cancellation message and closes the dialog. One address after
// another, the 61 silent addresses keep the sweep running for 6 s, well past the clicks even
// on a loaded machine; all in flight at once, they would end in 100 ms.
TEST_F(Collect, CommandDuringASweepBringsTheProgressToTheFrontAndStopCancels) {
    CNudgerDlg& w = Start(Settings("PARALLEL_PROBES=1\n"));
    AnswerRange("10.1.1.100", "10.1.1.160", "100");
    ASSERT_TRUE(w.RunCommand(res::ID_COLLECT_HOSTS));
    CCollectProcDlg* progress = w.CollectProcDlg();
    ASSERT_NE(progress, nullptr);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    ASSERT_TRUE(w.RunCommand(res::ID_COLLECT_HOSTS));  // no dialog, no message: none scripted
    EXPECT_TRUE(QTest::qWaitForWindowActive(progress));
    EXPECT_EQ(w.CollectProcDlg(), progress);

    answers.AnswerMessage(MsgAnswer::Ok);
    progress->findChild<QPushButton*>("button2")->click();
    progress->findChild<QPushButton*>("button2")->click();  // twice: one stop
    ASSERT_TRUE(RunEventsUntil([&] { return SweepOver(); }));
    ASSERT_EQ(answers.Messages().size(), 2u);
    EXPECT_EQ(answers.Messages()[1].text, res::String(res::IDS_COLLECT_CANCELED));
    EXPECT_EQ(Inside(w).Hosts().Count(), 0);
    EXPECT_TRUE(CursorRestored());
}

// With raw ICMP refused the sweep ends at once with message 138 and the list unchanged.
TEST_F(Collect, IcmpRefusedShowsTheMessageAndEnds) {
    ScopedWithoutNetRaw noRaw;  // the sweep's thread inherits it
    CNudgerDlg& w = Start(Settings());
    AnswerRange("10.1.1.1", "10.1.1.12", "50");
    answers.AnswerMessage(MsgAnswer::Ok);
    ASSERT_TRUE(w.RunCommand(res::ID_COLLECT_HOSTS));
    ASSERT_TRUE(RunEventsUntil([&] { return SweepOver(); }));
    ASSERT_EQ(answers.Messages().size(), 2u);
    EXPECT_EQ(answers.Messages()[1].text, res::String(res::IDS_ICMP_UNAVAILABLE));
    EXPECT_EQ(Inside(w).Hosts().Count(), 0);
}

// The window closed during a sweep stops it, waits for it, and saves what it had found.
TEST_F(Collect, ClosingDuringASweepKeepsAndSavesTheFoundHosts) {
    CNudgerDlg& w = Start(Settings());
    AnswerRange("10.1.1.1", "10.1.1.120", "100");
    ASSERT_TRUE(w.RunCommand(res::ID_COLLECT_HOSTS));
    // The sweep appends on its own thread, several hosts at once when their look-ups end
    // together: at least the first three, whatever came with them.
    ASSERT_TRUE(RunEventsUntil([&] { return Inside(w).Hosts().Count() >= 3; }));
    QPointer<CCollectProcDlg> progress = w.CollectProcDlg();
    ASSERT_FALSE(progress.isNull());
    Close();
    RunEventsFor(300);  // the sweep's last reports find the window closed: no message
    EXPECT_TRUE(progress.isNull() || !progress->isVisible());
    EXPECT_EQ(answers.Messages().size(), 1u);
    const std::string saved = ReadSettings();
    EXPECT_THAT(saved, HasSubstr("IP_ADDR=" + lan->Client().address));
    EXPECT_THAT(saved, HasSubstr("IP_ADDR=" + lan->Alpha().address));
    EXPECT_THAT(saved, HasSubstr("IP_ADDR=" + lan->Beta().address));
    EXPECT_THAT(saved, HasSubstr("MAC_ADDR=" + lan->Beta().mac));
    EXPECT_THAT(saved, HasSubstr("COLLECT_HOST_ICMP_TIME_OUT=100"));
}
