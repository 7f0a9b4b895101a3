// The window's collect of a range inside a relayed subnet: the sweep runs on the far
// subnet's OpenSSH relay, and its hosts, progress, limit, Stop and failures show in the
// window as a local sweep's do.
#include <fcntl.h>
#include <unistd.h>

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/base/Address.h"
#include "res/CommandIds.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "tests/support/ScopedPath.h"
#include "tests/support/RelayLan.h"
#include "tests/ui/LanWindowTest.h"
#include "ui/dialogs/CollectHostDlg.h"
#include "ui/dialogs/CollectProcDlg.h"
#include "ui/kit/IpAddressEdit.h"
#include "ui/window/NudgerDlgTestAccess.h"

namespace {

// The command lines of the processes running in a namespace.
std::vector<std::string> CommandLinesIn(const std::string& ns) {
    std::vector<std::string> lines;
    const ProcessResult pids = RunProcess({"ip", "netns", "pids", ns});
    std::istringstream in(pids.output);
    for (std::string pid; in >> pid;) {
        // Read with read(2): a process that ends meanwhile fails the read (ESRCH), which a
        // stream would throw for.
        std::string line;
        const int fd = ::open(("/proc/" + pid + "/cmdline").c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            char buffer[4096];
            for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
                line.append(buffer, static_cast<std::size_t>(n));
            ::close(fd);
        }
        std::replace(line.begin(), line.end(), '\0', ' ');
        lines.push_back(line);
    }
    return lines;
}

class RelayCollect : public DlgTest {
  protected:
    void SetUp() override {
        DlgTest::SetUp();
        if (const std::string reason = RelayLan::SkipReason(); !reason.empty()) {
            GTEST_SKIP() << reason;
        }
        lan = std::make_unique<RelayLan>(std::string(NUDGER_BINARY_DIR) + "/ui/nudgerctl");
        // ssh is found on PATH, as the window finds it; the client's SSH setup comes first.
        path = std::make_unique<ScopedPath>(lan->SshPath());
        inClient = std::make_unique<ScopedThreadInLan>(lan->ClientNs());
    }
    void TearDown() override {
        DlgTest::TearDown();
        inClient.reset();
        path.reset();
        lan.reset();
    }

    static std::string Settings(int port, const std::string& extra = {}) {
        return "[SETTING]\nINIT_REFRESH=0\nAUTO_REFRESH=0\nNO_EXTERNAL_COMMAND=1\n" + extra +
               "[RELAY]\n" + RelayLan::kFarSubnet + "=" + RelayLan::Destination(port) + "\n";
    }

    // Answers the range dialog and the confirmation.
    void AnswerRange(const std::string& start, const std::string& end, const std::string& timeout) {
        answers.AnswerDialog([=](QDialog& shown) {
            auto& d = static_cast<CCollectHostDlg&>(shown);
            d.findChild<IpAddressEdit*>("ip1023")->SetAddress(NET_ParseIPv4(start));
            d.findChild<IpAddressEdit*>("ip1003")->SetAddress(NET_ParseIPv4(end));
            d.findChild<IpAddressEdit*>("ip1024")->SetAddress(NET_ParseIPv4(RelayLan::kFarNetmask));
            d.findChild<QLineEdit*>("edit1004")->setText(QString::fromStdString(timeout));
            d.findChild<QPushButton*>("button1")->click();
            return d.result();
        });
        answers.AnswerMessage(MsgAnswer::Yes);
    }

