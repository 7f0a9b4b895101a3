// The host edit dialog: template layout and tab order, the five texts in and out, the class
// netmask, message 104, byte limits, and the three Get... buttons with their pickers.
#include <QLabel>

#include "core/HostInfo.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "tests/ui/DialogsTest.h"
#include "ui/dialogs/GetHostDlg.h"
#include "ui/dialogs/GetIpDlg.h"
#include "ui/dialogs/GetMacAddrDlg.h"
#include "ui/dialogs/HostEditDlg.h"

namespace {

// Drives CHostEditDlg through its Qt widgets. A test sets the dialog's m_str members, opens it,
// edits controls found by their template object names, presses OK or Cancel, and reads the members
// back. Message boxes and the nested picker dialogs are answered through answers, which also
// records each message so tests can count them. HostEditOfLoopback points the dialog's look-ups at
// a hosts file of its own, and HostEditOnLan points them at a namespace LAN. The same dlg is
// reopened many times in one test, so whatever the members hold before each Open is what the
// dialog starts from.
class HostEdit : public DialogTest {
  protected:
    // Opens the dialog as its caller would, after setting the members.
    CHostEditDlg& Open() {
        ShowActive(dlg);
        return dlg;
    }
    // The object names are the template's control ids: edit1006 is the host name, edit1007 the
    // comment, edit1000 the MAC address, ip1002 the address and ip1003 the netmask.
    QLineEdit* HostName() { return Edit(dlg, "edit1006"); }
    QLineEdit* Comment() { return Edit(dlg, "edit1007"); }
    QLineEdit* Mac() { return Edit(dlg, "edit1000"); }
    IpAddressEdit* Address() { return Ip(dlg, "ip1002"); }
    IpAddressEdit* Netmask() { return Ip(dlg, "ip1003"); }
    // Sets the text of each of the four octet fields of an IP control. An empty string leaves that
    // octet blank.
    static void SetFields(IpAddressEdit& ip, const char* f0, const char* f1, const char* f2,
                          const char* f3) {
        const char* texts[] = {f0, f1, f2, f3};
        for (int i = 0; i < 4; ++i) {
            ip.Field(i)->setText(QString::fromLatin1(texts[i]));
        }
    }
    // Presses OK; true when the dialog ended with OK.
    bool PressOk() {
        Button(dlg, "button1")->click();
        // Both checks are needed. When message 104 refuses OK, the dialog stays visible. When
        // Cancel closes it, the result is Rejected.
        return !dlg.isVisible() && dlg.result() == QDialog::Accepted;
    }

