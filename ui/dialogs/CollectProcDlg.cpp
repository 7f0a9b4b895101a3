#include "ui/dialogs/CollectProcDlg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWindow>
#include <algorithm>

#include "core/base/Address.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "ui/kit/MonitorEvent.h"

namespace {

// A progress bar counts in int; a sweep may have up to 2^32 steps. Steps are halved until
// the range fits, so the bar keeps its proportions.
constexpr std::uint64_t kBarMax = 0x7FFFFFFF;

int BarShift(std::uint64_t range) {
    int shift = 0;
    while ((range >> shift) > kBarMax) {
        ++shift;
    }
    return shift;
}

}  // namespace

CCollectProcDlg::CCollectProcDlg(QWidget* pMainWnd)
    : CTemplateDialog(pMainWnd, QStringLiteral("CCollectProcDlg"), res::IDS_COLLECTPROC_CAPTION,
                      228, 89),
      m_pMainWnd(pMainWnd) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    stop_ = AddButton(QStringLiteral("button2"), res::IDS_COLLECTPROC_STOP, 89, 68, 50, 14);
    // Enter must not stop the sweep: no button takes it.
    stop_->setAutoDefault(false);
    AddLabel(QStringLiteral("labelProgress"), res::IDS_COLLECTPROC_PROGRESS, Qt::AlignLeft, 7, 7,
             100, 8);
    address_ = AddLabel(QStringLiteral("label1024"), res::IDS_COLLECTPROC_ADDRESS_INIT,
                        Qt::AlignLeft, 80, 36, 141, 8);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress1025"));
    progress_->setTextVisible(false);
    Units().Place(progress_, 7, 18, 214, 11);
    AddLabel(QStringLiteral("labelChecking"), res::IDS_COLLECTPROC_CHECKING, Qt::AlignLeft, 7, 36,
             70, 8);
    count_ =
        AddLabel(QStringLiteral("label1026"), res::IDS_DETECT_COUNT, Qt::AlignLeft, 7, 50, 214, 8);

    connect(stop_, &QPushButton::clicked, this, &CCollectProcDlg::OnCancel);
}

void CCollectProcDlg::OnInitDialog() {
    address_->clear();
    position_ = 0;
    UpdateBar();
    SetCount(0);
    if (QWidget* owner = parentWidget()) {
        // move() places the frame, which the window system may have given margins by now.
        const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        const QRect frame(QPoint(0, 0), size().grownBy(margins));
        move(owner->frameGeometry().center() - frame.center());
    }
    stop_->setFocus(Qt::OtherFocusReason);
}

void CCollectProcDlg::SetSweepRange(std::uint32_t start, std::uint32_t end) {
    start_ = start;
    // In 64 bits: the whole address space is 2^32 steps, which 32 bits would wrap to 0.
    range_ = static_cast<std::uint64_t>(end) - start + 1;
    UpdateBar();
}

void CCollectProcDlg::SetAddress(std::uint32_t address) {
    address_->setText(QString::fromStdString(NET_FormatIPv4(address)));
    position_ = static_cast<std::uint32_t>(address - start_);
    UpdateBar();
}

void CCollectProcDlg::SetCount(std::int64_t count) {
    count_->setText(res::String(res::IDS_DETECT_COUNT) + QStringLiteral(": ") +
                    QString::number(count));
}

QString CCollectProcDlg::AddressText() const {
    return address_->text();
}

QString CCollectProcDlg::CountText() const {
    return count_->text();
}

void CCollectProcDlg::UpdateBar() {
    const int shift = BarShift(range_);
    progress_->setRange(0, static_cast<int>(range_ >> shift));
    progress_->setValue(static_cast<int>(std::min(position_, range_) >> shift));
}

void CCollectProcDlg::OnCancel() {
    if (m_pMainWnd.isNull()) {
        return;
    }
    // Sent, not posted: the main window has taken the stop before Stop returns.
    WM_COLLECT_STOP stop;
    QCoreApplication::sendEvent(m_pMainWnd.data(), &stop);
}

void CCollectProcDlg::DestroyWindow() {
    if (destroying_) {
        return;
    }
    destroying_ = true;
    close();
}

void CCollectProcDlg::closeEvent(QCloseEvent* event) {
    if (destroying_) {
        event->accept();
        return;
    }
    // The close box asks the sweep to stop; the sweep's end closes the window.
    event->ignore();
    OnCancel();
}
