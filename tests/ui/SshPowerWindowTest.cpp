// Shut Down and Suspend over SSH from the real window, against a real sshd in a namespace whose
// sessions only record what they were asked to run; the host dialog's Advanced part that sets
// them up, with its SecureOn password masked and never on the clipboard.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>
#include <memory>
#include <string>

#include "res/CommandIds.h"
#include "tests/support/ScopedPath.h"
#include "tests/support/SshPowerLan.h"
#include "tests/ui/LanWindowTest.h"
#include "ui/kit/CommandMenu.h"

namespace {

// Every host section gets the same net mask and the lan's host MAC, and extra is appended verbatim
// after the MAC line, so a non-empty extra has to end in its own "\n" for the next section to
// start on a new line.
std::string HostSection(int n, const std::string& name, const std::string& comment,
                        const std::string& address, const std::string& extra) {
    return "[HOST_" + std::to_string(n) + "]\nHOST_NAME=" + name + "\nCOMMENT=" + comment +
           "\nIP_ADDR=" + address + "\nNET_MASK=255.255.255.0\nMAC_ADDR=" +
           SshPowerLan::kHostMac + "\n" + extra;
}

// Turns off both the refresh at start and the automatic refresh, and sets DEFAULT_HOST=-1 so no
// row is selected until a test selects one; the hosts text follows unchanged.
std::string Settings(const std::string& hosts) {
    return "[SETTING]\nINIT_REFRESH=0\nAUTO_REFRESH=0\nDEFAULT_HOST=-1\n" + hosts;
}

std::string At(int port) {
    return "root@" + std::string(SshPowerLan::kHostAddress) + ":" + std::to_string(port);
}

// The window in the client, the host's sshd beside it; ssh found on PATH as the window finds it.
class SshPowerWindow : public DlgTest {
  protected:
    // A GTEST_SKIP here only returns from SetUp, leaving lan, path and inClient null, which
    // TearDown's resets accept; the lan is made first because the PATH entry and the client
    // namespace both come from it.
    void SetUp() override {
        DlgTest::SetUp();
        if (const std::string reason = SshPowerLan::SkipReason(); !reason.empty()) {
            GTEST_SKIP() << reason;
        }
        lan = std::make_unique<SshPowerLan>();
        path = std::make_unique<ScopedPath>(lan->SshPath());
        inClient = std::make_unique<ScopedThreadInLan>(lan->ClientNs());
    }
    // Runs the base teardown while the thread is still in the client namespace with the lan's ssh
    // on PATH, then undoes SetUp in reverse so the lan is destroyed after everything that uses it.
    void TearDown() override {
        DlgTest::TearDown();
        inClient.reset();
        path.reset();
        lan.reset();
    }

    // Collects the text of every message box shown so far in the test, in the order shown,
    // including the confirmation questions.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& message : answers.Messages()) {
            texts.push_back(message.text.toStdString());
        }
        return texts;
    }

    std::unique_ptr<SshPowerLan> lan;
    std::unique_ptr<ScopedThreadInLan> inClient;
    std::unique_ptr<ScopedPath> path;
};

}  // namespace

