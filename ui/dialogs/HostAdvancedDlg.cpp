/*
 * Edits the HostPower of one host: its SSH power destination, the shutdown and suspend commands,
 * and its SecureOn password. OnInitDialog fills the four edits from m_power as stored. OnOK trims
 * every field, checks the SSH text and then the password, and replaces m_power as a whole and
 * accepts only when both checks pass. Cancel leaves m_power exactly as the caller set it.
 */
#include "ui/dialogs/HostAdvancedDlg.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/base/SecureOn.h"
#include "engine/SshPower.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "ui/kit/LineEditRules.h"
#include "ui/kit/MessageBox.h"

namespace {

// Strips blanks at both ends, so "  host " is stored as "host" and a field of only blanks becomes
// empty.
std::string Trimmed(const QLineEdit* edit) {
    return edit->text().trimmed().toStdString();
}

}  // namespace

CHostAdvancedDlg::CHostAdvancedDlg(QWidget* parent)
    : CTemplateDialog(parent, QStringLiteral("CHostAdvancedDlg"), res::IDS_HOSTADV_CAPTION, 260,
                      122) {
    const Qt::Alignment right = Qt::AlignRight;
    AddLabel(QStringLiteral("labelSshPower"), res::IDS_HOSTADV_SSH_POWER, right, 7, 9, 84, 8);
    sshPower_ = AddEdit(QStringLiteral("editSshPower"), 95, 7, 158, 13);
    AddLabel(QStringLiteral("labelShutdownCommand"), res::IDS_HOSTADV_SHUTDOWN, right, 7, 26, 84,
             8);
    shutdownCommand_ = AddEdit(QStringLiteral("editShutdownCommand"), 95, 24, 158, 13);
    AddLabel(QStringLiteral("labelSuspendCommand"), res::IDS_HOSTADV_SUSPEND, right, 7, 43, 84, 8);
    suspendCommand_ = AddEdit(QStringLiteral("editSuspendCommand"), 95, 41, 158, 13);
    AddLabel(QStringLiteral("labelSecureOn"), res::IDS_HOSTADV_SECUREON, right, 7, 60, 84, 8);
    secureOn_ = AddEdit(QStringLiteral("editSecureOn"), 95, 58, 90, 13);
    // A secret: never shown, and a masked field copies nothing to the clipboard.
    secureOn_->setEchoMode(QLineEdit::Password);
    AddLabel(QStringLiteral("labelNote"), res::IDS_HOSTADV_NOTE, Qt::AlignLeft, 7, 76, 246, 20);
    QPushButton* ok = AddButton(QStringLiteral("button1"), res::IDS_BUTTON_OK, 145, 101, 50, 14);
    ok->setDefault(true);
    QPushButton* cancel =
        AddButton(QStringLiteral("button2"), res::IDS_BUTTON_CANCEL, 203, 101, 50, 14);

    // The two command fields share one limit, kSshCommandMax, while the destination and the
    // password each have their own.
    LimitUtf8Bytes(sshPower_, kSshPowerMax);
    LimitUtf8Bytes(shutdownCommand_, kSshCommandMax);
    LimitUtf8Bytes(suspendCommand_, kSshCommandMax);
    LimitUtf8Bytes(secureOn_, kSecureOnMax);

    connect(ok, &QPushButton::clicked, this, &CHostAdvancedDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Values are shown untrimmed, as stored; trimming happens only when OK saves them.
void CHostAdvancedDlg::OnInitDialog() {
    sshPower_->setText(QString::fromStdString(m_power.sshPower));
    shutdownCommand_->setText(QString::fromStdString(m_power.shutdownCommand));
    suspendCommand_->setText(QString::fromStdString(m_power.suspendCommand));
    secureOn_->setText(QString::fromStdString(m_power.secureOn));
    sshPower_->setFocus(Qt::OtherFocusReason);
}

void CHostAdvancedDlg::OnOK() {
    const std::string sshPower = Trimmed(sshPower_);
    // An empty SSH text skips the check entirely. A bad one is quoted, trimmed, in the message,
    // and focus returns to its field while m_power stays untouched.
    if (!sshPower.empty() && !engine::IsPowerDestinationText(sshPower)) {
        NudgerMessageBox(this, res::FormatText(res::String(res::IDS_FMT_HOSTADV_BAD_SSH),
                                               {QString::fromStdString(sshPower)}));
        sshPower_->setFocus(Qt::OtherFocusReason);
        return;
    }
    const std::string secureOn = Trimmed(secureOn_);
    // This check comes after the SSH check, so when both fields are wrong only the SSH message
    // shows. The password is checked even when the field is empty.
    if (!NET_ParseSecureOn(secureOn)) {
        NudgerMessageBox(this, res::String(res::IDS_SECUREON_INVALID));
        secureOn_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The braces fill HostPower in member order, so the four values must stay in this order. The
    // commands get no check beyond trimming.
    m_power = {sshPower, Trimmed(shutdownCommand_), Trimmed(suspendCommand_), secureOn};
    QDialog::accept();
}
