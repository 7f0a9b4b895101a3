// The settings file: read once at start-up, written once as the window closes.
#include "core/Settings.h"
#include "ui/window/NudgerDlg.h"
#include "ui/window/SettingsNotices.h"

void CNudgerDlg::LoadSettings() {
    m_startupIni = IniFile::Load(m_strSettingsPath);
    ::LoadSettings(*m_startupIni, m_options, m_columnWidths);
    Step("LoadSettings");
}

int CNudgerDlg::LoadHosts() {
    if (!m_startupIni) {
        m_startupIni = IniFile::Load(m_strSettingsPath);
    }
    const int count = ::LoadHosts(*m_startupIni, m_options, m_hosts);
    Step("LoadHosts");
    return count;
}

void CNudgerDlg::ApplyDefaultHost() {
    if (m_defaultHost && *m_defaultHost < m_listHost->RowCount()) {
        // Selected without taking the focus or scrolling the list.
        m_listHost->SetSelected(*m_defaultHost, true);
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
    ::SaveSettings(ini, m_options, m_listHost->FirstSelected(), CurrentWindowRect(), widths,
                   m_hosts.Snapshot());
    SaveSettingsFile(this, ini, m_strSettingsPath);
}
