/*
 * Builds the sweep-range dialog in dialog units. When it is shown it copies the four public
 * members into their controls. On Start it checks the timeout first and only then writes all four
 * members back and accepts, so a failed check leaves every member as the caller set it.
 */
#include "ui/dialogs/CollectHostDlg.h"

#include <QLineEdit>
#include <QPushButton>

#include "res/Resources.h"
#include "res/StringIds.h"
#include "ui/kit/IpAddressEdit.h"
#include "ui/kit/LineEditRules.h"
#include "ui/kit/MessageBox.h"

CCollectHostDlg::CCollectHostDlg(QWidget* parent)
    : CTemplateDialog(parent, QStringLiteral("CCollectHostDlg"), res::IDS_COLLECT_CAPTION, 273,
                      132) {
    const Qt::Alignment centre = Qt::AlignHCenter;
    const Qt::Alignment right = Qt::AlignRight;
    // Focusable controls join the tab order in the order they are created, so moving these calls
    // changes the tab order given in the header.
    start_ = AddButton(QStringLiteral("button1"), res::IDS_COLLECT_START, 160, 111, 50, 14);
    start_->setDefault(true);
    cancel_ = AddButton(QStringLiteral("button2"), res::IDS_BUTTON_CANCEL, 216, 111, 50, 14);
    AddLabel(QStringLiteral("labelStartIp"), res::IDS_COLLECT_START_IP, centre, 14, 34, 105, 8);
    startAddress_ = AddIpAddress(QStringLiteral("ip1023"), 14, 44, 105, 13);
    AddLabel(QStringLiteral("labelDescription"), res::IDS_COLLECT_DESCRIPTION, Qt::AlignLeft, 7, 7,
             259, 18);
    AddLabel(QStringLiteral("labelEndIp"), res::IDS_COLLECT_END_IP, centre, 154, 34, 105, 8);
    endAddress_ = AddIpAddress(QStringLiteral("ip1003"), 154, 44, 105, 13);
    AddLabel(QStringLiteral("labelRangeSign"), res::IDS_COLLECT_RANGE_SIGN, centre, 124, 46, 25, 8);
    AddLabel(QStringLiteral("labelTimeout"), res::IDS_COLLECT_TIMEOUT, right, 40, 88, 108, 8);
    timeout_ = AddEdit(QStringLiteral("edit1004"), 154, 86, 50, 13);
    timeout_->setAlignment(Qt::AlignRight);
    // Typing is limited to digits, but OnOK still runs ParseTimeout, which also rejects a field
    // left empty and values too large for 32 bits.
    AcceptTypedDigitsOnly(timeout_);
    AddLabel(QStringLiteral("labelMsec"), res::IDS_COLLECT_MSEC, Qt::AlignLeft, 208, 88, 40, 8);
    netmask_ = AddIpAddress(QStringLiteral("ip1024"), 154, 66, 105, 13);
    AddLabel(QStringLiteral("labelNetmask"), res::IDS_COLLECT_NETMASK, right, 40, 68, 108, 8);

    connect(start_, &QPushButton::clicked, this, &CCollectHostDlg::OnOK);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void CCollectHostDlg::OnInitDialog() {
    startAddress_->SetAddress(m_dwStartAddress);
    endAddress_->SetAddress(m_dwEndAddress);
    netmask_->SetAddress(m_dwNetmask);
    timeout_->setText(QString::number(m_uTimeout));
    // Focus starts on Start rather than on the first address field.
    start_->setFocus(Qt::OtherFocusReason);
}

std::optional<std::uint32_t> CCollectHostDlg::ParseTimeout(const QString& text) {
    const std::optional<std::uint64_t> value = ParseNumberField(text);
    // For example, "4294967295" is accepted, while "4294967296" parses to 2^32, exceeds 0xFFFFFFFF
    // and is rejected.
    if (!value || *value > 0xFFFFFFFFull) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*value);
}

void CCollectHostDlg::OnOK() {
    const std::optional<std::uint32_t> timeout = ParseTimeout(timeout_->text());
    // The dialog stays open with the bad text selected, so the user's next keystroke replaces it.
    if (!timeout) {
        NudgerMessageBox(this, res::String(res::IDS_PROMPT_POSITIVE_INTEGER));
        timeout_->setFocus(Qt::OtherFocusReason);
        timeout_->selectAll();
        return;
    }
    // Members are written only from this point on, after the timeout has passed.
    m_uTimeout = *timeout;
    startAddress_->GetAddress(m_dwStartAddress);
    endAddress_->GetAddress(m_dwEndAddress);
    netmask_->GetAddress(m_dwNetmask);
    accept();
}
