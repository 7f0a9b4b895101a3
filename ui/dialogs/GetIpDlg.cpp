/*
 * Resolves a typed host name to an address through m_lookups and shows it in a read-only field;
 * UpdateData moves m_strHostName and m_strIpAddress to and from the two fields. m_bShowOk chooses
 * between OK with Cancel and a single Close button. Get shows the look-up's result, while OK runs
 * the look-up and closes with Accepted whatever it found.
 */
#include "ui/dialogs/GetIpDlg.h"

#include <QLineEdit>
#include <QPushButton>

#include "res/Resources.h"
#include "res/StringIds.h"
#include "ui/kit/MessageBox.h"

CGetIpDlg::CGetIpDlg(QWidget* parent)
    : CTemplateDialog(parent, QStringLiteral("CGetIpDlg"), res::IDS_GETIP_CAPTION, 243, 99) {
    ok_ = AddButton(QStringLiteral("button1"), res::IDS_BUTTON_OK, 132, 78, 50, 14);
    ok_->setDefault(true);
    cancel_ = AddButton(QStringLiteral("button2"), res::IDS_BUTTON_CANCEL, 186, 78, 50, 14);
    AddLabel(QStringLiteral("labelDescription"), res::IDS_GETIP_DESCRIPTION, Qt::AlignLeft, 7, 7,
             229, 8);
    AddLabel(QStringLiteral("labelHostName"), res::IDS_GETIP_HOST_NAME, Qt::AlignRight, 7, 25, 50,
             8);
    hostName_ = AddEdit(QStringLiteral("edit1009"), 60, 23, 110, 13);
    AddLabel(QStringLiteral("labelIpAddress"), res::IDS_GETIP_IP_ADDRESS, Qt::AlignRight, 7, 45, 50,
             8);
    ipAddress_ = AddEdit(QStringLiteral("edit1012"), 60, 43, 110, 13);
    // Only the look-up fills this field; UpdateData(true) reads it back, so m_strIpAddress keeps
    // the last address shown.
    ipAddress_->setReadOnly(true);
    auto* get = AddButton(QStringLiteral("button1013"), res::IDS_GETIP_BUTTON, 176, 42, 60, 14);

    connect(ok_, &QPushButton::clicked, this, &CGetIpDlg::OnOK);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(get, &QPushButton::clicked, this, &CGetIpDlg::OnGetIpAddress);
}

void CGetIpDlg::OnInitDialog() {
    UpdateData(false);
    ok_->setVisible(m_bShowOk);
    // With m_bShowOk off, the only button left is Cancel relabelled Close, which rejects.
    cancel_->setText(res::String(m_bShowOk ? res::IDS_BUTTON_CANCEL : res::IDS_CLOSE));
    (m_bShowOk ? ok_ : cancel_)->setFocus(Qt::OtherFocusReason);
}

void CGetIpDlg::UpdateData(bool save) {
    if (save) {
        m_strHostName = hostName_->text().toStdString();
        m_strIpAddress = ipAddress_->text().toStdString();
    } else {
        hostName_->setText(QString::fromStdString(m_strHostName));
        ipAddress_->setText(QString::fromStdString(m_strIpAddress));
    }
}

bool CGetIpDlg::GetIpAddress() {
    // Both fields are read first, so after a failed look-up m_strIpAddress holds the earlier
    // result or the caller's start value.
    UpdateData(true);
    // The name goes to the resolver as typed, also when it is empty.
    const auto address = m_lookups.hostAddress(m_strHostName);
    if (!address) {
        NudgerMessageBox(this, res::String(res::IDS_IP_ADDRESS_NOT_FOUND));
        return false;
    }
    // The address string is stored exactly as the look-up returned it.
    m_strIpAddress = *address;
    return true;
}

void CGetIpDlg::OnGetIpAddress() {
    GetIpAddress();
    // On success this shows the new address; on failure it rewrites the same two texts it read.
    UpdateData(false);
}

void CGetIpDlg::OnOK() {
    // The members keep what the look-up found; without a result they hold the fields' texts.
    GetIpAddress();
    QDialog::accept();
}
