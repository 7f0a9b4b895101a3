/*
 * Turns the text in the host field, a name or an address, into a MAC address shown read-only
 * beside it. OnInitDialog copies the two members into the edits and shows OK only in picker mode.
 * Both buttons first read the edits into the members with UpdateData(true) and then run
 * GetMacAddress. GetMacAddress resolves the text through m_lookups.hostAddress and asks
 * m_lookups.macAddress for the result. The Get button writes the members back to the edits
 * whatever happened, while OK closes only on success.
 */
#include "ui/dialogs/GetMacAddrDlg.h"

#include <QLineEdit>
#include <QPushButton>

#include "res/Resources.h"
#include "res/StringIds.h"
#include "ui/kit/MessageBox.h"

CGetMacAddrDlg::CGetMacAddrDlg(QWidget* parent)
    : CTemplateDialog(parent, QStringLiteral("CGetMacAddrDlg"), res::IDS_GETMAC_CAPTION, 279, 119) {
    ok_ = AddButton(QStringLiteral("button1"), res::IDS_BUTTON_OK, 168, 98, 50, 14);
    ok_->setDefault(true);
    AddLabel(QStringLiteral("labelDescription"), res::IDS_GETMAC_DESCRIPTION, Qt::AlignLeft, 7, 7,
             265, 8);
    AddLabel(QStringLiteral("labelMacAddress"), res::IDS_GETMAC_MAC_ADDRESS, Qt::AlignRight, 7, 45,
             90, 8);
    macAddress_ = AddEdit(QStringLiteral("edit1000"), 100, 43, 106, 13);
    macAddress_->setReadOnly(true);
    auto* get = AddButton(QStringLiteral("button1008"), res::IDS_GETMAC_BUTTON, 210, 42, 62, 14);
    AddLabel(QStringLiteral("labelHost"), res::IDS_GETMAC_HOST, Qt::AlignRight, 7, 25, 90, 8);
    host_ = AddEdit(QStringLiteral("edit1006"), 100, 23, 106, 13);
    AddLabel(QStringLiteral("labelNote"), res::IDS_GETMAC_NOTE, Qt::AlignLeft, 7, 64, 265, 18);
    cancel_ = AddButton(QStringLiteral("button2"), res::IDS_BUTTON_CANCEL, 222, 98, 50, 14);

    connect(ok_, &QPushButton::clicked, this, &CGetMacAddrDlg::OnOK);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(get, &QPushButton::clicked, this, &CGetMacAddrDlg::OnGetMacAddress);
}

// Reads m_bShowOk and both texts when it runs, so a caller sets them before the dialog opens.
void CGetMacAddrDlg::OnInitDialog() {
    UpdateData(false);
    ok_->setVisible(m_bShowOk);
    cancel_->setText(res::String(m_bShowOk ? res::IDS_BUTTON_CANCEL : res::IDS_CLOSE));
    host_->setFocus(Qt::OtherFocusReason);  // where the host is typed
}

// The MAC field is read-only, so saving it only takes back what the last fill put there.
void CGetMacAddrDlg::UpdateData(bool save) {
    if (save) {
        m_strHost = host_->text().toStdString();
        m_strMacAddress = macAddress_->text().toStdString();
    } else {
        host_->setText(QString::fromStdString(m_strHost));
        macAddress_->setText(QString::fromStdString(m_strMacAddress));
    }
}

bool CGetMacAddrDlg::GetMacAddress() {
    if (m_strHost.empty()) {
        NudgerMessageBox(this, res::String(res::IDS_ENTER_IP_OR_HOST));
        return false;
    }
    // A text the resolver does not know is tried as an address as it stands.
    std::string address = m_strHost;
    if (const auto resolved = m_lookups.hostAddress(m_strHost)) {
        if (resolved->empty()) {
            NudgerMessageBox(this, res::String(res::IDS_IP_ADDRESS_NOT_FOUND));
            return false;
        }
        address = *resolved;
    }
    // On failure m_strMacAddress keeps the value read from its field, so the field is not cleared.
    const auto mac = m_lookups.macAddress(address);
    if (!mac) {
        NudgerMessageBox(this, res::String(res::IDS_MAC_NOT_FOUND));
        return false;
    }
    m_strMacAddress = *mac;
    return true;
}

// The fill runs even after a failed look-up, which shows the same texts the save just read.
void CGetMacAddrDlg::OnGetMacAddress() {
    UpdateData(true);
    GetMacAddress();
    UpdateData(false);
}

// A failed look-up has already shown its message, so this leaves the dialog open without a further
// prompt.
void CGetMacAddrDlg::OnOK() {
    UpdateData(true);
    if (GetMacAddress()) {
        QDialog::accept();
    }
}