// Host 0 carries shell syntax in its name and comment and an SSH_POWER with no host part; the
// expected command list proves that none of those texts reaches the remote command, and that host
// 0, with no commands configured, gets the defaults.
TEST_F(SshPowerWindow, ShutDownAndSuspendRunTheConfiguredCommandsWhateverTheHostsTexts) {
    CNudgerDlg& w = Start(Settings(
        HostSection(0, "pc;reboot", "$(reboot) `id`", SshPowerLan::kHostAddress,
                    "SSH_POWER=root@:2222\n") +
        HostSection(1, "nas", "", SshPowerLan::kHostAddress,
                    "SSH_POWER=" + At(SshPowerLan::kAcceptPort) +
                        "\nSSH_SHUTDOWN_COMMAND=\"sudo poweroff\"\n"
                        "SSH_SUSPEND_COMMAND=echo mem > /sys/power/state\n")));
    // Both menus offer the commands for a selection.
    w.HostList().SetSelected(0, true);
    // Two rows are selected so that both menus are checked for a selection of several hosts.
    w.HostList().SetSelected(1, true);
    // The context menu must hold the very QAction objects the window uses for these commands,
    // enabled, and the main menu must have an entry for each.
    std::unique_ptr<QMenu> context = w.BuildContextMenu();
    for (const int id : {res::ID_SSH_SHUTDOWN, res::ID_SSH_SUSPEND}) {
        QAction* item = w.CommandAction(id);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(context->actions().contains(item)) << id;
        EXPECT_TRUE(static_cast<CommandMenu&>(*context).IsItemEnabled(item)) << id;
        EXPECT_NE(w.MainMenuItem(id), nullptr) << id;
    }

    // Each command takes its answers in order: Yes to the "Are you sure?" question, then Ok to the
    // one box that reports every host.
    answers.AnswerMessage(MsgAnswer::Yes);
    answers.AnswerMessage(MsgAnswer::Ok);
    ASSERT_TRUE(w.RunCommand(res::ID_SSH_SHUTDOWN));
    answers.AnswerMessage(MsgAnswer::Yes);
    answers.AnswerMessage(MsgAnswer::Ok);
    ASSERT_TRUE(w.RunCommand(res::ID_SSH_SUSPEND));

    // The sshd records the commands exactly as configured: the quotes around "sudo poweroff" are
    // gone, and the redirection in the suspend command arrives as written; hosts run in row order,
    // shutdowns before suspends.
    EXPECT_EQ(lan->Commands(),
              (std::vector<std::string>{"systemctl poweroff", "sudo poweroff", "systemctl suspend",
                                        "echo mem > /sys/power/state"}));
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "The selected hosts will be shut down over SSH.\nAre you sure?",
                           "pc;reboot (10.31.0.2): \"systemctl poweroff\" was run over SSH.\n"
                           "nas (10.31.0.2): \"sudo poweroff\" was run over SSH.",
                           "The selected hosts will be suspended over SSH.\nAre you sure?",
                           "pc;reboot (10.31.0.2): \"systemctl suspend\" was run over SSH.\n"
                           "nas (10.31.0.2): \"echo mem > /sys/power/state\" was run over SSH.",
                       }));
    // Also requires that the answer queue reported no problem during the test.
    EXPECT_TRUE(answers.Problems().empty());
}

// Three hosts: one whose sshd refuses the suspend, one with no SSH_POWER at all, and one that
// accepts.
TEST_F(SshPowerWindow, EachHostThatFailsGetsOneMessageAndTheOthersGoOn) {
    CNudgerDlg& w = Start(Settings(
        HostSection(0, "denied", "", SshPowerLan::kHostAddress,
                    "SSH_POWER=" + At(SshPowerLan::kRefusePort) + "\n") +
        HostSection(1, "windows", "", "10.31.0.9", "") +
        HostSection(2, "ok", "", SshPowerLan::kHostAddress,
                    "SSH_POWER=" + At(SshPowerLan::kAcceptPort) + "\n")));
    // Selects all three rows, so the command covers every outcome in one run.
    for (int row = 0; row < 3; ++row) {
        w.HostList().SetSelected(row, true);
    }
    // Four answers: Yes to the confirmation, then Ok to each of the three per-host boxes that
    // follow.
    for (int i = 0; i < 4; ++i) {
        answers.AnswerMessage(i == 0 ? MsgAnswer::Yes : MsgAnswer::Ok);
    }
    ASSERT_TRUE(w.RunCommand(res::ID_SSH_SUSPEND));
    // Only two commands are recorded: the refusing host's session still ran "systemctl suspend"
    // and failed, while the host without SSH_POWER was never contacted.
    EXPECT_EQ(lan->Commands(), (std::vector<std::string>{"systemctl suspend", "systemctl suspend"}));
    const std::vector<std::string> texts = Texts();
    // The confirmation plus one box per host, the successful one included.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1], "denied (10.31.0.2): \"systemctl suspend\" over SSH failed: Failed to "
                        "suspend system via logind: Access denied.");
    EXPECT_EQ(texts[2], "windows (10.31.0.9) has no SSH_POWER setting, so it cannot be shut "
                        "down or suspended over SSH.");
    EXPECT_EQ(texts[3], "ok (10.31.0.2): \"systemctl suspend\" was run over SSH.");

    // Answered No, nothing runs.
    answers.AnswerMessage(MsgAnswer::No);
    // With the single No answer queued, only the confirmation is shown and the recorded commands
    // stay at two.
    ASSERT_TRUE(w.RunCommand(res::ID_SSH_SHUTDOWN));
    EXPECT_EQ(lan->Commands().size(), 2u);
    EXPECT_TRUE(answers.Problems().empty());
}

