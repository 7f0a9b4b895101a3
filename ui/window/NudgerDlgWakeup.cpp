// Wake-up and remote shutdown: the Wakeup command, the wake of one host (also reached by a
// double-click in the mark column) and the Shutdown Windows Host command. The checks, the
// question's wording and the packet are the engine's; the window asks and shows.
#include "core/Settings.h"
#include "engine/Relay.h"
#include "engine/Shutdown.h"
#include "engine/Wake.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "ui/window/EngineMessage.h"
#include "ui/kit/MessageBox.h"
#include "ui/hostlist/HostListEditor.h"
#include "ui/window/NudgerDlg.h"
#include "ui/kit/ResponsiveWait.h"
#include "ui/window/SettingsNotices.h"
#include "ui/kit/WaitCursor.h"
#include "ui/kit/WindowClose.h"

engine::WakeRules CNudgerDlg::WindowWakeRules() {
    engine::WakeRules rules;
    rules.portNo = m_options.PORT_NO;
    rules.checkNetworkSegment = m_options.CHECK_NETWORK_SEGMENT != 0;
    rules.walk = engine::WakeWalk::HostByHost;
    rules.relays = m_relayTable.Current(m_strSettingsPath);
    // ssh may wait seconds on an unreachable relay: the window goes on painting meanwhile.
    rules.runRelayed = [this](const std::function<engine::HostWake()>& wake) {
        engine::HostWake woken;
        RunWhileResponsive(*this, [&] { woken = wake(); });
        return woken;
    };
    return rules;
}

bool CNudgerDlg::AskOtherNetwork(const tHostInfo& host) {
    const QString question = QString::fromStdString(
        engine::OtherNetworkQuestion(host, res::String(res::IDS_OTHER_NETWORK).toStdString()));
    return NudgerMessageBox(this, question, MsgButtons::YesNo) == MsgAnswer::Yes;
}

int CNudgerDlg::SendMagicPacket(const std::string& ipAddr, const std::string& netMask,
                                const std::string& macAddr) {
    const engine::HostWake wake =
        engine::SendMagicPacket(ipAddr, netMask, macAddr, m_options.PORT_NO);
    ShowEngineMessage(this, wake.message);
    return wake.sendResult;
}

bool CNudgerDlg::WakeupHost(int index) {
    const std::optional<tHostInfo> host = m_editor->HostAt(index);
    if (!host) {
        return false;
    }
    LoadCurrentHostFields(index);
    const HeldClose heldClose(*this);  // through a relayed wake and its message
    const engine::HostWake wake =
        engine::WakeupHost(*host, WindowWakeRules(),
                           [this](const tHostInfo& asked) { return AskOtherNetwork(asked); });
    ShowEngineMessage(this, wake.message);
    if (wake.outcome == engine::WakeOutcome::Sent) {
        AfterWakeSent(index, *host, wake);
    }
    return wake.outcome == engine::WakeOutcome::Sent;
}

void CNudgerDlg::OnWakeup() {
    const WaitCursor wait;
    const HeldClose heldClose(*this);  // through relayed wakes and their messages
    int firstSelected = -1;
    std::vector<int> rows;
    std::vector<tHostInfo> hosts;
    const int rowCount = m_editor->RowCount();
    for (int row = 0; row < rowCount; ++row) {
        if (!m_editor->IsSelected(row)) {
            continue;
        }
        if (firstSelected < 0) {
            firstSelected = row;
        }
        const std::optional<tHostInfo> host = m_editor->HostAt(row);
        if (!host) {
            break;
        }
        rows.push_back(row);
        hosts.push_back(*host);
    }
    const engine::WakeReport report =
        engine::WakeHosts(hosts, WindowWakeRules(),
                          [this](const tHostInfo& asked) { return AskOtherNetwork(asked); });
    if (!report.hosts.empty()) {
        // The host the walk ended with is the one last acted on.
        LoadCurrentHostFields(rows[report.hosts.back().index]);
    }
    for (const engine::HostWake& wake : report.hosts) {
        ShowEngineMessage(this, wake.message);
        if (wake.outcome == engine::WakeOutcome::Sent) {
            AfterWakeSent(rows[wake.index], hosts[wake.index], wake);
        }
    }
    if (report.endedByMissingField) {
        return;  // without DEFAULT_HOST
    }
    if (firstSelected < 0) {
        NudgerMessageBox(this, res::String(res::IDS_SELECT_HOST));
        return;
    }
    SaveDefaultHost(this, m_strSettingsPath, firstSelected);
    RequestRefresh();
    UpdateToolbarState();
}

void CNudgerDlg::OnShutdown() {
    const int rows = m_editor->RowCount();
    if (rows == 0) {
        return;
    }
    if (NudgerMessageBox(this, res::String(res::IDS_CONFIRM_SHUTDOWN), MsgButtons::YesNo) !=
        MsgAnswer::Yes) {
        return;
    }
    const HeldClose heldClose(*this);  // through every host's shutdown and message
    for (int row = 0; row < rows; ++row) {
        if (m_editor->IsSelected(row)) {
            ShutdownHost(row);  // a failure for one host does not stop the others
        }
    }
}

void CNudgerDlg::ShutdownHost(int row) {
    if (row < 0 || row >= m_editor->RowCount()) {
        return;
    }
    const WaitCursor wait;
    const HeldClose heldClose(*this);  // through the shutdown and its message
    LoadCurrentHostFields(row);
    // net may wait seconds for a host that is down: the window goes on painting meanwhile.
    engine::ShutdownResult result;
    RunWhileResponsive(*this, [&result, address = m_editor->Current().m_strCurIpAddr] {
        result = engine::ShutdownHost(address);
    });
    ShowEngineMessage(this, result.message);
}