    CHostEditDlg dlg;
};

TEST_F(HostEdit, KeepsTheTemplateSizeAndPositions) {
    Open();
    // DialogUnits converts template dialog units to pixels using the dialog's font. That lets
    // sizes and positions be compared against the template's numbers, such as 253 by 137 units for
    // the whole dialog.
    const DialogUnits units(dlg.font());
    EXPECT_EQ(dlg.size(), units.Size(253, 137));
    EXPECT_EQ(dlg.windowTitle(), "Edit Host");
    const struct {
        const char* name;
        int x, y, cx, cy;
    } controls[] = {
        {"button1", 138, 116, 50, 14},   {"button2", 196, 116, 50, 14},
        {"edit1006", 67, 7, 141, 13},    {"ip1002", 67, 49, 105, 13},
        {"button1009", 174, 49, 35, 14}, {"ip1003", 67, 69, 105, 13},
        {"edit1000", 67, 90, 105, 13},   {"button1008", 174, 90, 35, 14},
        {"edit1007", 67, 28, 141, 13},   {"button1010", 211, 7, 35, 14},
        {"labelHostName", 7, 9, 53, 8},  {"labelNetmask", 15, 74, 47, 8},
    };
    for (const auto& c : controls) {
        QWidget* control = Control<QWidget>(dlg, c.name);
        ASSERT_NE(control, nullptr);
        // The control's name is streamed so a failure says which geometry differs.
        EXPECT_EQ(control->geometry(), units.Rect(c.x, c.y, c.cx, c.cy)) << c.name;
    }
    EXPECT_EQ(Control<QLabel>(dlg, "labelMacAddress")->text(), "MAC Address:");
    EXPECT_EQ(Button(dlg, "button1010")->text(), "Get...");
}

TEST_F(HostEdit, FocusStartsOnTheFirstFieldAndTabFollowsTheTemplate) {
    Open();
    EXPECT_EQ(FocusedControl(dlg), "edit1006");
    // The template's controls, then the Advanced button made after them.
    const std::vector<std::string> order{"button1",    "button2",   "edit1006",  "ip1002",
                                         "button1009", "ip1003",    "edit1000",  "button1008",
                                         "edit1007",   "button1010", "buttonAdvanced"};
    // TabOrder lists the cycle starting from the focused control. The template order is rotated to
    // start at edit1006, its third entry, and the two push buttons wrap around to the end.
    std::vector<std::string> fromTheFirstField(order.begin() + 2, order.end());
    fromTheFirstField.insert(fromTheFirstField.end(), order.begin(), order.begin() + 2);
    EXPECT_EQ(TabOrder(dlg), fromTheFirstField);
    // Tab leaves the IP address control from any of its fields.
    Address()->Field(2)->setFocus();
    QTest::keyClick(dlg.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(FocusedControl(dlg), "button1009");
    // Going backwards from button1: order reversed with button1 (order[0]) dropped from the end,
    // then button1 put in front as the starting point.
    std::vector<std::string> backwards(order.rbegin(), order.rend() - 1);
    backwards.insert(backwards.begin(), "button1");
    Button(dlg, "button1")->setFocus();
    EXPECT_EQ(TabOrder(dlg, true), backwards);
}

TEST_F(HostEdit, OpensWithTheTextsHandedIn) {
    {
        // Append: nothing handed in.
        Open();
        EXPECT_EQ(HostName()->text(), "");
        EXPECT_EQ(Comment()->text(), "");
        EXPECT_EQ(Mac()->text(), "");
        // IpText joins the four octet texts with dots, so an empty control reads "...".
        EXPECT_EQ(IpText(*Address()), "...");
        EXPECT_EQ(IpText(*Netmask()), "255.255.255.0");
        dlg.reject();
    }
    const struct {
        const char* ip;
        const char* mask;
        const char* shownIp;
        const char* shownMask;
    } cases[] = {
        {"192.168.1.5", "255.255.0.0", "192.168.1.5", "255.255.0.0"},
        {"10.0.0.1", "", "10.0.0.1", "..."},
        {"abc", "255.255.255.0", "255.255.255.255", "255.255.255.0"},  // not an address
        {"0x7f.1", "", "127.0.0.1", "..."},                            // inet_addr forms
    };
    for (const auto& c : cases) {
        dlg.m_strHostName = "pc1";
        dlg.m_strComment = "desk";
        dlg.m_strMacAddress = "00-1a-2b-3c-4d-5e";
        dlg.m_strIpAddress = c.ip;
        dlg.m_strNetMask = c.mask;
        Open();
        EXPECT_EQ(HostName()->text(), "pc1");
        EXPECT_EQ(Comment()->text(), "desk");
        EXPECT_EQ(Mac()->text(), "00-1a-2b-3c-4d-5e");
        EXPECT_EQ(IpText(*Address()), c.shownIp) << c.ip;
        EXPECT_EQ(IpText(*Netmask()), c.shownMask) << c.mask;
        // Focus starts on the host name even when every field is filled in.
        EXPECT_EQ(FocusedControl(dlg), "edit1006");
        Button(dlg, "button2")->click();
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
    }
}

TEST_F(HostEdit, ChangingTheAddressProposesItsClassNetmask) {
    const struct {
        const char* typed;
        const char* mask;
    } cases[] = {{"10", "255.0.0.0"},  {"172", "255.255.0.0"}, {"192", "255.255.255.0"},
                 {"127", "255.0.0.0"}, {"128", "255.255.0.0"}, {"224", "255.255.255.0"},
                 {"0", "255.0.0.0"}};
    for (const auto& c : cases) {
        dlg.m_strIpAddress = "";
        dlg.m_strNetMask = "";  // an empty netmask takes the proposal
        Open();
        // Only the first octet is typed; the other three stay blank and the proposal still
        // appears.
        TypeIntoField(*Address(), 0, QString::fromLatin1(c.typed));
        EXPECT_EQ(IpText(*Netmask()), c.mask) << c.typed;
        // The proposal follows the address while nobody touched it.
        TypeIntoField(*Address(), 0, QStringLiteral("192"));
        EXPECT_EQ(IpText(*Netmask()), "255.255.255.0") << c.typed;
        dlg.reject();
    }
}

// A netmask the host had or the user typed is never replaced by a change of the address: a
// /24 of 10.77.0.0 stays a /24 (its wakes go to 10.77.0.255, not 10.255.255.255).
TEST_F(HostEdit, ChangingTheAddressKeepsANetmaskTheUserSet) {
    dlg.m_strIpAddress = "10.77.0.5";
    dlg.m_strNetMask = "255.255.255.0";
    Open();
    // Only the last octet changes here. The netmask the host came with stays as it was.
    TypeIntoField(*Address(), 3, "9");
    EXPECT_EQ(IpText(*Address()), "10.77.0.9");
    EXPECT_EQ(IpText(*Netmask()), "255.255.255.0");
    dlg.reject();

    // Reopened with no netmask, so the next change of the address proposes one.
    dlg.m_strNetMask = "";
    Open();
    TypeIntoField(*Address(), 0, "172");
    EXPECT_EQ(IpText(*Netmask()), "255.255.0.0");
    // Once the user types over the proposal, later changes keep it, even to class A 10 and again
    // on the last octet. OK then stores the typed mask.
    SetFields(*Netmask(), "255", "255", "255", "252");  // typed over the proposal
    TypeIntoField(*Address(), 0, "10");
    TypeIntoField(*Address(), 3, "1");
    EXPECT_EQ(IpText(*Netmask()), "255.255.255.252");
    Button(dlg, "button1")->click();
    EXPECT_EQ(dlg.m_strNetMask, "255.255.255.252");
}

TEST_F(HostEdit, OkTakesTheAddressAndFillsAMissingNetmask) {
    const struct {
        const char* ip[4];
        const char* mask[4];
        const char* resultIp;
        const char* resultMask;
    } cases[] = {
        {{"192", "168", "1", "5"}, {"", "", "", ""}, "192.168.1.5", "255.255.255.0"},
        {{"10", "0", "0", "5"}, {"", "", "", ""}, "10.0.0.5", "255.0.0.0"},
        {{"150", "1", "2", "3"}, {"", "", "", ""}, "150.1.2.3", "255.255.0.0"},
        {{"192", "168", "1", "5"}, {"255", "255", "", ""}, "192.168.1.5", "255.255.255.0"},
        {{"192", "168", "1", "5"}, {"255", "255", "0", "0"}, "192.168.1.5", "255.255.0.0"},
        {{"10", "1", "1", "1"}, {"255", "0", "255", "0"}, "10.1.1.1", "255.0.255.0"},
        {{"010", "001", "0", "7"}, {"", "", "", "0"}, "10.1.0.7", "255.0.0.0"},
    };
    for (const auto& c : cases) {
        Open();
        SetFields(*Address(), c.ip[0], c.ip[1], c.ip[2], c.ip[3]);
        SetFields(*Netmask(), c.mask[0], c.mask[1], c.mask[2], c.mask[3]);
        ASSERT_TRUE(PressOk()) << c.resultIp;
        EXPECT_EQ(dlg.m_strIpAddress, c.resultIp);
        EXPECT_EQ(dlg.m_strNetMask, c.resultMask) << c.resultIp;
    }
    // Every address here is complete, so OK raises no message.
    EXPECT_TRUE(answers.Messages().empty());
}

TEST_F(HostEdit, AnIncompleteAddressShowsMessage104AndKeepsTheDialogOpen) {
    // Each pattern splits on its dots into exactly four parts, one per octet. An empty part leaves
    // that octet blank, so every pattern has at least one blank octet.
    for (const char* fields : {"192.168.1.", "...", "..1.1", "10..."}) {
        dlg.m_strIpAddress = "";
        dlg.m_strNetMask = "255.255.255.0";
        Open();
        const QStringList parts = QString::fromLatin1(fields).split('.');
        // Clears all four octets first, so nothing left from the previous round remains.
        SetFields(*Address(), "", "", "", "");
        for (int i = 0; i < 4; ++i) {
            Address()->Field(i)->setText(parts[i]);
        }
        HostName()->setText("typed");
        // One answer is queued per round for the message 104 box, which is why four messages are
        // recorded at the end.
        answers.AnswerMessage(MsgAnswer::Ok);
        EXPECT_FALSE(PressOk()) << fields;
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(IpText(*Address()), fields) << "everything stays as entered";
        EXPECT_EQ(HostName()->text(), "typed");
        // A refused OK writes nothing back: the member stays as it was opened.
        EXPECT_EQ(dlg.m_strIpAddress, "");
        dlg.reject();
    }
    ASSERT_EQ(answers.Messages().size(), 4u);
    EXPECT_EQ(answers.Messages()[0].text, "Enter an IP address.");
    EXPECT_EQ(answers.Messages()[0].title, "Nudger");
}

// Texts are stored without trimming or changing case. Leading and trailing spaces and UTF-8 text
// come back byte for byte, and empty fields are accepted.
TEST_F(HostEdit, TextsComeBackAsTyped) {
    Open();
    SetFields(*Address(), "192", "168", "1", "5");
    HostName()->setText("");
    Mac()->setText("");
    ASSERT_TRUE(PressOk()) << "an empty host name and MAC address are fine";
    EXPECT_EQ(dlg.m_strHostName, "");
    EXPECT_EQ(dlg.m_strMacAddress, "");

    Open();
    HostName()->setText("  pc 1 ");
    Comment()->setText(QString::fromUtf8("二階の机"));
    Mac()->setText("00-1a-2b-3c-4d-5e");
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(dlg.m_strHostName, "  pc 1 ");
    EXPECT_EQ(dlg.m_strComment, "二階の机");
    EXPECT_EQ(dlg.m_strMacAddress, "00-1a-2b-3c-4d-5e");
}

TEST_F(HostEdit, FieldsHoldNoMoreThanTheHostRecord) {
    // Each of these characters takes 3 bytes in UTF-8, so 60 characters make 180 bytes.
    const QString japanese = QString::fromUtf8("日本語").repeated(20);  // 180 bytes
    Open();
    SetFields(*Address(), "10", "0", "0", "1");
    HostName()->setFocus();
    // The host name holds at most 127 bytes. 42 characters make 126 bytes, one ASCII "x" brings it
    // to 127, and the "y" is refused.
    HostName()->insert(japanese);
    EXPECT_EQ(HostName()->text(), japanese.left(42))
        << "126 bytes; a 43rd character would pass 127";
    QTest::keyClicks(HostName(), "xy");
    EXPECT_EQ(HostName()->text(), japanese.left(42) + "x") << "one more byte fits, then none";

    Comment()->setText("ab");
    Comment()->setCursorPosition(1);
    // The paste lands between "a" and "b". "a", 41 characters and "b" make 125 bytes, and a 42nd
    // character would take the total to 128.
    Comment()->insert(japanese);
    EXPECT_EQ(Comment()->text(), "a" + japanese.left(41) + "b") << "the pasted text is cut";

    // The MAC field's limit is 31 bytes, which the later check equates with kAddressMax.
    Mac()->insert(QStringLiteral("00:1A:2B:3C:4D:5E / 00:1A:2B:3C:4D:5F"));
    EXPECT_EQ(Mac()->text(), "00:1A:2B:3C:4D:5E / 00:1A:2B:3C") << "31 bytes";
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(dlg.m_strHostName.size(), 127u);
    EXPECT_EQ(dlg.m_strComment.size(), 125u);
    EXPECT_EQ(dlg.m_strMacAddress.size(), kAddressMax);

    // Texts handed in too long come back cut on a character boundary.
    dlg.m_strHostName = "a" + japanese.toStdString();
    dlg.m_strComment = std::string(300, 'c');
    Open();
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(dlg.m_strHostName, "a" + japanese.left(42).toStdString());
    EXPECT_EQ(dlg.m_strComment, std::string(127, 'c'));
}

// ---- The Get... buttons ---------------------------------------------------------------------

// Look-ups of the loopback's names, in a hosts file of the test's own.
class HostEditOfLoopback : public HostEdit {
  protected:
    void SetUp() override {
        // A non-empty SkipReason means the private hosts file cannot be set up here. The test then
        // skips before anything is made.
        if (const std::string reason = OwnHostsFile::SkipReason(); !reason.empty()) {
            GTEST_SKIP() << reason;
        }
        hosts = std::make_unique<OwnHostsFile>();
        // The dialog's look-ups now resolve names through this file, which maps the loopback
        // address to localhost.
        dlg.m_lookups = LookupsIn(*hosts);
    }
    std::unique_ptr<OwnHostsFile> hosts;
};

TEST_F(HostEditOfLoopback, GetHostNameAsksThePickerWithTheAddress) {
    dlg.m_strIpAddress = "127.0.0.1";
    dlg.m_strComment = "kept";
    Open();
    HostName()->setText("typed before");
    Mac()->setText("typed mac");
    // The handler runs on the picker once it opens, and its return value becomes the picker's
    // result.
    answers.AnswerDialog([](QDialog& d) {
        auto& picker = dynamic_cast<CGetHostDlg&>(d);
        EXPECT_TRUE(picker.m_bShowOk);
        EXPECT_EQ(picker.m_strIpAddress, "127.0.0.1");
        EXPECT_EQ(IpText(picker.AddressControl()), "127.0.0.1");
        EXPECT_TRUE(Button(d, "button1")->isVisible());
        EXPECT_EQ(Button(d, "button2")->text(), "Cancel");
        Button(d, "button1")->click();  // looks the name up and closes
        return d.result();
    });
    // Only the host name takes the picker's answer. The comment and the MAC address keep their
    // text, and the edit dialog stays open.
    Button(dlg, "button1010")->click();
    EXPECT_EQ(HostName()->text(), "localhost");
    EXPECT_EQ(Comment()->text(), "kept");
    EXPECT_EQ(Mac()->text(), "typed mac");
    EXPECT_TRUE(dlg.isVisible());

    // Cancel in the picker changes nothing.
    HostName()->setText("mine");
    answers.AnswerDialog([](QDialog& d) {
        // Text typed into the picker before Cancel must not come back to the edit dialog.
        dynamic_cast<CGetHostDlg&>(d).findChild<QLineEdit*>("edit1006")->setText("other");
        Button(d, "button2")->click();
        return d.result();
    });
    Button(dlg, "button1010")->click();
    EXPECT_EQ(HostName()->text(), "mine");
}

TEST_F(HostEdit, GetHostNameWithAnIncompleteAddressHandsOnTheAddressOpenedWith) {
    for (const char* opened : {"", "192.168.7.7"}) {
        dlg.m_strIpAddress = opened;
        Open();
        // The address is left incomplete (two blank octets). The picker then gets the address the
        // dialog was opened with, empty or not, rather than the typed fields.
        SetFields(*Address(), "10", "1", "", "");
        std::string handed = "unset";
        answers.AnswerDialog([&handed](QDialog& d) {
            handed = dynamic_cast<CGetHostDlg&>(d).m_strIpAddress;
            // Rejecting the picker leaves the edit dialog unchanged, so only the handed-in address
            // is examined.
            return int(QDialog::Rejected);
        });
        Button(dlg, "button1010")->click();
        EXPECT_EQ(handed, opened);
        dlg.reject();
    }
}

TEST_F(HostEditOfLoopback, GetIpAddressTakesTheAddressAndItsClassNetmask) {
    dlg.m_strNetMask = "";
    dlg.m_strMacAddress = "kept-mac";
    Open();
    HostName()->setText("localhost");
    answers.AnswerDialog([](QDialog& d) {
        auto& picker = dynamic_cast<CGetIpDlg&>(d);
        EXPECT_TRUE(picker.m_bShowOk);
        // The picker starts with the host name typed in the edit dialog and an empty address.
        // button1013 looks the address up into edit1012.
        EXPECT_EQ(Edit(d, "edit1009")->text(), "localhost");
        EXPECT_EQ(Edit(d, "edit1012")->text(), "");
        Button(d, "button1013")->click();
        EXPECT_EQ(Edit(d, "edit1012")->text(), "127.0.0.1");
        Button(d, "button1")->click();
        return d.result();
    });
    Button(dlg, "button1009")->click();
    EXPECT_EQ(IpText(*Address()), "127.0.0.1");
    // The netmask was empty at open, so the found 127 address takes its class A netmask.
    EXPECT_EQ(IpText(*Netmask()), "255.0.0.0");
    // The loopback address has no MAC address: the field keeps its text, without a message.
    EXPECT_EQ(Mac()->text(), "kept-mac");
    EXPECT_TRUE(answers.Messages().empty());
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(dlg.m_strHostName, "localhost");
    EXPECT_EQ(dlg.m_strIpAddress, "127.0.0.1");
    EXPECT_EQ(dlg.m_strNetMask, "255.0.0.0");
}

TEST_F(HostEditOfLoopback, GetMacAddressThatFindsNothingLeavesTheField) {
    dlg.m_strIpAddress = "127.0.0.1";
    dlg.m_strMacAddress = "00:11:22:33:44:55";
    Open();
    answers.AnswerDialog([this](QDialog& d) {
        auto& picker = dynamic_cast<CGetMacAddrDlg&>(d);
        EXPECT_TRUE(picker.m_bShowOk);
        EXPECT_EQ(Edit(d, "edit1006")->text(), "127.0.0.1");
        // The answer is queued inside the handler, before the click, because the picker's OK
        // raises the not-found message.
        answers.AnswerMessage(MsgAnswer::Ok);
        Button(d, "button1")->click();  // the look-up fails: the picker stays open
        EXPECT_TRUE(d.isVisible());
        Button(d, "button2")->click();
        return d.result();
    });
    Button(dlg, "button1008")->click();
    EXPECT_EQ(Mac()->text(), "00:11:22:33:44:55");
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].text,
              "The MAC address was not found in the neighbour table: the host did not answer on "
              "the local network. Check that it is running and on this network.");
}