// The Advanced part of the host dialog: the four settings reach the host and the settings
// file, the password is masked, refused in a wrong form, and never on the clipboard.
TEST_F(SshPowerWindow, AdvancedPartSetsTheHostsPowerAndPassword) {
    // SECUREON starts in the four-byte a.b.c.d form, which the Advanced dialog must show as it is.
    CNudgerDlg& w = Start(Settings(HostSection(0, "nas", "rack", SshPowerLan::kHostAddress,
                                               "SECUREON=1.2.3.4\n")));
    w.HostList().SetSelected(0, true);
    bool masked = false;
    QString shownPassword;
    // Answers are taken in the order the dialogs open: the host dialog's Advanced button opens the
    // Advanced dialog, which takes the second answer, before button1 closes the host dialog.
    answers.AnswerDialog([&](QDialog& edit) {
        edit.findChild<QPushButton*>("buttonAdvanced")->click();
        edit.findChild<QPushButton*>("button1")->click();
        return edit.result();
    });
    answers.AnswerDialog([&](QDialog& advanced) {
        // Records the echo mode and the shown password before the password field is changed.
        auto* secureOn = advanced.findChild<QLineEdit*>("editSecureOn");
        masked = secureOn->echoMode() == QLineEdit::Password;
        shownPassword = secureOn->text();
        advanced.findChild<QLineEdit*>("editSshPower")->setText("admin@");
        advanced.findChild<QLineEdit*>("editSuspendCommand")->setText("sudo systemctl suspend");
        // A wrong length is refused with a message, and the dialog stays open.
        secureOn->setText("aa:bb:cc:dd:ee");
        // Five bytes are refused: the dialog stays visible and one message box is raised.
        advanced.findChild<QPushButton*>("button1")->click();
        EXPECT_TRUE(advanced.isVisible());
        secureOn->setText("AA:BB:CC:DD:EE:FF");
        advanced.findChild<QPushButton*>("button1")->click();
        return advanced.result();
    });
    // Answers the box raised by the five-byte password inside the Advanced dialog.
    answers.AnswerMessage(MsgAnswer::Ok);  // the wrong password
    ASSERT_TRUE(w.RunCommand(res::ID_EDIT));
    EXPECT_TRUE(masked);
    EXPECT_EQ(shownPassword, "1.2.3.4");
    EXPECT_EQ(Texts(), std::vector<std::string>{"The SecureOn password is not valid: write 6 "
                                                "bytes as xx:xx:xx:xx:xx:xx or 4 bytes as "
                                                "a.b.c.d."});

    // The copied row has five fields (name, comment, address, mask, MAC) and carries neither the
    // password nor the SSH settings.
    ASSERT_TRUE(w.RunCommand(res::ID_EDIT_COPY));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              "nas,rack,10.31.0.2,255.255.255.0," + std::string(SshPowerLan::kHostMac));
    Close();
    const std::string file = ReadSettings();
    // SSH_POWER is written bare, while the suspend command, which holds spaces, is written in
    // quotes.
    EXPECT_NE(file.find("SSH_POWER=admin@\n"), std::string::npos) << file;
    EXPECT_NE(file.find("SSH_SUSPEND_COMMAND=\"sudo systemctl suspend\"\n"), std::string::npos)
        << file;
    // The password is written in the six-byte form exactly as entered, and the shutdown command,
    // never set, gets no key at all.
    EXPECT_NE(file.find("SECUREON=AA:BB:CC:DD:EE:FF\n"), std::string::npos) << file;
    EXPECT_EQ(file.find("SSH_SHUTDOWN_COMMAND"), std::string::npos) << file;
    EXPECT_TRUE(answers.Problems().empty());
}

// A host told to shut down is followed as a woken one is, until it is gone: its mark counts
// "going down", and the end is told in the status bar; it never counts as waking.
TEST_F(SshPowerWindow, AHostThatWasShutDownIsFollowedUntilItIsGone) {
    // kGoesDownPort is the lan's sshd whose host drops its link after the command.
    CNudgerDlg& w = Start(Settings(HostSection(0, "nas", "", SshPowerLan::kHostAddress,
                                               "SSH_POWER=" + At(SshPowerLan::kGoesDownPort) +
                                                   "\n")));
    w.HostList().SetSelected(0, true);
    answers.AnswerMessage(MsgAnswer::Yes);
    answers.AnswerMessage(MsgAnswer::Ok);
    ASSERT_TRUE(w.RunCommand(res::ID_SSH_SHUTDOWN));
    EXPECT_EQ(lan->Commands(), std::vector<std::string>{"systemctl poweroff"});
    // rfind with position 0 returning 0 is a starts-with test on the row's mark.
    EXPECT_EQ(w.HostList().MarkOverlay(0).toStdString().rfind("going down ", 0), 0u)
        << w.HostList().MarkOverlay(0).toStdString();
    EXPECT_EQ(w.StatusReportText().toStdString().find("waking"), std::string::npos);

    // The host takes its link down half a second after the command.
    ASSERT_TRUE(RunEventsUntil([&] { return w.HostList().MarkOverlay(0).isEmpty(); }, 60000));
    // The status bar reports the end with the seconds it took, e.g. "nas is down after 3 s".
    EXPECT_THAT(w.StatusReportText().toStdString(),
                ::testing::MatchesRegex("nas is down after [0-9]+ s"));
    EXPECT_TRUE(answers.Problems().empty());
}
