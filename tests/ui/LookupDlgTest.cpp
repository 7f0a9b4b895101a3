// The three lookup dialogs, as tools from the Tool menu and as pickers of the host edit
// dialog: layout, tab order, their look-ups and messages, and what OK hands back.
#include <QLabel>
#include <fstream>

#include "res/Resources.h"
#include "res/StringIds.h"
#include "tests/ui/DialogsTest.h"
#include "ui/dialogs/GetHostDlg.h"
#include "ui/dialogs/GetIpDlg.h"
#include "ui/dialogs/GetMacAddrDlg.h"

namespace {

using Lookup = DialogTest;
// Look-ups of the loopback's names, in a hosts file of the test's own.
using LookupOfLoopback = OwnHostsDialogTest;

// These are the texts of the messages the dialogs show when a look-up fails, compared with what
// the message answers recorded.
const char* const kIpNotFound = "Could not find the IP address of the host.";
const char* const kEnterHost = "Enter an IP address or a host name.";
const char* const kMacNotFound =
    "The MAC address was not found in the neighbour table: the host did not answer on the local "
    "network. Check that it is running and on this network.";
const char* const kNameNotFound = "Could not find the host name of the IP address.";

// ---- Both modes -----------------------------------------------------------------------------

struct ModeCase {
    // True runs the dialog as a picker: OK is shown, and button2 reads "Cancel" instead of
    // "Close".
    bool picker;
    // The object names of the focusable controls, in the order Tab visits them.
    std::vector<std::string> tabOrder;
};

// Each case shows a fresh dialog in one mode and checks its caption, size, buttons and tab order.
// It then presses button2, which must reject and hide the dialog.
template <typename Dlg>
void CheckModes(const char* caption, int cx, int cy, const std::vector<ModeCase>& cases) {
    for (const ModeCase& c : cases) {
        Dlg dlg;
        dlg.m_bShowOk = c.picker;
        ShowActive(dlg);
        EXPECT_EQ(dlg.windowTitle(), caption);
        // Wider only where a button's text needs it, the template's margins kept.
        EXPECT_GE(dlg.width(), DialogUnits(dlg.font()).Size(cx, cy).width());
        EXPECT_EQ(dlg.height(), DialogUnits(dlg.font()).Size(cx, cy).height());
        EXPECT_EQ(Button(dlg, "button1")->isVisible(), c.picker) << caption;
        EXPECT_EQ(Button(dlg, "button2")->text(), c.picker ? "Cancel" : "Close") << caption;
        EXPECT_EQ(TabOrder(dlg), c.tabOrder) << caption << (c.picker ? " picker" : " tool");
        Button(dlg, "button2")->click();
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_FALSE(dlg.isVisible());
    }
}

TEST_F(Lookup, ToolModeHidesOkAndPickerModeShowsIt) {
    CheckModes<CGetIpDlg>("Get IP Address", 243, 99,
                          {{false, {"button2", "edit1009", "edit1012", "button1013"}},
                           {true, {"button1", "button2", "edit1009", "edit1012", "button1013"}}});
    // In the MAC dialog the host field comes first in tab order, and in picker mode OK follows
    // Cancel, unlike in the other two dialogs.
    CheckModes<CGetMacAddrDlg>(
        "Get MAC Address", 279, 119,
        {{false, {"edit1006", "button2", "edit1000", "button1008"}},
         {true, {"edit1006", "button2", "button1", "edit1000", "button1008"}}});
    CheckModes<CGetHostDlg>("Get Host Name", 255, 97,
                            {{false, {"button2", "edit1006", "ip1002", "button1007"}},
                             {true, {"button1", "button2", "edit1006", "ip1002", "button1007"}}});
}

TEST_F(Lookup, LabelsComeFromTheStringTable) {
    CGetMacAddrDlg mac;
    EXPECT_EQ(Control<QLabel>(mac, "labelNote")->text(), res::String(res::IDS_GETMAC_NOTE));
    EXPECT_EQ(Button(mac, "button1008")->text(), "Get MAC Address");
    CGetIpDlg ip;
    EXPECT_EQ(Control<QLabel>(ip, "labelDescription")->text(),
              "Looks up the IP address of a host name.");
    EXPECT_EQ(Button(ip, "button1013")->text(), "Get IP Address");
    CGetHostDlg host;
    EXPECT_EQ(Button(host, "button1007")->text(), "Get...");
    // The result fields are read-only. The Get Host Name field is not, because a typed name can be
    // handed back.
    EXPECT_TRUE(Edit(ip, "edit1012")->isReadOnly());
    EXPECT_TRUE(Edit(mac, "edit1000")->isReadOnly());
    EXPECT_FALSE(Edit(host, "edit1006")->isReadOnly()) << "the user may type a name";
}

// ---- Get IP Address -------------------------------------------------------------------------

TEST_F(LookupOfLoopback, GetIpAddressShowsTheAddressOfTheName) {
    for (const char* name : {"localhost", "127.0.0.1", "0x7f000001"}) {
        CGetIpDlg dlg;
        dlg.m_lookups = LookupsIn(*hosts);
        ShowActive(dlg);
        Edit(dlg, "edit1009")->setText(name);
        Button(dlg, "button1013")->click();
        EXPECT_EQ(Edit(dlg, "edit1012")->text(), "127.0.0.1") << name;
        EXPECT_EQ(dlg.m_strHostName, name);
        EXPECT_EQ(dlg.m_strIpAddress, "127.0.0.1");
        // In tool mode a successful look-up leaves the dialog open.
        EXPECT_TRUE(dlg.isVisible());
        dlg.reject();
    }
    EXPECT_TRUE(answers.Messages().empty());
}

TEST_F(LookupOfLoopback, GetIpAddressOfAnEmptyNameAsksTheResolver) {
    CGetIpDlg dlg;
    dlg.m_lookups = LookupsIn(*hosts);
    dlg.m_strIpAddress = "10.9.9.9";
    std::vector<std::string> asked;
    // The init-capture holds the lookups as they were before this assignment, so the wrapper
    // reaches the original hostAddress rather than itself.
    dlg.m_lookups.hostAddress = [&asked, own = dlg.m_lookups](std::string_view host) {
        asked.emplace_back(host);
        return own.hostAddress(host);  // no resolver knows the empty name
    };
    ShowActive(dlg);
    answers.AnswerMessage(MsgAnswer::Ok);
    Button(dlg, "button1013")->click();
    // Even an empty name is passed on to the look-up, which fails and brings up the not-found
    // message.
    EXPECT_EQ(asked, std::vector<std::string>{""});
    EXPECT_EQ(MessageTexts(), std::vector<QString>{kIpNotFound});
    EXPECT_EQ(Edit(dlg, "edit1012")->text(), "10.9.9.9") << "the field keeps its text";
}

TEST_F(LookupOfLoopback, GetIpAddressPickerHandsBackItsOwnResultOrTheField) {
    {
        CGetIpDlg dlg;
        dlg.m_lookups = LookupsIn(*hosts);
        dlg.m_bShowOk = true;
        dlg.m_strHostName = "localhost";
        dlg.m_strIpAddress = "10.9.9.9";
        ShowActive(dlg);
        EXPECT_EQ(Edit(dlg, "edit1012")->text(), "10.9.9.9");
        // OK runs the look-up on the preset name "localhost", though Get was never pressed.
        Button(dlg, "button1")->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.m_strIpAddress, "127.0.0.1") << "the look-up's result, not the field";
    }
    {
        CGetIpDlg dlg;
        dlg.m_lookups = LookupsIn(*hosts);
        dlg.m_bShowOk = true;
        dlg.m_strIpAddress = "10.9.9.9";
        ShowActive(dlg);
        Edit(dlg, "edit1009")->clear();
        answers.AnswerMessage(MsgAnswer::Ok);
        // With an empty name the look-up fails and its message shows.
        Button(dlg, "button1")->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << "closes whatever the look-up gave";
        EXPECT_EQ(dlg.m_strIpAddress, "10.9.9.9") << "the field's text";
        EXPECT_EQ(MessageTexts(), std::vector<QString>{kIpNotFound});
    }
}

