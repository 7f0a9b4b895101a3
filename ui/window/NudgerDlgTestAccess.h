#pragma once

#include <string>

#include "core/HostArray.h"
#include "core/Options.h"
#include "ui/hostlist/HostListEditor.h"
#include "ui/window/NudgerDlg.h"
#include "ui/window/WakeFollowView.h"

// The one way into the window's state from outside it, for tests and benchmarks: they set up
// hosts and options and read what a command left behind. Product code never uses it.
class NudgerDlgTestAccess {
  public:
    explicit NudgerDlgTestAccess(CNudgerDlg& dlg) : dlg_(dlg) {}

    HostArray& Hosts() const { return dlg_.m_hosts; }
    HostListEditor& Editor() const { return *dlg_.m_editor; }
    Options& GetOptions() const { return dlg_.m_options; }
    ColumnWidths& GetColumnWidths() const { return dlg_.m_columnWidths; }

    // The current host fields, as Append and Insert start from them.
    std::string& CurHostName() const { return dlg_.m_editor->Current().m_strCurHostName; }
    std::string& CurComment() const { return dlg_.m_editor->Current().m_strCurComment; }
    std::string& CurIpAddr() const { return dlg_.m_editor->Current().m_strCurIpAddr; }
    std::string& CurNetMask() const { return dlg_.m_editor->Current().m_strCurNetMask; }
    std::string& CurMacAddr() const { return dlg_.m_editor->Current().m_strCurMacAddr; }

    int& AutoRefreshTimerId() const { return dlg_.m_nAutoRefreshTimerId; }
    int Collecting() const { return dlg_.m_bCollecting; }
    // Hosts followed after a wake whose follow has not ended yet.
    int Waking() const { return dlg_.m_wakeFollow ? dlg_.m_wakeFollow->WakingCount() : 0; }

  private:
    CNudgerDlg& dlg_;
};

// Shorter at the call: Inside(*dlg).Hosts().
inline NudgerDlgTestAccess Inside(CNudgerDlg& dlg) {
    return NudgerDlgTestAccess(dlg);
}
