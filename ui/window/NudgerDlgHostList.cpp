// The host list: set-up, rebuild from the host array, and its notifications.
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QStatusBar>
#include <map>

#include "core/Settings.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "ui/kit/MonitorEvent.h"
#include "ui/window/NudgerDlg.h"
#include "ui/hostlist/PresenceMarks.h"
#include "ui/window/SettingsNotices.h"

namespace {

// Header string of each column.
constexpr int kColumnHeaders[kColumnCount] = {res::IDS_COLUMN_ACTIVE,  res::IDS_COLUMN_HOST_NAME,
                                              res::IDS_COLUMN_COMMENT, res::IDS_COLUMN_IP_ADDRESS,
                                              res::IDS_COLUMN_NETMASK, res::IDS_COLUMN_MAC_ADDRESS};

// The text whose width, times 1.15, a column gets when no width is stored.
QString SampleText(int column) {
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
        if (width == 0) {
            width = ComputedColumnWidth(column);
        }
        m_listHost->setColumnWidth(column, std::max<int32_t>(width, 0));
    }

    connect(m_listHost, &HostListView::SelectionChanged, this, &CNudgerDlg::OnHostListItemChanged);
    connect(m_listHost, &HostListView::DoubleClicked, this, &CNudgerDlg::OnHostListDblClk);
    connect(m_listHost, &HostListView::ContextMenuRequested, this, &CNudgerDlg::OnHostListRClick);
    connect(m_listHost, &HostListView::FirstColumnResizedByUser, this, [this] {
        if (m_options.ACTIVE_MARK_TYPE == 0) {
            PostMonitorEvent(MONITOR_RECENTER_MARKS{});
        }
    });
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

    ApplyInitialGeometry(LoadWindowGeometry(*m_startupIni));
    Step("Layout");
}

void CNudgerDlg::RebuildHostList() {
    const bool hadSelection = m_listHost->SelectedCount() > 0;
    const bool images = m_options.ACTIVE_MARK_TYPE == 0;
    std::map<PresenceState, QByteArray> markTexts;
    for (const PresenceMark& mark : PresenceMarks()) {
        markTexts[mark.state] = MarkTextOf(mark, m_options).toUtf8();
    }
    const int indent = MarkIndent(m_columnWidths[0]);

    // Host by host rather than a copy of the whole array: the rows are what must fit.
    const int count = m_hosts.Count();
    std::vector<HostListModel::Row> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::optional<tHostInfo> host = m_hosts.At(i);
        if (!host) {
            break;
        }
        // In image style the not-active image, whatever the flag: the next pass sets it.
        const QByteArray& mark = markTexts[images ? PresenceState::Down : MarkStateOf(*host)];
        const std::string_view first(mark.constData(), static_cast<size_t>(mark.size()));
        HostListModel::Row& row = rows.emplace_back(std::array<std::string_view, kColumnCount>{
            first, host->szHostName, host->szComment, host->szIpAddr, host->szNetMask,
            host->szMacAddr});
        if (images) {
            row.stateImage = 1;
            row.indent = indent;
        }
    }
    m_listHost->Rows().ResetRows(std::move(rows));
    Step("RebuildHostList");
    if (hadSelection) {
        OnHostListItemChanged();  // the selected rows went with the old rows
    }
}

void CNudgerDlg::LoadCurrentHostFields(int row) {
    const HostListModel& rows = m_listHost->Rows();
    m_strCurHostName = rows.Text(row, 1).toStdString();
    m_strCurComment = rows.Text(row, 2).toStdString();
    m_strCurIpAddr = rows.Text(row, 3).toStdString();
    m_strCurNetMask = rows.Text(row, 4).toStdString();
    m_strCurMacAddr = rows.Text(row, 5).toStdString();
}

void CNudgerDlg::OnHostListItemChanged() {
    UpdateToolbarState();
}

void CNudgerDlg::OnHostListDblClk(int row, int column) {
    if (row < 0 || row >= m_listHost->RowCount()) {
        return;
    }
    if (column == 0) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (WakeupHost(row)) {
            SaveDefaultHost(this, m_strSettingsPath, row);
            RequestRefresh();
            UpdateToolbarState();
        }
        QApplication::restoreOverrideCursor();
        return;
    }
    if (EditHost(row)) {
        UpdateToolbarState();
    }
}

QString CNudgerDlg::OnHostListGetInfoTip(int /*row*/) {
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
