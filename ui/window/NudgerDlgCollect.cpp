// Host collection: the collect command, the sweep's reports and Stop. A range inside a
// relayed subnet is swept on its relay, with the same dialogs and reports.
#include <QDialog>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "core/base/Address.h"
#include "engine/Relay.h"
#include "engine/RelaySweep.h"
#include "engine/RelaySweepReports.h"
#include "net/LocalAdapters.h"
#include "net/LocalAddress.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "ui/dialogs/CollectHostDlg.h"
#include "ui/dialogs/CollectProcDlg.h"
#include "ui/window/EngineMessage.h"
#include "ui/kit/MessageBox.h"
#include "ui/window/NudgerDlg.h"

std::unique_ptr<CollectWorker> CNudgerDlg::MakeCollectWorker() {
    return std::make_unique<CollectWorker>(
        m_hosts, [this](const MonitorReport& report) { PostMonitorEvent(report); });
}

CCollectProcDlg* CNudgerDlg::CollectProcDlg() const {
    return m_pCollectProcDlg.data();
}

void CNudgerDlg::OnCollectHosts() {
    // One sweep at a time: while one runs, its progress dialog comes to the front instead.
    if (m_bCollecting != 0 || m_collectWorker->IsBusy()) {
        if (m_pCollectProcDlg) {
            m_pCollectProcDlg->show();
            m_pCollectProcDlg->raise();
            m_pCollectProcDlg->activateWindow();
        }
        return;
    }

    const std::uint32_t local = NET_GetLocalAddress();
    if (local == 0) {
        NudgerMessageBox(this, res::String(res::IDS_NO_LOCAL_ADDRESS));
        return;
    }
    const std::uint32_t mask = NET_SweepNetmask(local);

    CCollectHostDlg dlg(this);
    dlg.m_dwStartAddress = (local & mask) + 1;
    dlg.m_dwEndAddress = (local | ~mask) - 1;
    dlg.m_dwNetmask = mask;
    // A negative timeout from the settings file is no unsigned number; offer 0 for it.
    dlg.m_uTimeout = static_cast<std::uint32_t>(std::max(m_options.COLLECT_HOST_ICMP_TIME_OUT, 0));
    if (dlg.DoModal() != QDialog::Accepted) {
        return;
    }
    std::uint32_t start = dlg.m_dwStartAddress;
    std::uint32_t end = dlg.m_dwEndAddress;
    if (start > end) {
        std::swap(start, end);
    }
    if (NudgerMessageBox(this, res::String(res::IDS_CONFIRM_COLLECT), MsgButtons::YesNo,
                         res::String(res::IDS_COLLECT_TITLE)) != MsgAnswer::Yes) {
        return;
    }

    // The option is a signed 32-bit number: a larger timeout is kept at its largest value.
    m_options.COLLECT_HOST_ICMP_TIME_OUT = static_cast<int32_t>(
        std::min<std::uint32_t>(dlg.m_uTimeout, std::numeric_limits<int32_t>::max()));
    CollectRequest request = CollectRequestOf(m_options, start, end, dlg.m_dwNetmask);
    const engine::RelayTable& relays = m_relayTable.Current(m_strSettingsPath);
    if (const engine::RelayRoute* route = engine::SweepRoute(relays, start, end)) {
        request.sweep = engine::RelayCollectSweep(route->destination, engine::RelayTimes{});
    }
    StartCollecting(request);
}

void CNudgerDlg::StartCollecting(const CollectRequest& request) {
    auto* progress = new CCollectProcDlg(this);
    progress->SetSweepRange(request.start, request.end);
    progress->show();
    m_pCollectProcDlg = progress;
    SetCollecting(1);
    m_nSweepHostsBefore = m_hosts.Count();
    m_nSweepFound = 0;
    if (!m_collectWorker->Start(request)) {
        // Only when an earlier sweep has not ended, which the command has ruled out.
        progress->DestroyWindow();
        SetCollecting(0);
    }
}

void CNudgerDlg::OnCollectAddress(const MONITOR_COLLECT_ADDRESS& report) {
    const std::uint32_t address = report.address;
    const QString text = QString::fromStdString(NET_FormatIPv4(address)).left(31);
    SetStatusText(res::Format(res::IDS_FMT_CHECK_IP_ADDRESS, {text}));
    if (m_pCollectProcDlg) {
        m_pCollectProcDlg->SetAddress(address);
    }
}

void CNudgerDlg::OnCollectFound(const MONITOR_COLLECT_FOUND& report) {
    m_nSweepFound = report.found;
    if (m_pCollectProcDlg) {
        m_pCollectProcDlg->SetCount(report.found);
    }
}

void CNudgerDlg::OnCollectDone(const MONITOR_COLLECT_DONE& report) {
    const CollectResult result = report.result;
    if (result == COLLECT_RESULT_NONE || result == COLLECT_RESULT_ADDED) {
        if (m_pCollectProcDlg) {
            m_pCollectProcDlg->DestroyWindow();
        }
        SetCollecting(0);
        SetStatusText(QString());
        OnSweepShown(m_nSweepFound, m_hosts.Count() - m_nSweepHostsBefore);
        if (result == COLLECT_RESULT_ADDED) {
            RebuildHostList();
            RequestRefresh();
        }
        return;
    }
    // A window that has closed during the sweep stopped it itself: no message then.
    if (m_bDestroyed) {
        return;
    }
    if (result == COLLECT_RESULT_CANCELLED) {
        NudgerMessageBox(this, res::String(res::IDS_COLLECT_CANCELED));
    } else if (result == COLLECT_RESULT_ICMP_FAILED) {
        NudgerMessageBox(this, res::String(res::IDS_ICMP_UNAVAILABLE));
    } else if (result == COLLECT_RESULT_FAILED) {
        ShowEngineMessage(this, engine::Message{report.messageId, report.messageArgs});
    }
}

// WM_COLLECT_STOP from the progress dialog: the sweep stops before its next address and
// reports the cancellation and its end itself.
void CNudgerDlg::OnCollectStop() {
    m_collectWorker->Stop();
}