// ---- The Get... buttons on the namespace LAN ---------------------------------------------------

class HostEditOnLan : public LanDialogTest {
  protected:
    void SetUp() override {
        LanDialogTest::SetUp();
        // The dialog's look-ups are pointed at the LAN only when one was made.
        if (lan) {
            dlg.m_lookups = LookupsIn(*lan);
        }
    }
    CHostEditDlg dlg;
};

TEST_F(HostEditOnLan, GetIpAddressAlsoFetchesTheMacAddress) {
    ShowActive(dlg);
    Edit(dlg, "edit1006")->setText(QString::fromStdString(lan->Alpha().name));
    Edit(dlg, "edit1000")->setText("old");
    answers.AnswerDialog([](QDialog& d) {
        Button(d, "button1")->click();
        return d.result();
    });
    // On the LAN the address look-up also fills in the MAC address, replacing "old". The netmask
    // keeps its value.
    Button(dlg, "button1009")->click();
    EXPECT_EQ(IpText(*Ip(dlg, "ip1002")), QString::fromStdString(lan->Alpha().address));
    EXPECT_EQ(IpText(*Ip(dlg, "ip1003")), "255.255.255.0");  // the netmask it opened with
    EXPECT_EQ(Edit(dlg, "edit1000")->text(), QString::fromStdString(lan->Alpha().mac));
}

