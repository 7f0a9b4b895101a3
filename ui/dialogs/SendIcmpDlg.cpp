/*
 * Runs the Send ICMP dialog, with its two strings standing between the controls and the probe:
 * UpdateData(true) copies the edits into m_strHost and m_strStatus, SendIcmp works on the strings
 * only, and UpdateData(false) writes them back to the edits. OnSend runs that round trip for each
 * click on Send, and OnInitDialog empties both strings so that each showing starts blank.
 */
#include "ui/dialogs/SendIcmpDlg.h"

#include <QLineEdit>
#include <QPushButton>

#include "net/HostAlive.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "ui/kit/MessageBox.h"

CSendIcmpDlg::CSendIcmpDlg(const Options& ownerOptions, QWidget* parent)
    : CTemplateDialog(parent, QStringLiteral("CSendIcmpDlg"), res::IDS_SENDICMP_CAPTION, 323, 97),
      m_probe([useIcmp = ownerOptions.NO_EXTERNAL_COMMAND != 0,
               timeout = ownerOptions.ICMP_TIME_OUT](std::string_view host) {
          return IsHostAlive(useIcmp, timeout, host);
      }) {
    auto* close = AddButton(QStringLiteral("button1"), res::IDS_CLOSE, 266, 76, 50, 14);
    AddLabel(QStringLiteral("labelDescription"), res::IDS_SENDICMP_DESCRIPTION, Qt::AlignLeft, 7, 7,
             309, 8);
    AddLabel(QStringLiteral("labelStatus"), res::IDS_SENDICMP_STATUS, Qt::AlignRight, 7, 45, 90, 8);
    status_ = AddEdit(QStringLiteral("edit1000"), 100, 43, 216, 13);
    status_->setReadOnly(true);
    auto* send = AddButton(QStringLiteral("button1012"), res::IDS_SENDICMP_SEND, 256, 22, 60, 14);
    // Enter sends: typing a host and pressing it is the whole use of the dialog.
    send->setDefault(true);
    AddLabel(QStringLiteral("labelHost"), res::IDS_SENDICMP_HOST, Qt::AlignRight, 7, 25, 90, 8);
    host_ = AddEdit(QStringLiteral("edit1006"), 100, 23, 150, 13);

    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(send, &QPushButton::clicked, this, &CSendIcmpDlg::OnSend);
}

void CSendIcmpDlg::OnInitDialog() {
    m_strHost.clear();
    m_strStatus.clear();
    // Writes the emptied strings to both edits before the host edit takes the focus.
    UpdateData(false);
    host_->setFocus(Qt::OtherFocusReason);
}

void CSendIcmpDlg::UpdateData(bool save) {
    if (save) {
        m_strHost = host_->text().toStdString();
        m_strStatus = status_->text().toStdString();
    } else {
        host_->setText(QString::fromStdString(m_strHost));
        status_->setText(QString::fromStdString(m_strStatus));
    }
}

void CSendIcmpDlg::SendIcmp() {
    // The status is read back too, so for an empty host the UpdateData(false) in OnSend writes the
    // old status back unchanged.
    UpdateData(true);
    if (m_strHost.empty()) {
        NudgerMessageBox(this, res::String(res::IDS_ENTER_IP_OR_HOST));
        return;
    }
    // The probe is called directly from the click, so the status is set, and then shown by OnSend,
    // only after the probe returns.
    const bool alive = m_probe(m_strHost);
    m_strStatus = res::Format(alive ? res::IDS_FMT_HOST_ALIVE : res::IDS_FMT_HOST_NOT_ALIVE,
                              {QString::fromStdString(m_strHost)})
                      .toStdString();
}

void CSendIcmpDlg::OnSend() {
    SendIcmp();
    UpdateData(false);
}
