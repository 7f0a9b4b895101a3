// The active marks in column 0: an image or a mark text for each presence state, and
// their tips.
#include <algorithm>

#include "monitor/HostProbe.h"
#include "ui/hostlist/MarkImages.h"
#include "ui/window/NudgerDlg.h"
#include "ui/hostlist/PresenceMarks.h"
#include "ui/hostlist/PresenceTip.h"

namespace {
QColor ToColor(const Rgb& colour) {
    return QColor(colour.red, colour.green, colour.blue);
}
}  // namespace

int CNudgerDlg::MarkIndent(int columnWidth) {
    return MarkIndentIn(columnWidth);
}

// The images are loaded whatever the mark type, so a later switch to type 0 in SetActiveMarkType
// can attach them.
void CNudgerDlg::LoadActiveMarkImages() {
    m_markImages = LoadMarkIcons(m_strExeDirectory, m_options.ACTIVE_IMG_MASK_COLOR);
    if (m_options.ACTIVE_MARK_TYPE == 0) {
        m_listHost->SetStateImages(&m_markImages);
    }
}

// A negative index updates every row; an index at or past the host count updates nothing. With 4
// hosts: -1 covers rows 0 to 3, 2 only row 2, 4 none.
void CNudgerDlg::UpdateActiveMarks(int index) {
    const std::vector<tHostInfo> hosts = m_hosts.Snapshot();
    const int count = static_cast<int>(hosts.size());
    if (index >= count) {
        return;
    }
    const int first = index < 0 ? 0 : index;
    const int last = index < 0 ? count - 1 : index;
    HostListModel& rows = m_listHost->Rows();
    const bool images = m_options.ACTIVE_MARK_TYPE == 0;
    for (int i = first; i <= last; ++i) {
        const PresenceMark& mark = MarkFor(MarkStateOf(hosts[static_cast<size_t>(i)]));
        if (images) {
            rows.SetStateImage(i, mark.stateImage);
        } else {
            rows.SetMarkText(i, MarkTextOf(mark, m_options));
        }
    }
}

void CNudgerDlg::SetActiveMarkType(int type) {
    // Asking for the type already in use changes nothing and triggers no probe.
    if (type == m_options.ACTIVE_MARK_TYPE) {
        return;
    }
    HostListModel& rows = m_listHost->Rows();
    if (type == 0) {
        rows.SetAllMarks(1, MarkIndent(m_listHost->columnWidth(0)), true);
        m_listHost->SetStateImages(&m_markImages);
    } else {
        rows.SetAllMarks(0, 0, true);
        m_listHost->SetStateImages(nullptr);
    }
    // Stored before CheckHosts, which hands m_options to the worker, and then every host is probed
    // again.
    m_options.ACTIVE_MARK_TYPE = type;
    CheckHosts(-1);
}

void CNudgerDlg::RecenterActiveMarks() {
    if (m_options.ACTIVE_MARK_TYPE != 0) {
        return;
    }
    const int width = m_listHost->columnWidth(0);
    // Stores the user's new width, so the resized first column is kept with the other column
    // widths.
    m_columnWidths[0] = width;
    m_listHost->Rows().SetAllIndents(MarkIndent(width));
}

CellColours CNudgerDlg::OnListCustomDraw(int row, int column) const {
    const QPalette& palette = m_listHost->palette();
    // Only a non-empty column-0 cell whose host's mark asks for mark colours gets the option
    // colours; every other cell uses the palette's Base and Text.
    if (column == 0 && !m_listHost->Rows().Text(row, 0).isEmpty()) {
        const std::optional<tHostInfo> host = m_hosts.At(row);
        if (host && MarkFor(MarkStateOf(*host)).markColours) {
            return {ToColor(m_options.ACTIVE_MARK_BACK_COLOR),
                    ToColor(m_options.ACTIVE_MARK_TEXT_COLOR)};
        }
    }
    return {palette.color(QPalette::Base), palette.color(QPalette::Text)};
}

QString CNudgerDlg::MarkTip(int row) {
    // Computed first, which also puts the wake tip in the status pane; a row with no entry returns
    // just this tip.
    const QString rowTip = OnHostListGetInfoTip(row);
    const std::optional<HostArray::Entry> entry = m_hosts.EntryAt(row);
    if (!entry) {
        return rowTip;
    }
    const QString state =
        PresenceTipText(MarkStateOf(entry->host), m_presenceNotes.Find(entry->id, entry->host),
                        IsProbeable(entry->host));
    // The presence text comes first, then a line break and the wake tip.
    return state + QLatin1Char('\n') + rowTip;
}
