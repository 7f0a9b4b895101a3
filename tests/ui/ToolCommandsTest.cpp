// The Tool menu's dialogs and the options as the window opens and applies them, and the
// settings file the window will not overwrite.
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <fstream>

#include "res/CommandIds.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "tests/ui/UiTest.h"
#include "ui/dialogs/GetHostDlg.h"
#include "ui/dialogs/GetIpDlg.h"
#include "ui/dialogs/GetMacAddrDlg.h"
#include "ui/kit/IpAddressEdit.h"
#include "ui/dialogs/OptionDlg.h"
#include "ui/dialogs/SendIcmpDlg.h"
#include "ui/window/NudgerDlgTestAccess.h"

namespace {

// Two hosts on loopback addresses: the checks the options start stay on this machine.
const std::string kSettings =
    "[SETTING]\nINIT_REFRESH=0\nAUTO_REFRESH=0\n"
    "[HOST_0]\nHOST_NAME=h0\nIP_ADDR=127.0.0.1\nNET_MASK=255.0.0.0\nMAC_ADDR=00:00:00:00:00:01\n"
    "[HOST_1]\nHOST_NAME=h1\nIP_ADDR=127.0.0.2\nNET_MASK=255.0.0.0\nMAC_ADDR=00:00:00:00:00:02\n";

using Tools = DlgTest;

// Each lookup tool is opened with row 1 selected. Its answer records whether the dialog is in tool
// mode with blank fields, then closes it with that case's button. After each command, the list
// must still have two rows with row 1 alone selected.
TEST_F(Tools, LookupToolsOpenInToolModeWithEmptyFieldsAndTouchNothing) {
    Start(kSettings);
    // With a host selected, the blank-field checks show that the tools do not fill in the selected
    // host's values.
    dlg->HostList().SetSelected(1, true);
    struct Case {
        int command;
        // Each predicate returns false at the dynamic_cast when the dialog is of another class,
        // before it reads any field.
        std::function<bool(QDialog&)> inToolMode;
        const char* closeButton;
    };
    const std::vector<Case> cases = {
        {res::ID_GET_IP_ADDRESS,
         [](QDialog& d) {
             // The check treats an m_bShowOk that is false as tool mode.
             auto* ip = dynamic_cast<CGetIpDlg*>(&d);
             return ip != nullptr && !ip->m_bShowOk &&
                    d.findChild<QLineEdit*>("edit1009")->text().isEmpty() &&
                    d.findChild<QLineEdit*>("edit1012")->text().isEmpty();
         },
         "button2"},
        {res::ID_GET_MAC_ADDRESS,
         [](QDialog& d) {
             auto* mac = dynamic_cast<CGetMacAddrDlg*>(&d);
             return mac != nullptr && !mac->m_bShowOk &&
                    d.findChild<QLineEdit*>("edit1006")->text().isEmpty() &&
                    d.findChild<QLineEdit*>("edit1000")->text().isEmpty();
         },
         "button2"},
        {res::ID_GET_HOST_NAME,
         [](QDialog& d) {
             auto* host = dynamic_cast<CGetHostDlg*>(&d);
             return host != nullptr && !host->m_bShowOk && host->AddressControl().IsBlank() &&
                    d.findChild<QLineEdit*>("edit1006")->text().isEmpty();
         },
         "button2"},
        {res::ID_SEND_ICMP,
         [](QDialog& d) {
             // Send ICMP has no m_bShowOk check: only its class and one empty field are checked,
             // and it is closed with button1 while the others use button2.
             return dynamic_cast<CSendIcmpDlg*>(&d) != nullptr &&
                    d.findChild<QLineEdit*>("edit1006")->text().isEmpty();
         },
         "button1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        bool toolMode = false;
        // The answer runs while the dialog is shown, so toolMode is set before RunCommand returns;
        // d.result() is read after the click.
        answers.AnswerDialog([&](QDialog& d) {
            toolMode = c.inToolMode(d);
            EXPECT_TRUE(d.isVisible());
            d.findChild<QPushButton*>(c.closeButton)->click();
            return d.result();
        });
        dlg->RunCommand(c.command);
        EXPECT_TRUE(toolMode);
        // The list checks show that none of the tools added, removed or deselected a host.
        EXPECT_EQ(dlg->HostList().RowCount(), 2);
        EXPECT_EQ(dlg->HostList().SelectedRows(), std::vector<int>{1});
    }
}

// There are three rounds of the options dialog: Cancel, then OK with new values, then OK turning
// auto refresh and text marks back off.
TEST_F(Tools, OptionsAreAppliedOnOkOnly) {
    Start(kSettings);
    // This is a copy, so the later comparisons are against the values the window started with.
    const Options before = Inside(*dlg).GetOptions();
    ASSERT_EQ(before.ACTIVE_MARK_TYPE, 0);
    ASSERT_FALSE(dlg->IsAutoRefreshRunning());

    // Cancel: nothing changes.
    answers.AnswerDialog([](QDialog& d) {
        // The 9 typed here is thrown away by Cancel, so PORT_NO stays at its starting value.
        d.findChild<QLineEdit*>("edit1002")->setText("9");
        d.findChild<QPushButton*>("button2")->click();
        return d.result();
    });
    dlg->RunCommand(res::ID_OPTION);
    EXPECT_EQ(Inside(*dlg).GetOptions().PORT_NO, before.PORT_NO);

    // OK: the values, the text mark, auto refresh on.
    answers.AnswerDialog([](QDialog& d) {
        EXPECT_NE(dynamic_cast<COptionDlg*>(&d), nullptr);
        d.findChild<QLineEdit*>("edit1002")->setText("9");
        // By the expectations below, check1013 sets CHECK_NETWORK_SEGMENT and check1014 sets
        // AUTO_REFRESH.
        d.findChild<QCheckBox*>("check1013")->setChecked(true);
        d.findChild<QCheckBox*>("check1014")->setChecked(true);
        // This radio button selects text marks: ACTIVE_MARK_TYPE becomes 1, and the list drops its
        // state images.
        d.findChild<QRadioButton*>("radio1018")->click();
        d.findChild<QLineEdit*>("edit1021")->setText("UP");
        d.findChild<QPushButton*>("button1")->click();
        return d.result();
    });
    dlg->RunCommand(res::ID_OPTION);
    EXPECT_EQ(Inside(*dlg).GetOptions().PORT_NO, 9);
    EXPECT_EQ(Inside(*dlg).GetOptions().CHECK_NETWORK_SEGMENT, 1);
    EXPECT_EQ(Inside(*dlg).GetOptions().ACTIVE_MARK_TEXT, "UP");
    EXPECT_EQ(Inside(*dlg).GetOptions().ACTIVE_MARK_TYPE, 1);
    EXPECT_FALSE(dlg->HostList().HasStateImages());  // the marks switched to text
    EXPECT_EQ(Inside(*dlg).GetOptions().AUTO_REFRESH, 1);
    EXPECT_TRUE(dlg->IsAutoRefreshRunning());
    // Options the dialog was not used to change keep their starting values after OK.
    EXPECT_EQ(Inside(*dlg).GetOptions().MAX_HOST_NUM, before.MAX_HOST_NUM);
    EXPECT_EQ(Inside(*dlg).GetOptions().ENABLE_REMOTE_SHUTDOWN, before.ENABLE_REMOTE_SHUTDOWN);

    // Auto refresh off again stops the timer; image marks come back.
    answers.AnswerDialog([](QDialog& d) {
        d.findChild<QCheckBox*>("check1014")->setChecked(false);
        // radio1017 brings back image marks, which shows as HasStateImages being true again.
        d.findChild<QRadioButton*>("radio1017")->click();
        d.findChild<QPushButton*>("button1")->click();
        return d.result();
    });
    dlg->RunCommand(res::ID_OPTION);
    EXPECT_FALSE(dlg->IsAutoRefreshRunning());
    EXPECT_EQ(Inside(*dlg).GetOptions().AUTO_REFRESH, 0);
    EXPECT_TRUE(dlg->HostList().HasStateImages());
}

TEST_F(Tools, ClosingLeavesASettingsFileItCouldNotReadAlone) {
    Start(kSettings);
    // The file grows past what the settings reader takes while the window runs (sparse, so
    // it costs no disk): writing would replace content that was never read.
    constexpr std::uintmax_t kHuge = std::uintmax_t{3} << 30;
    std::filesystem::resize_file(SettingsPath(), kHuge);
    // The settings of this session are not kept, and the user is told why.
    answers.AnswerMessage(MsgAnswer::Ok);
    // Closing tries to save; the single message box it shows is answered with Ok.
    Close();
    ASSERT_EQ(answers.Messages().size(), 1u);
    const QString tooLarge =
        QStringLiteral("the file is larger than 64 MB, more than any list of hosts fills");
    EXPECT_EQ(answers.Messages()[0].text,
              res::Format(res::IDS_FMT_SETTINGS_NOT_SAVED,
                          {QString::fromStdString(SettingsPath()), tooLarge}));
    // The unchanged size and the "[SETTING]" still at the head show that the file was left as it
    // was, not rewritten.
    EXPECT_EQ(std::filesystem::file_size(SettingsPath()), kHuge);
    std::ifstream file(SettingsPath());
    std::string head(9, '\0');
    file.read(head.data(), 9);
    EXPECT_EQ(head, "[SETTING]");
}

// The presence settings of the dialog reach the window's next pass and the settings file.
TEST_F(Tools, PresenceOptionsAreAppliedAndSaved) {
    Start(kSettings);
    answers.AnswerDialog([](QDialog& d) {
        // The spaces are trimmed when the option is applied: " 445, 22 " is stored as "445,22".
        d.findChild<QLineEdit*>("editPresencePorts")->setText(" 445, 22 ");
        d.findChild<QCheckBox*>("checkPresenceMac")->setChecked(false);
        d.findChild<QPushButton*>("button1")->click();
        return d.result();
    });
    dlg->RunCommand(res::ID_OPTION);
    EXPECT_EQ(Inside(*dlg).GetOptions().PRESENCE_TCP_PORTS, "445,22");
    EXPECT_EQ(Inside(*dlg).GetOptions().PRESENCE_CHECK_MAC, 0);
    // Closing writes the settings file, so the saved text holds the options applied above.
    Close();
    const std::string saved = ReadSettings();
    EXPECT_NE(saved.find("PRESENCE_TCP_PORTS=445,22\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("PRESENCE_CHECK_MAC=0\n"), std::string::npos) << saved;
}

}  // namespace