// ---- Get MAC Address ------------------------------------------------------------------------

TEST_F(LookupOfLoopback, GetMacAddressFailures) {
    const struct {
        const char* host;
        const char* message;
    } cases[] = {
        {"", kEnterHost},
        {"127.0.0.1", kMacNotFound},  // loopback has no MAC address
        {"localhost", kMacNotFound},
        {"255.255.255.255", kMacNotFound},
    };
    // An empty host is refused with a prompt before any look-up. The other hosts resolve but have
    // no MAC address to find.
    for (const auto& c : cases) {
        CGetMacAddrDlg dlg;
        dlg.m_lookups = LookupsIn(*hosts);
        dlg.m_strMacAddress = "before";
        ShowActive(dlg);
        Edit(dlg, "edit1006")->setText(c.host);
        answers.AnswerMessage(MsgAnswer::Ok);
        Button(dlg, "button1008")->click();
        ASSERT_FALSE(answers.Messages().empty());
        EXPECT_EQ(answers.Messages().back().text, c.message) << c.host;
        // A failure keeps the result field's earlier text and leaves the dialog open.
        EXPECT_EQ(Edit(dlg, "edit1000")->text(), "before") << c.host;
        EXPECT_TRUE(dlg.isVisible());
        dlg.reject();
    }
}

