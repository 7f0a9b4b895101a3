// The active marks in column 0: a bulb image or a coloured mark text.
#include <algorithm>

#include "monitor/PresenceFlag.h"
#include "ui/MarkImages.h"
#include "ui/NudgerDlg.h"

namespace {
QColor ToColor(const Rgb& colour) {
    return QColor(colour.red, colour.green, colour.blue);
}
}  // namespace

// Left offset that centres the image in the column; for example a column 20 pixels wider than the
// image gives 10, and an odd difference rounds down.
int CNudgerDlg::MarkIndent(int columnWidth) {
    // A column narrower than the image puts it at the left edge.
    return std::max(0, (columnWidth - kMarkImageSize) / 2);
}

QString CNudgerDlg::MarkText() const {
    // At most 127 bytes of the option reach the list, cut on a character boundary.
    char buffer[kMarkTextMax + 1];
    CopyField(buffer, sizeof buffer, m_options.ACTIVE_MARK_TEXT);
    return QString::fromUtf8(buffer);
}

// Pixmaps are stored in m_markImages by index, and the list view receives them only in image mode;
// in text mode they are kept for a later switch in SetActiveMarkType.
void CNudgerDlg::LoadActiveMarkImages() {
    const MarkImageList images =
        LoadMarkImageList(m_strExeDirectory, m_options.ACTIVE_IMG_MASK_COLOR);
    for (size_t i = 0; i < images.size(); ++i) {
        m_markImages[i] = QPixmap::fromImage(images[i]);
    }
    if (m_options.ACTIVE_MARK_TYPE == 0) {
        m_listHost->SetStateImages(&m_markImages);
    }
}

// A negative index updates every row and any other index just that row, while an index past the
// end does nothing. A host that is up gets state image 2 and any other gets 1; in text mode a host
// that is not up gets empty text.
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
    const QString mark = images ? QString() : MarkText();
    for (int i = first; i <= last; ++i) {
        const bool active =
            PresenceFromFlag(hosts[static_cast<size_t>(i)].bActive) == PresenceState::Up;
        if (images) {
            rows.SetStateImage(i, active ? 2 : 1);
        } else {
            rows.SetText(i, 0, active ? mark : QString());
        }
    }
}

// Returns early for the current type. Otherwise it resets every row's mark, using image 1 at a
// centred indent or no mark, and stores the new type before asking for all hosts to be checked
// again.
void CNudgerDlg::SetActiveMarkType(int type) {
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
    m_options.ACTIVE_MARK_TYPE = type;
    CheckHosts(-1);
}

// Does nothing outside image mode; otherwise it also records the new width of column 0.
void CNudgerDlg::RecenterActiveMarks() {
    if (m_options.ACTIVE_MARK_TYPE != 0) {
        return;
    }
    const int width = m_listHost->columnWidth(0);
    m_columnWidths[0] = width;
    m_listHost->Rows().SetAllIndents(MarkIndent(width));
}

// A column 0 cell with mark text takes the option colours; an empty cell or any other column takes
// the palette's base and text colours.
CellColours CNudgerDlg::OnListCustomDraw(int row, int column) const {
    const QPalette& palette = m_listHost->palette();
    if (column == 0 && !m_listHost->Rows().Text(row, 0).isEmpty()) {
        return {ToColor(m_options.ACTIVE_MARK_BACK_COLOR),
                ToColor(m_options.ACTIVE_MARK_TEXT_COLOR)};
    }
    return {palette.color(QPalette::Base), palette.color(QPalette::Text)};
}
