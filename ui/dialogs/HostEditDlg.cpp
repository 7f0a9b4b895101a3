/*
 * Edits one host record. The three plain texts move through ReadEdits and FillEdits, the IP
 * address and netmask through two IpAddressEdit controls holding 32-bit values, and m_power
 * through the Advanced dialog. Typing in the address proposes a class netmask, and
 * proposedNetmask_ remembers that proposal so a netmask the user set is never replaced. Each Get
 * button first copies the current input into the members with ReadForLookup and opens a lookup
 * dialog as a picker sharing m_lookups. On OK it cuts the picker's result to the record's limit
 * and refills the edits.
 */
#include "ui/dialogs/HostEditDlg.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/HostInfo.h"
#include "core/Utf8.h"
#include "core/base/Address.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "ui/dialogs/GetHostDlg.h"
#include "ui/dialogs/HostAdvancedDlg.h"
#include "ui/dialogs/GetIpDlg.h"
#include "ui/dialogs/GetMacAddrDlg.h"
#include "ui/kit/IpAddressEdit.h"
#include "ui/kit/LineEditRules.h"
#include "ui/kit/MessageBox.h"

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

CHostEditDlg::CHostEditDlg(QWidget* parent)
    : CTemplateDialog(parent, QStringLiteral("CHostEditDlg"), res::IDS_HOSTEDIT_CAPTION, 253, 137) {
    const Qt::Alignment right = Qt::AlignRight;
    ok_ = AddButton(QStringLiteral("button1"), res::IDS_BUTTON_OK, 138, 116, 50, 14);
    ok_->setDefault(true);
    cancel_ = AddButton(QStringLiteral("button2"), res::IDS_BUTTON_CANCEL, 196, 116, 50, 14);
    AddLabel(QStringLiteral("labelHostName"), res::IDS_HOSTEDIT_HOST_NAME, right, 7, 9, 53, 8);
    hostName_ = AddEdit(QStringLiteral("edit1006"), 67, 7, 141, 13);
    AddLabel(QStringLiteral("labelIpAddress"), res::IDS_HOSTEDIT_IP_ADDRESS, right, 7, 51, 53, 8);
    ipAddress_ = AddIpAddress(QStringLiteral("ip1002"), 67, 49, 105, 13);
    getIp_ = AddButton(QStringLiteral("button1009"), res::IDS_BUTTON_GET, 174, 49, 35, 14);
    AddLabel(QStringLiteral("labelNetmask"), res::IDS_HOSTEDIT_NETMASK, right, 15, 74, 47, 8);
    netMask_ = AddIpAddress(QStringLiteral("ip1003"), 67, 69, 105, 13);
    AddLabel(QStringLiteral("labelMacAddress"), res::IDS_HOSTEDIT_MAC_ADDRESS, right, 7, 92, 53,
             13);
    macAddress_ = AddEdit(QStringLiteral("edit1000"), 67, 90, 105, 13);
    getMac_ = AddButton(QStringLiteral("button1008"), res::IDS_BUTTON_GET, 174, 90, 35, 14);
    AddLabel(QStringLiteral("labelComment"), res::IDS_HOSTEDIT_COMMENT, right, 7, 30, 53, 8);
    comment_ = AddEdit(QStringLiteral("edit1007"), 67, 28, 141, 13);
    getHost_ = AddButton(QStringLiteral("button1010"), res::IDS_BUTTON_GET, 211, 7, 35, 14);
    // After the template's controls, so that their tab order stays as it was.
    QPushButton* advanced =
        AddButton(QStringLiteral("buttonAdvanced"), res::IDS_HOSTEDIT_ADVANCED, 7, 116, 60, 14);

    // The host record's fields: longer texts would be cut when stored.
    LimitUtf8Bytes(hostName_, kHostNameMax);
    LimitUtf8Bytes(comment_, kCommentMax);
    LimitUtf8Bytes(macAddress_, kAddressMax);

    connect(ok_, &QPushButton::clicked, this, &CHostEditDlg::OnOK);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(getHost_, &QPushButton::clicked, this, &CHostEditDlg::OnGetHostName);
    connect(getIp_, &QPushButton::clicked, this, &CHostEditDlg::OnGetIpAddress);
    connect(getMac_, &QPushButton::clicked, this, &CHostEditDlg::OnGetMacAddress);
    connect(advanced, &QPushButton::clicked, this, &CHostEditDlg::OnAdvanced);
    // Each change to a field of the address re-runs the netmask proposal.
    connect(ipAddress_, &IpAddressEdit::fieldChanged, this, &CHostEditDlg::OnIpAddressFieldChanged);
}

void CHostEditDlg::OnInitDialog() {
    FillEdits();
    if (m_strIpAddress.empty()) {
        ipAddress_->ClearAddress();
    } else {
        ipAddress_->SetAddress(NET_ParseIPv4(m_strIpAddress));
    }
    if (m_strNetMask.empty()) {
        netMask_->ClearAddress();
    } else {
        netMask_->SetAddress(NET_ParseIPv4(m_strNetMask));
    }
    // A netmask loaded from the host therefore counts as the user's own, so a later change of
    // address leaves it alone.
    proposedNetmask_.reset();
    // Typing goes to the first field.
    hostName_->setFocus(Qt::OtherFocusReason);
}