TEST_F(LookupOfLoopback, GetMacAddressPickerStaysOpenUntilTheLookupSucceeds) {
    CGetMacAddrDlg dlg;
    dlg.m_lookups = LookupsIn(*hosts);
    dlg.m_bShowOk = true;
    dlg.m_strHost = "127.0.0.1";
    std::vector<std::string> asked;
    // Records each address the MAC look-up is given, then passes it to the original function
    // captured beside it.
    dlg.m_lookups.macAddress = [&asked, own = dlg.m_lookups](std::string_view address) {
        asked.emplace_back(address);
        return own.macAddress(address);
    };
    ShowActive(dlg);
    answers.AnswerMessage(MsgAnswer::Ok);
    Button(dlg, "button1")->click();
    EXPECT_TRUE(dlg.isVisible());
    // A failed MAC look-up keeps the picker open, so it has not been accepted.
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(MessageTexts(), std::vector<QString>{kMacNotFound});
    // A resolvable name is asked for by its address.
    Edit(dlg, "edit1006")->setText("localhost");
    answers.AnswerMessage(MsgAnswer::Ok);
    Button(dlg, "button1")->click();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(asked, (std::vector<std::string>{"127.0.0.1", "127.0.0.1"}));
    Button(dlg, "button2")->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

// ---- Get Host Name --------------------------------------------------------------------------

TEST_F(LookupOfLoopback, GetHostNameOfAFullAddress) {
    CGetHostDlg dlg;
    dlg.m_lookups = LookupsIn(*hosts);
    dlg.m_strIpAddress = "127.0.0.1";
    ShowActive(dlg);
    // The preset address fills the four fields of the address control.
    EXPECT_EQ(IpText(dlg.AddressControl()), "127.0.0.1");
    Button(dlg, "button1007")->click();
    EXPECT_EQ(Edit(dlg, "edit1006")->text(), "localhost");
    EXPECT_TRUE(answers.Messages().empty());

    // A start text that is not an address shows as 255.255.255.255; none leaves it blank.
    CGetHostDlg other;
    other.m_lookups = LookupsIn(*hosts);
    other.m_strIpAddress = "not an address";
    ShowActive(other);
    // Text that does not parse shows as all 255s. With no preset, the four fields stay empty and
    // read as "...".
    EXPECT_EQ(IpText(other.AddressControl()), "255.255.255.255");
    CGetHostDlg none;
    none.m_lookups = LookupsIn(*hosts);
    ShowActive(none);
    EXPECT_EQ(IpText(none.AddressControl()), "...");
}

TEST_F(Lookup, GetHostNameWithAnIncompleteAddressDoesNothing) {
    CGetHostDlg dlg;
    dlg.m_strIpAddress = "10.1.1.1";
    int asked = 0;
    dlg.m_lookups.hostName = [&asked](std::uint32_t) {
        ++asked;
        return std::optional<std::string>();
    };
    ShowActive(dlg);
    // Emptying the last field makes the address incomplete. Get must then skip the look-up: no
    // call, no message, and neither the typed name nor m_strIpAddress changes.
    dlg.AddressControl().Field(3)->clear();
    Edit(dlg, "edit1006")->setText("typed");
    Button(dlg, "button1007")->click();
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(answers.Messages().empty());
    EXPECT_EQ(Edit(dlg, "edit1006")->text(), "typed");
    EXPECT_EQ(dlg.m_strIpAddress, "10.1.1.1");
}

TEST_F(LookupOfLoopback, GetHostNamePickerHandsBackItsOwnResult) {
    CGetHostDlg dlg;
    dlg.m_lookups = LookupsIn(*hosts);
    dlg.m_bShowOk = true;
    dlg.m_strIpAddress = "127.0.0.1";
    ShowActive(dlg);
    Edit(dlg, "edit1006")->setText("typed");
    // OK runs the look-up, and the name it finds replaces the typed one.
    Button(dlg, "button1")->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_strHostName, "localhost") << "a name found replaces a typed one";

    // With an incomplete address there is no look-up: the typed name goes back.
    CGetHostDlg partial;
    partial.m_lookups = LookupsIn(*hosts);
    partial.m_bShowOk = true;
    ShowActive(partial);
    // Only the first of the four fields is filled, so OK does no look-up.
    partial.AddressControl().Field(0)->setText("127");
    Edit(partial, "edit1006")->setText("typed");
    Button(partial, "button1")->click();
    EXPECT_EQ(partial.result(), QDialog::Accepted);
    EXPECT_EQ(partial.m_strHostName, "typed");
}

