// The options dialog's block for following a wake: how long, whether the desktop is told,
// and whether closing the window keeps the program in the tray.
#include <QCheckBox>
#include <QLineEdit>

#include "res/Resources.h"
#include "res/StringIds.h"
#include "ui/kit/LineEditRules.h"
#include "ui/dialogs/OptionDlg.h"

void COptionDlg::AddFollowBlock(int y) {
    AddLabel(QStringLiteral("labelWakeFollow"), res::IDS_OPTION_WAKE_FOLLOW, Qt::AlignRight, 7,
             y + 2, 110, 8);
    wakeFollow_ = AddEdit(QStringLiteral("editWakeFollow"), 120, y, 52, 13);
    wakeFollow_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AcceptTypedDigitsOnly(wakeFollow_);
    AddLabel(QStringLiteral("labelWakeFollowSeconds"), res::IDS_OPTION_SECONDS, Qt::AlignLeft,
             176, y + 2, 60, 8);
    notify_ = new QCheckBox(res::String(res::IDS_OPTION_NOTIFY), this);
    notify_->setObjectName(QStringLiteral("checkNotify"));
    Units().Place(notify_, 14, y + 17, 250, 10);
    closeToTray_ = new QCheckBox(res::String(res::IDS_OPTION_CLOSE_TO_TRAY), this);
    closeToTray_->setObjectName(QStringLiteral("checkCloseToTray"));
    Units().Place(closeToTray_, 14, y + 30, 250, 10);
}

void COptionDlg::FillFollowBlock() {
    wakeFollow_->setText(QString::number(static_cast<std::uint32_t>(m_options.WAKE_FOLLOW_SECONDS)));
    notify_->setChecked(m_options.NOTIFY != 0);
    closeToTray_->setChecked(m_options.CLOSE_TO_TRAY != 0);
}

bool COptionDlg::ReadFollowBlock() {
    // A day at most: a wake that takes longer is not waited for.
    if (!ReadNumber({wakeFollow_, &m_options.WAKE_FOLLOW_SECONDS, 0, 86400,
                     res::IDS_OPTION_WAKE_FOLLOW})) {
        return false;
    }
    m_options.NOTIFY = notify_->isChecked() ? 1 : 0;
    m_options.CLOSE_TO_TRAY = closeToTray_->isChecked() ? 1 : 0;
    return true;
}
