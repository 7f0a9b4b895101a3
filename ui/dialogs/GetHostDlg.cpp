/*
 * Looks up the host name of an IPv4 address through m_lookups and moves values between the public
 * members and the name field with UpdateData. OnInitDialog shows the start values and uses
 * m_bShowOk to pick OK with Cancel or a lone Close button. Get and OK both run GetHostName: Get
 * then writes the result back to the field, while OK closes with Accepted.
 */
#include "ui/dialogs/GetHostDlg.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/Utf8.h"
#include "core/base/Address.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "ui/kit/IpAddressEdit.h"
#include "ui/kit/LineEditRules.h"
#include "ui/kit/MessageBox.h"

CGetHostDlg::CGetHostDlg(QWidget* parent)
    : CTemplateDialog(parent, QStringLiteral("CGetHostDlg"), res::IDS_GETHOST_CAPTION, 255, 97) {
    ok_ = AddButton(QStringLiteral("button1"), res::IDS_BUTTON_OK, 144, 76, 50, 14);
    ok_->setDefault(true);
    cancel_ = AddButton(QStringLiteral("button2"), res::IDS_BUTTON_CANCEL, 198, 76, 50, 14);
    AddLabel(QStringLiteral("labelDescription"), res::IDS_GETHOST_DESCRIPTION, Qt::AlignLeft, 7, 7,
             241, 8);
    AddLabel(QStringLiteral("labelHostName"), res::IDS_GETHOST_HOST_NAME, Qt::AlignRight, 7, 45, 50,
             8);
    hostName_ = AddEdit(QStringLiteral("edit1006"), 60, 43, 140, 13);
    AddLabel(QStringLiteral("labelIpAddress"), res::IDS_GETHOST_IP_ADDRESS, Qt::AlignRight, 7, 25,
             50, 8);
    ipAddress_ = AddIpAddress(QStringLiteral("ip1002"), 60, 23, 105, 13);
    auto* get = AddButton(QStringLiteral("button1007"), res::IDS_BUTTON_GET, 206, 42, 42, 14);

    LimitUtf8Bytes(hostName_, kHostNameFieldMax);

    connect(ok_, &QPushButton::clicked, this, &CGetHostDlg::OnOK);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(get, &QPushButton::clicked, this, &CGetHostDlg::OnGetHostName);
}

void CGetHostDlg::OnInitDialog() {
    // An empty start address leaves the address control as it was built.
    if (!m_strIpAddress.empty()) {
        ipAddress_->SetAddress(NET_ParseIPv4(m_strIpAddress));
    }
    UpdateData(false);
    ok_->setVisible(m_bShowOk);
    cancel_->setText(res::String(m_bShowOk ? res::IDS_BUTTON_CANCEL : res::IDS_CLOSE));
    (m_bShowOk ? ok_ : cancel_)->setFocus(Qt::OtherFocusReason);
}

void CGetHostDlg::UpdateData(bool save) {
    if (save) {
        m_strHostName = hostName_->text().toStdString();
    } else {
        hostName_->setText(QString::fromStdString(m_strHostName));
    }
}

bool CGetHostDlg::GetHostName() {
    UpdateData(true);
    std::uint32_t address = 0;
    // A result below 4 means the address is incomplete; nothing is shown and m_strIpAddress keeps
    // its earlier value.
    if (ipAddress_->GetAddress(address) < 4) {
        return false;
    }
    // The address is stored before the look-up, so a failed look-up still records which address
    // was tried.
    m_strIpAddress = NET_FormatIPv4(address);
    const auto name = m_lookups.hostName(address);
    if (!name) {
        NudgerMessageBox(this, res::String(res::IDS_HOST_NAME_NOT_FOUND));
        return false;
    }
    // The cut uses the same 63-byte limit as the name field, so the found name always fits when
    // shown there.
    m_strHostName = std::string(Utf8Cut(*name, kHostNameFieldMax));
    return true;
}

void CGetHostDlg::OnGetHostName() {
    GetHostName();
    // After a failure this writes back the text GetHostName read, so the field looks unchanged.
    UpdateData(false);
}

void CGetHostDlg::OnOK() {
    // The members keep what the look-up found; without a result they hold the fields' texts.
    GetHostName();
    // The base accept is called directly, so the result is Accepted whether or not a name was
    // found.
    QDialog::accept();
}