// ---- On the namespace LAN: names nobody outside knows ---------------------------------------

using LookupOnLan = LanDialogTest;

TEST_F(LookupOnLan, GetIpAddressOfAnUnknownName) {
    CGetIpDlg dlg;
    dlg.m_lookups = LookupsIn(*lan);
    ShowActive(dlg);
    Edit(dlg, "edit1009")->setText(QString::fromStdString(lan->Beta().name));
    Button(dlg, "button1013")->click();
    // Beta's name is known only to resolvers inside the LAN, yet it resolves here.
    EXPECT_EQ(Edit(dlg, "edit1012")->text(), QString::fromStdString(lan->Beta().address));
    Edit(dlg, "edit1009")->setText("nobody-knows-me");
    answers.AnswerMessage(MsgAnswer::Ok);
    Button(dlg, "button1013")->click();
    EXPECT_EQ(MessageTexts(), std::vector<QString>{kIpNotFound});
    // The failed look-up leaves the previous address in the field.
    EXPECT_EQ(Edit(dlg, "edit1012")->text(), QString::fromStdString(lan->Beta().address));
}

TEST_F(LookupOnLan, GetMacAddressOfNamesAndAddresses) {
    CGetMacAddrDlg dlg;
    dlg.m_lookups = LookupsIn(*lan);
    ShowActive(dlg);
    const struct {
        std::string host;
        std::string mac;
    } found[] = {
        {lan->Alpha().name, lan->Alpha().mac},
        {lan->Beta().address, lan->Beta().mac},
        {lan->Client().address, lan->Client().mac},  // the machine's own adapter
    };
    // The client's own address yields its adapter's MAC, along with the neighbours' MACs by name
    // and by address.
    for (const auto& f : found) {
        Edit(dlg, "edit1006")->setText(QString::fromStdString(f.host));
        Button(dlg, "button1008")->click();
        EXPECT_EQ(Edit(dlg, "edit1000")->text(), QString::fromStdString(f.mac)) << f.host;
    }
    EXPECT_TRUE(answers.Messages().empty());
    // A name no resolver knows is taken as an address text, which does not parse.
    Edit(dlg, "edit1006")->setText("nobody-knows-me");
    answers.AnswerMessage(MsgAnswer::Ok);
    Button(dlg, "button1008")->click();
    EXPECT_EQ(MessageTexts(), std::vector<QString>{kMacNotFound});
    // After the failure, the field still shows the last MAC found, the client's.
    EXPECT_EQ(Edit(dlg, "edit1000")->text(), QString::fromStdString(lan->Client().mac));
}

