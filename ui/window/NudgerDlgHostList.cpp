// The host list: set-up, rebuild from the host array, and its notifications.
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QStatusBar>

#include "core/Settings.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "ui/kit/MonitorEvent.h"
#include "ui/window/NudgerDlg.h"
#include "ui/hostlist/HostListEditor.h"
#include "ui/window/SettingsNotices.h"

namespace {

// Header string of each column.
constexpr int kColumnHeaders[kColumnCount] = {res::IDS_COLUMN_ACTIVE,  res::IDS_COLUMN_HOST_NAME,
                                              res::IDS_COLUMN_COMMENT, res::IDS_COLUMN_IP_ADDRESS,
                                              res::IDS_COLUMN_NETMASK, res::IDS_COLUMN_MAC_ADDRESS};

// The text whose width, times 1.15, a column gets when no width is stored.
QString SampleText(int column) {
    // Column 0 is sized from its own padded header; the default branch serves column 5 and any
    // other index.
    switch (column) {
        case 0:
            return QStringLiteral(" %1 ").arg(res::String(kColumnHeaders[0]));
        case 1:
        case 2:
            return QStringLiteral("AAAAAAAAAABBBBBBBBBBCCCCCCCC");
        case 3:
        case 4:
            return QStringLiteral("255.255.255.255 ");
        default:
            return QStringLiteral("DD:DD:DD:DD:DD:DD ");
    }
}

}  // namespace

// The product is truncated toward zero, so any fractional pixel is dropped.
int CNudgerDlg::ComputedColumnWidth(int column) const {
    const QFontMetrics metrics(m_listHost->font());
    return static_cast<int>(1.15 * metrics.horizontalAdvance(SampleText(column)));
}

void CNudgerDlg::InitHostList() {
    m_listHost->SetRowHeight(m_options.LIST_ROW_HEIGHT);
    LoadActiveMarkImages();

    HostListModel& rows = m_listHost->Rows();
    for (int column = 0; column < kColumnCount; ++column) {
        rows.SetHeader(column, res::String(kColumnHeaders[column]),
                       column == 0 ? Qt::AlignHCenter : Qt::AlignLeft);
        int32_t& width = m_columnWidths[static_cast<size_t>(column)];
        // A zero width means none was stored; the computed width is written back into
        // m_columnWidths, so later layout sums use it.
        if (width == 0) {
            width = ComputedColumnWidth(column);
        }
        // A negative stored width stays in the array but is applied to the view as 0.
        m_listHost->setColumnWidth(column, std::max<int32_t>(width, 0));
    }

    connect(m_listHost, &HostListView::SelectionChanged, this, &CNudgerDlg::OnHostListItemChanged);
    connect(m_listHost, &HostListView::DoubleClicked, this, &CNudgerDlg::OnHostListDblClk);
    connect(m_listHost, &HostListView::ContextMenuRequested, this, &CNudgerDlg::OnHostListRClick);
    // Recentering is posted as a monitor event rather than done here, and only when marks are
    // images (type 0).
    connect(m_listHost, &HostListView::FirstColumnResizedByUser, this, [this] {
        if (m_options.ACTIVE_MARK_TYPE == 0) {
            PostMonitorEvent(MONITOR_RECENTER_MARKS{});
        }
    });
    // Column 0 shows the mark's presence tip; every other column shows the wake tip.
    m_listHost->SetInfoTip([this](int row, int column) {
        return column == 0 ? MarkTip(row) : OnHostListGetInfoTip(row);
    });
    m_listHost->SetCellColours(
        [this](int row, int column) { return OnListCustomDraw(row, column); });

    m_statusPane = new QLabel(this);
    m_statusPane->setObjectName("statusPane");
    statusBar()->setObjectName("statusBar");
    statusBar()->addWidget(m_statusPane, 1);
    Step("InitHostList");

    // Runs after every column width is final, since the default window width is derived from their
    // sum.
    ApplyInitialGeometry(LoadWindowGeometry(*m_startupIni));
    Step("Layout");
}

void CNudgerDlg::RebuildHostList() {
    ShowRebuilt(m_editor->Rebuild());
}

void CNudgerDlg::ShowRebuilt(bool selectionLost) {
    Step("RebuildHostList");
    if (selectionLost) {
        // Without this the toolbar would still reflect a selection that no longer exists.
        OnHostListItemChanged();  // the selected rows went with the old rows
    }
}

void CNudgerDlg::LoadCurrentHostFields(int row) {
    m_editor->LoadCurrentHostFields(row);
}

void CNudgerDlg::OnHostListItemChanged() {
    UpdateToolbarState();
}

void CNudgerDlg::OnHostListDblClk(int row, int column) {
    // Out-of-range rows, such as a double-click below the last row, do nothing.
    if (row < 0 || row >= m_editor->RowCount()) {
        return;
    }
    // A double-click on column 0 wakes the host; any other column opens the edit dialog.
    if (column == 0) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (WakeupHost(row)) {
            // The row is saved as the default host only when WakeupHost reports success.
            SaveDefaultHost(this, m_strSettingsPath, row);
            RequestRefresh();
            UpdateToolbarState();
        }
        // Restored on both paths, matching the single setOverrideCursor above.
        QApplication::restoreOverrideCursor();
        return;
    }
    if (EditHost(row)) {
        UpdateToolbarState();
    }
}

QString CNudgerDlg::OnHostListGetInfoTip(int /*row*/) {
    // The tip is also written to the status pane as it is returned.
    const QString tip = res::String(res::IDS_WAKE_TIP);
    SetStatusText(tip);
    return tip;
}

void CNudgerDlg::SetStatusText(const QString& text) {
    if (m_statusPane != nullptr) {
        m_statusPane->setText(text);
    }
}

QString CNudgerDlg::StatusText() const {
    return m_statusPane != nullptr ? m_statusPane->text() : QString();
}