// Only the three plain edits are read here; the address controls need converting and are read
// where a full address is required.
void CHostEditDlg::ReadEdits() {
    m_strHostName = hostName_->text().toStdString();
    m_strComment = comment_->text().toStdString();
    m_strMacAddress = macAddress_->text().toStdString();
}

void CHostEditDlg::FillEdits() {
    hostName_->setText(Q(m_strHostName));
    comment_->setText(Q(m_strComment));
    macAddress_->setText(Q(m_strMacAddress));
}

// The count of filled fields is ignored here, so the proposal uses whatever value GetAddress
// leaves in address.
void CHostEditDlg::OnIpAddressFieldChanged() {
    std::uint32_t address = 0;
    ipAddress_->GetAddress(address);
    ProposeClassNetmask(address);
}

void CHostEditDlg::ProposeClassNetmask(std::uint32_t address) {
    // Only into an empty netmask or one proposed so: a netmask the user typed (or the host
    // had) stays whatever the address becomes.
    std::uint32_t shown = 0;
    const int filled = netMask_->GetAddress(shown);
    const bool proposed = filled == 4 && proposedNetmask_ && shown == *proposedNetmask_;
    // The netmask is replaced only when it is empty (0 fields) or still shows all four fields of
    // the last proposal. Once the user edits one of its fields it no longer matches, and a new
    // address leaves it as it is.
    if (filled != 0 && !proposed) {
        return;
    }
    proposedNetmask_ = NET_ClassNetmask(address);
    netMask_->SetAddress(*proposedNetmask_);
}

// The three texts are taken even when the address is refused. The dialog then stays open after the
// message, with m_power as OnAdvanced last left it.
void CHostEditDlg::OnOK() {
    ReadEdits();
    std::uint32_t address = 0;
    if (ipAddress_->GetAddress(address) < 4) {
        NudgerMessageBox(this, res::String(res::IDS_ENTER_IP_ADDRESS));
        return;
    }
    m_strIpAddress = NET_FormatIPv4(address);
    std::uint32_t netmask = 0;
    // A blank or partly typed netmask is dropped and replaced by the class netmask of the address.
    if (netMask_->GetAddress(netmask) < 4) {
        netmask = NET_ClassNetmask(address);
    }
    m_strNetMask = NET_FormatIPv4(netmask);
    QDialog::accept();
}

// An address with fewer than four fields leaves m_strIpAddress as it was, so the pickers get the
// last full address or the one the dialog opened with.
void CHostEditDlg::ReadForLookup() {
    ReadEdits();
    std::uint32_t address = 0;
    if (ipAddress_->GetAddress(address) == 4) {
        m_strIpAddress = NET_FormatIPv4(address);
    }
}

void CHostEditDlg::OnGetHostName() {
    ReadForLookup();
    CGetHostDlg picker(this);
    picker.m_strIpAddress = m_strIpAddress;
    picker.m_bShowOk = true;
    picker.m_lookups = m_lookups;
    if (picker.DoModal() != QDialog::Accepted) {
        return;
    }
    // FillEdits rewrites only the three plain edits, so the address controls keep what they show.
    m_strHostName = std::string(Utf8Cut(picker.m_strHostName, kHostNameMax));
    FillEdits();
}

void CHostEditDlg::OnGetIpAddress() {
    ReadForLookup();
    CGetIpDlg picker(this);
    picker.m_strHostName = m_strHostName;
    picker.m_strIpAddress = m_strIpAddress;
    picker.m_bShowOk = true;
    picker.m_lookups = m_lookups;
    if (picker.DoModal() != QDialog::Accepted) {
        return;
    }
    m_strIpAddress = picker.m_strIpAddress;
    // A picker that found nothing and had no address to show hands back an empty text: the
    // address stays blank rather than turning into 255.255.255.255.
    if (!m_strIpAddress.empty()) {
        const std::uint32_t address = NET_ParseIPv4(m_strIpAddress);
        ipAddress_->SetAddress(address);
        ProposeClassNetmask(address);
        // The MAC address is looked up without a dialog. If that look-up fails, m_strMacAddress
        // keeps the text read from its field.
        if (const auto mac = m_lookups.macAddress(m_strIpAddress)) {
            m_strMacAddress = std::string(Utf8Cut(*mac, kAddressMax));
        }
    }
    FillEdits();
}

void CHostEditDlg::OnGetMacAddress() {
    ReadForLookup();
    CGetMacAddrDlg picker(this);
    // The picker is given the address rather than the host name, so it looks up the MAC address of
    // that address.
    picker.m_strHost = m_strIpAddress;
    picker.m_bShowOk = true;
    picker.m_lookups = m_lookups;
    if (picker.DoModal() != QDialog::Accepted) {
        return;
    }
    m_strMacAddress = std::string(Utf8Cut(picker.m_strMacAddress, kAddressMax));
    FillEdits();
}

// Only an accepted Advanced dialog replaces m_power, and no edit of this dialog changes.
void CHostEditDlg::OnAdvanced() {
    CHostAdvancedDlg advanced(this);
    advanced.m_power = m_power;
    if (advanced.DoModal() == QDialog::Accepted) {
        m_power = advanced.m_power;
    }
}