    bool SweepOver() const {
        return dlg->CollectProcDlg() == nullptr && Inside(*dlg).Collecting() == 0;
    }
    bool CursorRestored() const {
        return dlg->cursor().shape() != Qt::WaitCursor &&
               dlg->HostList().viewport()->cursor().shape() != Qt::WaitCursor;
    }
    bool RelaySweepRuns() const {
        for (const std::string& line : CommandLinesIn(lan->RelayNs())) {
            if (line.find(" collect ") != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<RelayLan> lan;
    std::unique_ptr<ScopedThreadInLan> inClient;
    std::unique_ptr<ScopedPath> path;
};

}  // namespace

// The range lies in the relayed subnet: nudgerctl sweeps it on the relay, the window follows
// its progress lines and appends the far hosts, in address order, with the names and MACs
// only the far subnet knows, the sweep's netmask, and the list rebuilt.
TEST_F(RelayCollect, SweepOnTheRelayAppendsTheFarHostsWithNamesAndMacs) {
    CNudgerDlg& w = Start(Settings(RelayLan::kSshPort));
    AnswerRange("10.30.2.12", "10.30.2.9", "300");
    ASSERT_TRUE(w.RunCommand(res::ID_COLLECT_HOSTS));
    CCollectProcDlg* progress = w.CollectProcDlg();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->Range(), 4u);
    EXPECT_EQ(Inside(w).Collecting(), 1);

    QStringList statuses;
    QString lastCount;
    ASSERT_TRUE(RunEventsUntil([&] {
        if (const QString status = w.StatusText();
            !status.isEmpty() && (statuses.isEmpty() || statuses.back() != status)) {
            statuses.append(status);
        }
        if (w.CollectProcDlg() != nullptr) {
            lastCount = w.CollectProcDlg()->CountText();
        }
        return SweepOver();
    }));
    EXPECT_FALSE(statuses.isEmpty());
    for (const QString& status : statuses) {
        EXPECT_TRUE(status.startsWith("Checking IP address 10.30.2.")) << status.toStdString();
    }
    EXPECT_EQ(w.StatusText(), "");
    EXPECT_TRUE(CursorRestored());

    const std::vector<RelayLan::FarHost>& far = lan->FarHosts();
    const std::vector<tHostInfo> hosts = Inside(w).Hosts().Snapshot();
    ASSERT_EQ(hosts.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(hosts[i], MakeHostInfo(far[i].name, "", far[i].address, RelayLan::kFarNetmask,
                                         far[i].mac, 1))
            << i;
    }
    ASSERT_EQ(w.HostList().RowCount(), 2);
    EXPECT_EQ(w.HostList().Rows().Text(1, 1).toStdString(), far[1].name);
    EXPECT_EQ(lan->RelayCommands(),
              std::vector<std::string>{"nudgerctl collect 10.30.2.9 10.30.2.12 --netmask "
                                       "255.255.255.0 --timeout 300 --format json"});
    EXPECT_EQ(answers.Messages().size(), 1u);  // the confirmation only
}

// MAX_HOST_NUM holds for hosts found on the relay: the sweep ends at the full list, without a
// message, and the relay's session ends with it.
TEST_F(RelayCollect, TheListLimitEndsTheRelayedSweepQuietly) {
    CNudgerDlg& w = Start(Settings(RelayLan::kSshPort, "MAX_HOST_NUM=1\n"));
    AnswerRange("10.30.2.9", "10.30.2.12", "300");
    ASSERT_TRUE(w.RunCommand(res::ID_COLLECT_HOSTS));
    ASSERT_TRUE(RunEventsUntil([&] { return SweepOver(); }));
    const std::vector<tHostInfo> hosts = Inside(w).Hosts().Snapshot();
    ASSERT_EQ(hosts.size(), 1u);
    EXPECT_EQ(std::string(hosts[0].szHostName), lan->FarHosts()[0].name);
    EXPECT_EQ(w.HostList().RowCount(), 1);
    EXPECT_EQ(answers.Messages().size(), 1u);
    EXPECT_TRUE(CursorRestored());
    EXPECT_TRUE(RunEventsUntil([&] { return !RelaySweepRuns(); }, 5000));
}

// Stop during a relayed sweep ends the ssh session, and with it the sweep on the relay, and
// shows the cancellation as a local sweep does. The sweep would last well beyond the wait:
// every silent address waits 30 s for its answer.
TEST_F(RelayCollect, StopEndsTheSessionOnTheRelay) {
    CNudgerDlg& w = Start(Settings(RelayLan::kSshPort));
    AnswerRange("10.30.2.20", "10.30.2.250", "30000");
    ASSERT_TRUE(w.RunCommand(res::ID_COLLECT_HOSTS));
    CCollectProcDlg* progress = w.CollectProcDlg();
    ASSERT_NE(progress, nullptr);
    ASSERT_TRUE(RunEventsUntil([&] { return w.StatusText().startsWith("Checking IP address"); }));
    EXPECT_TRUE(RelaySweepRuns());

    answers.AnswerMessage(MsgAnswer::Ok);
    progress->findChild<QPushButton*>("button2")->click();
    ASSERT_TRUE(RunEventsUntil([&] { return SweepOver(); }));
    ASSERT_EQ(answers.Messages().size(), 2u);
    EXPECT_EQ(answers.Messages()[1].text, res::String(res::IDS_COLLECT_CANCELED));
    EXPECT_EQ(Inside(w).Hosts().Count(), 0);
    EXPECT_TRUE(CursorRestored());
    // The relay's nudgerctl sees its session gone at its next line: the busy line, 5 s after
    // its last one (a sweep by ARP sends every request at once), well before the 30 s waits.
    EXPECT_TRUE(RunEventsUntil([&] { return !RelaySweepRuns(); }, 15000));
}

// A relay that cannot sweep ends the sweep with its one line in one message box, then the
// usual end: no host, the dialog and the busy cursor gone.
TEST_F(RelayCollect, RelayFailureShowsOneMessage) {
    for (const RelayLan::FailingRelay& c : RelayLan::kFailingSweepRelays) {
        SCOPED_TRACE(c.port);
        const std::size_t before = answers.Messages().size();
        CNudgerDlg& w = Start(Settings(c.port));
        AnswerRange("10.30.2.9", "10.30.2.12", "300");
        answers.AnswerMessage(MsgAnswer::Ok);
        ASSERT_TRUE(w.RunCommand(res::ID_COLLECT_HOSTS));
        ASSERT_TRUE(RunEventsUntil([&] { return SweepOver(); }));
        RunEventsFor(200);  // a second box would come with the sweep's last report
        ASSERT_EQ(answers.Messages().size(), before + 2);
        const std::string text = answers.Messages().back().text.toStdString();
        EXPECT_EQ(text.rfind("Relay " + RelayLan::Destination(c.port) + ": ", 0), 0u) << text;
        EXPECT_NE(text.find(c.said), std::string::npos) << text;
        EXPECT_EQ(text.find('\n'), std::string::npos) << text;
        EXPECT_EQ(Inside(w).Hosts().Count(), 0);
        EXPECT_TRUE(CursorRestored());
        Close();
        dlg.reset();
    }
}
