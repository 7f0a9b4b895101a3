#pragma once

#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/HostArray.h"
#include "core/HostInfo.h"
#include "core/Options.h"
#include "ui/hostlist/HostListModel.h"

class HostListView;

// The current host fields: the host a command acted on last, which Append and Insert start
// from and the remote shutdown sends to.
struct CurrentHostFields {
    std::string m_strCurHostName, m_strCurComment, m_strCurIpAddr, m_strCurNetMask, m_strCurMacAddr;
};

// Every change of the host list goes through here: host i of the array is row i of the
// list, and each write below changes both, so that no command can leave them apart. The
// rows show the array's texts (HostListModel reads them); what the editor keeps in step is
// the rows themselves and their marks. It asks nothing and shows no message: the window's
// commands ask, then call it. Window thread only. The one change of the array from
// elsewhere is a sweep's append at its end, from the sweep's worker: those hosts have no
// rows until Rebuild, when the sweep is over; rows 0..RowCount()-1 stay hosts 0..n-1.
class HostListEditor {
  public:
    HostListEditor(HostArray& hosts, HostListView& list, const Options& options,
                   const ColumnWidths& widths);
    ~HostListEditor();
    HostListEditor(const HostListEditor&) = delete;
    HostListEditor& operator=(const HostListEditor&) = delete;

    // ---- The hosts behind the rows.
    int RowCount() const;
    std::optional<tHostInfo> HostAt(int row) const;  // nullopt for a row that does not exist
    std::vector<tHostInfo> HostsAt(const std::vector<int>& rows) const;

    // ---- Writes of one row; the rows around keep their marks.
    // A new host at row (clamped to 0..RowCount()), shown as not active until it is checked.
    // Returns its row.
    // -1 when the array already holds maxCount hosts (a sweep may have filled it meanwhile).
    int InsertHost(int row, const tHostInfo& host,
                   int maxCount = std::numeric_limits<int>::max());
    // The host at row takes these texts; its mark text is cleared until it is checked again.
    bool ReplaceHost(int row, const tHostInfo& host);
    bool RemoveHost(int row);

    // ---- Writes that build the rows anew from the array (every mark not active until the
    // next pass). Each says whether a selection went with the old rows: the reset of a list
    // drops it without a word.
    struct Rebuilt {
        int changed = 0;  // hosts removed, inserted or moved
        bool selectionLost = false;
    };
    Rebuilt RemoveHosts(const std::vector<int>& rows);  // ascending, as SelectedRows gives them
    // Inserts the hosts one after another from row on, and selects them.
    Rebuilt InsertHosts(int row, std::span<const tHostInfo> hosts);
    // The host at row moves to row to, and is the one selected row.
    Rebuilt MoveHost(int row, int to);
    // The rows anew from the array: after a sweep appended to it, or a load.
    bool Rebuild();

    // ---- The selection: the rows selected, and the current row that follows it.
    int SelectedCount() const;
    std::vector<int> SelectedRows() const;  // ascending
    int FirstSelected() const;              // -1 when none
    bool IsSelected(int row) const;
    void Select(int row, bool selected);
    void SelectRows(int first, int last);  // only these; first is the current row
    void ClearSelection();

    // ---- The current host fields.
    CurrentHostFields& Current() { return current_; }
    const CurrentHostFields& Current() const { return current_; }
    // The host at row into the fields; a row that does not exist empties them.
    void LoadCurrentHostFields(int row);

  private:
    // Column 0 of a row that has not been checked yet.
    HostListModel::Mark NewRowMark() const;

    HostArray& hosts_;
    HostListView& list_;
    const Options& options_;
    const ColumnWidths& widths_;
    CurrentHostFields current_;
};