TEST_F(HostEditOnLan, GetIpAddressThatFindsNothingLeavesABlankAddressBlank) {
    ShowActive(dlg);
    Edit(dlg, "edit1006")->setText("nobody-knows-me");
    Edit(dlg, "edit1000")->setText("old");
    answers.AnswerDialog([this](QDialog& d) {
        answers.AnswerMessage(MsgAnswer::Ok);
        // After the not-found message the picker still closes with OK. The edit dialog's blank
        // address must then stay blank rather than show the failure value.
        Button(d, "button1")->click();  // message 120, then closes with OK
        return d.result();
    });
    Button(dlg, "button1009")->click();
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].text, "Could not find the IP address of the host.");
    EXPECT_EQ(IpText(*Ip(dlg, "ip1002")), "...") << "not 255.255.255.255";
    EXPECT_EQ(IpText(*Ip(dlg, "ip1003")), "255.255.255.0");
    EXPECT_EQ(Edit(dlg, "edit1000")->text(), "old");
}

TEST_F(HostEditOnLan, GetMacAddressTakesThePickersResult) {
    // The dialog opens with Beta's address, so the MAC picker looks up that host. OK on the edit
    // dialog then stores the found MAC.
    dlg.m_strIpAddress = lan->Beta().address;
    ShowActive(dlg);
    answers.AnswerDialog([](QDialog& d) {
        Button(d, "button1")->click();
        return d.result();
    });
    Button(dlg, "button1008")->click();
    EXPECT_EQ(Edit(dlg, "edit1000")->text(), QString::fromStdString(lan->Beta().mac));
    Button(dlg, "button1")->click();
    EXPECT_EQ(dlg.m_strMacAddress, lan->Beta().mac);
}