TEST_F(LookupOnLan, GetMacAddressPickerClosesWithTheResult) {
    CGetMacAddrDlg dlg;
    dlg.m_lookups = LookupsIn(*lan);
    dlg.m_bShowOk = true;
    dlg.m_strHost = lan->Alpha().address;
    ShowActive(dlg);
    // OK looks up the preset address and accepts with its MAC.
    Button(dlg, "button1")->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_strMacAddress, lan->Alpha().mac);
    EXPECT_EQ(Edit(dlg, "edit1000")->text(), "") << "OK does not fill the field";
}

TEST_F(LookupOnLan, GetHostNameWithoutReverseEntryKeepsTheField) {
    CGetHostDlg dlg;
    dlg.m_lookups = LookupsIn(*lan);
    // This address has no reverse entry, so Get fails with a message and the typed name stays.
    dlg.m_strIpAddress = TestLan::kAbsentAddress;
    ShowActive(dlg);
    Edit(dlg, "edit1006")->setText("typed");
    answers.AnswerMessage(MsgAnswer::Ok);
    Button(dlg, "button1007")->click();
    EXPECT_EQ(MessageTexts(), std::vector<QString>{kNameNotFound});
    EXPECT_EQ(Edit(dlg, "edit1006")->text(), "typed");

    dlg.m_bShowOk = true;
    // The dialog is rejected and shown again in picker mode. OK then accepts despite the failed
    // look-up and hands back the typed name.
    dlg.reject();
    ShowActive(dlg);
    answers.AnswerMessage(MsgAnswer::Ok);
    Button(dlg, "button1")->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_strHostName, "typed");
}

TEST_F(LookupOnLan, AHostNameLongerThanTheFieldIsCutOnACharacterBoundary) {
    // A name of 1 + 25 * 3 = 76 bytes in the client's hosts file.
    std::string name = "a";
    for (int i = 0; i < 25; ++i) {
        name += "日";
    }
    {
        // The stream closes at the end of this block, so the line is in the file before the
        // dialog's look-up reads it.
        std::ofstream hosts("/etc/netns/" + lan->Client().ns + "/hosts", std::ios::app);
        hosts << "10.1.1.77 " << name << "\n";
    }
    CGetHostDlg dlg;
    dlg.m_lookups = LookupsIn(*lan);
    dlg.m_strIpAddress = "10.1.1.77";
    ShowActive(dlg);
    Button(dlg, "button1007")->click();
    ASSERT_TRUE(answers.Messages().empty());
    EXPECT_EQ(dlg.m_strHostName, name.substr(0, 1 + 20 * 3))
        << "61 bytes: a 21st character would pass 63";
    // The field shows the same cut name that the dialog stores.
    EXPECT_EQ(Edit(dlg, "edit1006")->text().toStdString(), dlg.m_strHostName);
}

}  // namespace
