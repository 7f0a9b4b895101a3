/*
 * Keeps the host array and the list's rows in step. Each single-host write changes the array first
 * and then its one row. Writes of several hosts, and moves, change the array and then rebuild
 * every row from it. Row marks come from NewRowMark and, in a rebuild, from the presence-mark
 * texts, as ACTIVE_MARK_TYPE chooses. The selection calls pass straight through to the view, and
 * the current host fields are copied from a row on request.
 */
#include "ui/hostlist/HostListEditor.h"

#include <algorithm>
#include <map>

#include "ui/hostlist/HostListView.h"
#include "ui/hostlist/MarkImages.h"
#include "ui/hostlist/PresenceMarks.h"

HostListEditor::HostListEditor(HostArray& hosts, HostListView& list, const Options& options,
                               const ColumnWidths& widths)
    : hosts_(hosts), list_(list), options_(options), widths_(widths) {
    list_.Rows().SetHosts(&hosts_);
}

HostListEditor::~HostListEditor() {
    // The list may outlive the array it read (a child widget goes after its window's members).
    list_.Rows().SetHosts(nullptr);
}

int HostListEditor::RowCount() const {
    return list_.RowCount();
}

std::optional<tHostInfo> HostListEditor::HostAt(int row) const {
    // Bounded by the rows, not the array: a host that a sweep has appended, but Rebuild has not
    // yet shown, gives nullopt.
    if (row < 0 || row >= RowCount()) {
        return std::nullopt;
    }
    return hosts_.At(row);
}

std::vector<tHostInfo> HostListEditor::HostsAt(const std::vector<int>& rows) const {
    std::vector<tHostInfo> hosts;
    hosts.reserve(rows.size());
    // Rows that do not exist are skipped, so the result can be shorter than rows.
    for (int row : rows) {
        if (std::optional<tHostInfo> host = HostAt(row)) {
            hosts.push_back(*host);
        }
    }
    return hosts;
}

HostListModel::Mark HostListEditor::NewRowMark() const {
    HostListModel::Mark mark;
    // Image style gets the not-active image, indented for column 0's width; otherwise the default
    // mark is used, with no image, no indent and no text.
    if (options_.ACTIVE_MARK_TYPE == 0) {
        mark.stateImage = 1;
        mark.indent = MarkIndentIn(widths_[0]);
    }
    return mark;
}

int HostListEditor::InsertHost(int row, const tHostInfo& host, int maxCount) {
    // With 5 rows, row 9 becomes 5 (an append) and -3 becomes 0.
    row = std::clamp(row, 0, RowCount());
    // The array first: the new row reads its texts from it.
    if (!hosts_.Insert(row, host, maxCount)) {
        return -1;
    }
    // Reached only when the array took the host, so a refused insert adds no row.
    return list_.Rows().InsertRow(row, NewRowMark());
}

bool HostListEditor::ReplaceHost(int row, const tHostInfo& host) {
    if (row < 0 || row >= RowCount() || !hosts_.Replace(row, host)) {
        return false;
    }
    HostListModel& rows = list_.Rows();
    // SetMarkText repaints column 0 only if it had text; HostChanged repaints columns 1 to 5.
    rows.SetMarkText(row, QString());
    rows.HostChanged(row);
    return true;
}

bool HostListEditor::RemoveHost(int row) {
    if (row < 0 || row >= RowCount() || !hosts_.Remove(row)) {
        return false;
    }
    // The row goes only after its host has, the same order as in InsertHost.
    list_.Rows().DeleteRow(row);
    return true;
}

HostListEditor::Rebuilt HostListEditor::RemoveHosts(const std::vector<int>& rows) {
    Rebuilt result;
    // Removes from the end so that each removal leaves the rows still to go in place: {1, 3}
    // removes 3 and then 1, whereas in ascending order the second removal would take the host that
    // was at 4.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (*it < RowCount() && hosts_.Remove(*it)) {
            ++result.changed;
        }
    }
    // There is no rebuild when nothing was removed, so the selection and the marks stay.
    if (result.changed > 0) {
        result.selectionLost = Rebuild();
    }
    return result;
}

HostListEditor::Rebuilt HostListEditor::InsertHosts(int row, std::span<const tHostInfo> hosts) {
    Rebuilt result;
    row = std::clamp(row, 0, RowCount());
    for (const tHostInfo& host : hosts) {
        // Each host goes after the ones already in: row 2 with three hosts puts them at 2, 3 and
        // 4, and a refused host leaves its place to the next one.
        if (hosts_.Insert(row + result.changed, host)) {
            ++result.changed;
        }
    }
    if (result.changed > 0) {
        result.selectionLost = Rebuild();
        // Selects exactly the inserted hosts (2 to 4 in that example) after the rebuild has
        // dropped the old selection.
        SelectRows(row, row + result.changed - 1);
    }
    return result;
}

HostListEditor::Rebuilt HostListEditor::MoveHost(int row, int to) {
    Rebuilt result;
    const int count = RowCount();
    // A move to the same row or out of range changes nothing and reports changed as 0.
    if (row < 0 || row >= count || to < 0 || to >= count || row == to || !hosts_.Move(row, to)) {
        return result;
    }
    result.changed = 1;
    result.selectionLost = Rebuild();
    // The rebuild left no selection, so this becomes the only selected row.
    Select(to, true);
    return result;
}

bool HostListEditor::Rebuild() {
    // Read before ResetRows, which drops the selection.
    const bool hadSelection = SelectedCount() > 0;
    const bool images = options_.ACTIVE_MARK_TYPE == 0;
    std::map<PresenceState, QString> markTexts;
    // One text is built for each state, so rows in the same state share it; a state missing from
    // PresenceMarks gets the empty string that operator[] inserts.
    for (const PresenceMark& mark : PresenceMarks()) {
        markTexts[mark.state] = MarkTextOf(mark, options_);
    }
    const HostListModel::Mark notChecked = NewRowMark();

    // Host by host rather than a copy of the whole array: only the marks are kept.
    const int count = hosts_.Count();
    std::vector<HostListModel::Mark> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // In image style the not-active image, whatever the flag: the next pass sets it.
        PresenceState state = PresenceState::Down;
        if (!hosts_.ReadAt(i, [&](const tHostInfo& host) {
                if (!images) {
                    state = MarkStateOf(host);
                }
            })) {
            break;
        }
        // Every row starts from the not-checked mark; in image style every row takes the Down
        // text, and in text style each takes its host's own state.
        rows.push_back(notChecked);
        rows.back().text = markTexts[state];
    }
    list_.Rows().ResetRows(std::move(rows));
    return hadSelection;
}

int HostListEditor::SelectedCount() const {
    return list_.SelectedCount();
}

std::vector<int> HostListEditor::SelectedRows() const {
    return list_.SelectedRows();
}

int HostListEditor::FirstSelected() const {
    return list_.FirstSelected();
}

bool HostListEditor::IsSelected(int row) const {
    return list_.IsSelected(row);
}

void HostListEditor::Select(int row, bool selected) {
    list_.SetSelected(row, selected);
}

void HostListEditor::SelectRows(int first, int last) {
    list_.SelectRows(first, last);
}

void HostListEditor::ClearSelection() {
    list_.ClearSelection();
}

void HostListEditor::LoadCurrentHostFields(int row) {
    // HostAt's bound applies here, so a row past RowCount counts as missing even if the array
    // holds a host there.
    const tHostInfo host = HostAt(row).value_or(MakeHostInfo());
    current_ = {host.szHostName, host.szComment, host.szIpAddr, host.szNetMask, host.szMacAddr};
}
