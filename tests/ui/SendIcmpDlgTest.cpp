// The Send ICMP tool: layout, tab order, the empty-host message and the status it shows
// for hosts that answer and hosts that do not.
#include "tests/ui/DialogsTest.h"

#include "net/HostAlive.h"
#include "ui/dialogs/SendIcmpDlg.h"

namespace {

using SendIcmp = DialogTest;

// Showing the dialog clears both fields, even when m_strHost and m_strStatus were set beforehand;
// the read-only status field sits in the tab order between Close and Send.
TEST_F(SendIcmp, OpensEmptyWithTheHostFieldFirst) {
    CSendIcmpDlg dlg{Options{}};
    dlg.m_strHost = "left over";
    dlg.m_strStatus = "left over";
    ShowActive(dlg);
    EXPECT_EQ(dlg.windowTitle(), "Send ICMP");
    // The expected size is 323 by 97 dialog units converted through the dialog's own font, so the
    // check follows whatever font the test platform gives.
    EXPECT_EQ(dlg.size(), DialogUnits(dlg.font()).Size(323, 97));
    EXPECT_EQ(Edit(dlg, "edit1006")->text(), "");
    EXPECT_EQ(Edit(dlg, "edit1000")->text(), "");
    EXPECT_TRUE(Edit(dlg, "edit1000")->isReadOnly());
    EXPECT_EQ(Button(dlg, "button1")->text(), "Close");
    EXPECT_EQ(Button(dlg, "button1012")->text(), "Send");
    EXPECT_EQ(TabOrder(dlg),
              (std::vector<std::string>{"edit1006", "button1", "edit1000", "button1012"}));
    Button(dlg, "button1")->click();
    EXPECT_FALSE(dlg.isVisible());
}

// The dialog opens for typing, and Enter sends.
TEST_F(SendIcmp, OpensOnTheHostFieldAndEnterSends) {
    CSendIcmpDlg dlg{Options{}};
    std::vector<std::string> probed;
    // Replacing m_probe keeps the test off the network: it records each host it is asked about and
    // always answers alive.
    dlg.m_probe = [&probed](std::string_view host) {
        probed.emplace_back(host);
        return true;
    };
    ShowActive(dlg);
    EXPECT_EQ(FocusedControl(dlg), "edit1006");
    QTest::keyClicks(dlg.focusWidget(), "localhost");
    // Return triggers Send rather than Close, so one probe is recorded and the dialog stays open.
    QTest::keyClick(dlg.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(probed, std::vector<std::string>{"localhost"});
    EXPECT_EQ(Edit(dlg, "edit1000")->text(), "Host localhost is alive.");
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(SendIcmp, AnEmptyHostAsksForOneAndLeavesTheStatus) {
    CSendIcmpDlg dlg{Options{}};
    int probes = 0;
    dlg.m_probe = [&probes](std::string_view) {
        ++probes;
        return true;
    };
    ShowActive(dlg);
    Edit(dlg, "edit1006")->setText("localhost");
    Button(dlg, "button1012")->click();
    ASSERT_EQ(Edit(dlg, "edit1000")->text(), "Host localhost is alive.");
    Edit(dlg, "edit1006")->clear();
    // The answer is queued before the click because the empty host raises a message box that the
    // script must answer.
    answers.AnswerMessage(MsgAnswer::Ok);
    Button(dlg, "button1012")->click();
    EXPECT_EQ(MessageTexts(), std::vector<QString>{"Enter an IP address or a host name."});
    EXPECT_EQ(Edit(dlg, "edit1000")->text(), "Host localhost is alive.");
    // Only the first Send reached the probe; the empty host neither probes nor overwrites the
    // earlier status.
    EXPECT_EQ(probes, 1);
}

TEST_F(SendIcmp, TheLoopbackHostIsAliveAsTyped) {
    // Both ways of probing: the ping command and ICMP of the program's own.
    for (const int noExternal : {0, 1}) {
        Options options;
        options.NO_EXTERNAL_COMMAND = noExternal;
        options.ICMP_TIME_OUT = 1000;
        CSendIcmpDlg dlg(options);
        ShowActive(dlg);
        for (const char* host : {"127.0.0.1", "localhost", "0177.0.0.1"}) {
            Edit(dlg, "edit1006")->setText(host);
            Button(dlg, "button1012")->click();
            // The status repeats the host exactly as typed, not a resolved address, for each of
            // the three spellings.
            EXPECT_EQ(Edit(dlg, "edit1000")->text(), QStringLiteral("Host %1 is alive.").arg(host))
                << noExternal;
            EXPECT_EQ(dlg.m_strStatus, Edit(dlg, "edit1000")->text().toStdString());
        }
        // Closing each dialog before the next pass keeps only one dialog shown at a time.
        dlg.accept();
    }
}

using SendIcmpOnLan = LanDialogTest;

TEST_F(SendIcmpOnLan, AHostThatDoesNotAnswerIsNotAlive) {
    Options options;
    // A 200 ms timeout keeps the two silent cases short.
    options.ICMP_TIME_OUT = 200;
    CSendIcmpDlg dlg(options);
    // The window's probe, run by the LAN's client.
    dlg.m_probe = [this, options](std::string_view host) {
        bool alive = false;
        lan->RunInClient([&] {
            alive = IsHostAlive(options.NO_EXTERNAL_COMMAND != 0, options.ICMP_TIME_OUT, host);
        });
        return alive;
    };
    ShowActive(dlg);
    const struct {
        std::string host;
        const char* status;
    } cases[] = {
        {lan->Alpha().address, "Host %1 is alive."},
        {lan->Beta().name, "Host %1 is alive."},
        {TestLan::kAbsentAddress, "Host %1 is not alive."},
        {"nobody-knows-me", "Host %1 is not alive."},
    };
    // An absent address and an unknown name both end in the same not-alive status.
    for (const auto& c : cases) {
        Edit(dlg, "edit1006")->setText(QString::fromStdString(c.host));
        Button(dlg, "button1012")->click();
        EXPECT_EQ(Edit(dlg, "edit1000")->text(),
                  QString::fromLatin1(c.status).arg(QString::fromStdString(c.host)));
    }
}

}  // namespace
