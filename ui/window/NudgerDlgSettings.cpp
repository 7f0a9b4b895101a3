// The settings file: read once at start-up, written once as the window closes.
#include <utility>

#include "core/Settings.h"
#include "core/SettingsLoad.h"
#include "ui/hostlist/HostListEditor.h"
#include "ui/window/NudgerDlg.h"
#include "ui/window/SettingsNotices.h"

// Both halves are SettingsLoad's, over the file read once: the hosts come under the options
// of that same file (which LoadHosts takes from it again, not from the window), as in
// nudgerctl. A file that cannot be read opens as an empty one; the save at close says that it
// was not written.
void CNudgerDlg::LoadSettings() {
    SettingsLoad load = SettingsLoad::Read(m_strSettingsPath);
    m_options = load.GetOptions();
    m_columnWidths = load.Widths();
    m_startupIni = std::move(load).TakeIni();
    Step("LoadSettings");
}

int CNudgerDlg::LoadHosts() {
    SettingsLoad load = m_startupIni ? SettingsLoad(m_strSettingsPath, std::move(*m_startupIni))
                                     : SettingsLoad::Read(m_strSettingsPath);
    const int count = load.LoadHosts(m_hosts);
    m_startupIni = std::move(load).TakeIni();
    Step("LoadHosts");
    return count;
}

void CNudgerDlg::ApplyDefaultHost() {
    if (m_defaultHost && *m_defaultHost < m_editor->RowCount()) {
        // Selected without taking the focus or scrolling the list.
        m_editor->Select(*m_defaultHost, true);
        LoadCurrentHostFields(*m_defaultHost);
    }
    Step("DefaultHost");
}

void CNudgerDlg::SaveSettings() {
    ColumnWidths widths{};
    for (int column = 0; column < kColumnCount; ++column) {
        widths[static_cast<size_t>(column)] = m_listHost->columnWidth(column);
    }
    // Read afresh: DEFAULT_HOST may have been written since start-up, and every line the
    // program does not write is kept.
    IniFile ini = IniFile::Load(m_strSettingsPath);
    if (ini.IsUnreadable()) {
        // Writing would replace a file whose content was never seen; the user must know
        // that this session's settings are not kept.
        ReportSettingsNotSaved(this, m_strSettingsPath, ini.UnreadableReason());
        return;
    }
    ::SaveSettings(ini, m_options, m_editor->FirstSelected(), CurrentWindowRect(), widths,
                   m_hosts.Snapshot());
    SaveSettingsFile(this, ini, m_strSettingsPath);
}