TEST_F(HostEditOnLan, GetHostNameOfAnAddressWithoutNameTakesWhatThePickerShows) {
    // An address that has no name: the picker's name field starts empty whatever the edit dialog
    // holds.
    dlg.m_strIpAddress = TestLan::kAbsentAddress;
    ShowActive(dlg);
    Edit(dlg, "edit1006")->setText("typed here");
    answers.AnswerDialog([this](QDialog& d) {
        // The picker starts with an empty name; the user types one, then OK finds none.
        EXPECT_EQ(Edit(d, "edit1006")->text(), "");
        Edit(d, "edit1006")->setText("typed in picker");
        answers.AnswerMessage(MsgAnswer::Ok);
        Button(d, "button1")->click();
        return d.result();
    });
    Button(dlg, "button1010")->click();
    EXPECT_EQ(Edit(dlg, "edit1006")->text(), "typed in picker");
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].text, "Could not find the host name of the IP address.");

    // The picker's name, even an empty one, is what OK hands back.
    answers.AnswerDialog([this](QDialog& d) {
        answers.AnswerMessage(MsgAnswer::Ok);
        Button(d, "button1")->click();
        return d.result();
    });
    Button(dlg, "button1010")->click();
    EXPECT_EQ(Edit(dlg, "edit1006")->text(), "");
}

}  // namespace
