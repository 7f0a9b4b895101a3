// Monitoring: the status worker, auto refresh, and the events the workers post.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>
#include <QTimerEvent>
#include <cstdint>
#include <variant>

#include "core/RefreshPeriod.h"
#include "core/base/Address.h"
#include "monitor/ProbeMethod.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "ui/dialogs/CollectProcDlg.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/MonitorEvent.h"
#include "ui/hostlist/HostListEditor.h"
#include "ui/window/NudgerDlg.h"

namespace {

// Keeps the wait cursor up for a command that blocks the window.
class WaitCursor {
  public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

std::unique_ptr<StatusWorker> CNudgerDlg::MakeStatusWorker() {
    auto worker = std::make_unique<StatusWorker>(
        m_hosts, [this](const MonitorReport& report) { PostMonitorEvent(report); },
        [this](const PendingMessage& message) {
            if (QThread::currentThread() == thread()) {
                ShowPendingMessage(message);  // Active Check and the editing commands
                return;
            }
            // The worker waits for the dismissal; the box belongs to the window thread.
            QMetaObject::invokeMethod(
                this, [this, message] { ShowPendingMessage(message); }, Qt::QueuedConnection);
        });
    // On the worker's thread: the notes and the host array take their own locks.
    worker->SetPresenceNote([this](HostArray::HostId id, const PresenceAnswer& answer) {
        if (const std::optional<tHostInfo> host = m_hosts.Find(id)) {
            m_presenceNotes.Store(id, host->szIpAddr, answer, std::chrono::system_clock::now());
        }
        m_presenceNotes.Prune(m_hosts);
    });
    return worker;
}

void CNudgerDlg::ShowPendingMessage(const PendingMessage& message) {
    // A window that has closed shows nothing more; its worker has been released already.
    if (!m_bDestroyed && !message.IsDismissed()) {
        NudgerMessageBox(this, QString::fromStdString(message.Text()));
    }
    message.Dismiss();
}

// Start-up: set the run flag and start the worker thread with the options as loaded.
void CNudgerDlg::StartStatusWorker() {
    m_statusWorker->SetOptions(m_options);
    m_statusWorker->Start();
}

// Shut-down: clear the run flag, signal the refresh event and join the worker. A running
// sweep is stopped as its Stop button would and joined too, so that the hosts it found are
// in the array before the settings are written.
void CNudgerDlg::StopStatusWorker() {
    m_collectWorker->Stop();
    m_statusWorker->Stop();
    m_collectWorker->Join();
    if (m_pCollectProcDlg) {
        m_pCollectProcDlg->DestroyWindow();
    }
    if (m_bCollecting != 0) {
        SetCollecting(0);
    }
}

// Signal the refresh event: one check pass over every host; never blocks. The worker takes
// the options as they are now, so a change in the options dialog reaches the next pass.
void CNudgerDlg::RequestRefresh() {
    m_statusWorker->SetOptions(m_options);
    m_statusWorker->RequestRefresh();
}

// Shut-down: kill the auto-refresh timer if it runs; AUTO_REFRESH keeps its value.
void CNudgerDlg::StopAutoRefreshTimer() {
    if (m_nAutoRefreshTimerId != 0) {
        killTimer(m_nAutoRefreshTimerId);
        m_nAutoRefreshTimerId = 0;
    }
}

// Start or stop the auto-refresh timer, then AUTO_REFRESH = on. A running timer keeps the
// period it was started with.
void CNudgerDlg::SetAutoRefresh(int on) {
    if (on != 0) {
        if (m_nAutoRefreshTimerId == 0) {
            m_nAutoRefreshTimerId = startTimer(AutoRefreshPeriodMs(m_options.TIMER_INTERVAL));
            RequestRefresh();
            UpdateToolbarState();
        }
    } else if (m_nAutoRefreshTimerId != 0) {
        StopAutoRefreshTimer();
        UpdateToolbarState();
    }
    m_options.AUTO_REFRESH = on;
}

// Probe one host (index >= 0) or all (index < 0) on the calling thread; flags only.
void CNudgerDlg::CheckHosts(int index) {
    m_statusWorker->SetOptions(m_options);
    m_statusWorker->CheckHosts(index);
}

void CNudgerDlg::OnRefresh() {
    WaitCursor wait;
    RequestRefresh();
    UpdateToolbarState();
}

void CNudgerDlg::OnActiveCheck() {
    WaitCursor wait;
    // The rows as selected now: a failure message may run an event loop meanwhile.
    const std::vector<int> rows = m_editor->SelectedRows();
    if (ParallelProbeCount(m_options.PARALLEL_PROBES) > 1 && rows.size() > 1) {
        // All at once: the wait is one timeout, not one per silent row.
        m_statusWorker->SetOptions(m_options);
        m_statusWorker->CheckHosts(rows);
        for (const int row : rows)
            UpdateActiveMarks(row);
        return;
    }
    for (int row : rows) {
        CheckHosts(row);
        UpdateActiveMarks(row);
    }
}

void CNudgerDlg::OnAutoRefreshStart() {
    SetAutoRefresh(1);
}

void CNudgerDlg::OnAutoRefreshStop() {
    SetAutoRefresh(0);
}

void CNudgerDlg::OnTimer(int timerId) {
    if (timerId != 0 && timerId == m_nAutoRefreshTimerId) {
        RequestRefresh();
    }
}

void CNudgerDlg::timerEvent(QTimerEvent* event) {
    OnTimer(event->timerId());
    QMainWindow::timerEvent(event);
}

void CNudgerDlg::SetCollecting(int collecting) {
    m_bCollecting = collecting;
    if (collecting != 0) {
        setCursor(Qt::WaitCursor);
        m_listHost->viewport()->setCursor(Qt::WaitCursor);
    } else {
        unsetCursor();
        m_listHost->viewport()->unsetCursor();
    }
}

void CNudgerDlg::PostMonitorEvent(const MonitorReport& report) {
    QCoreApplication::postEvent(this, new WM_MONITOR_EVENT(report));
}

void CNudgerDlg::OnMonitorEvent(const MonitorReport& report) {
    struct Handlers {
        CNudgerDlg& dlg;
        void operator()(const MONITOR_STATUS_UPDATED&) const {
            dlg.UpdateActiveMarks(-1);
            dlg.OnPassShown();
        }
        void operator()(const MONITOR_RECENTER_MARKS&) const { dlg.RecenterActiveMarks(); }
        void operator()(const MONITOR_COLLECT_ADDRESS& r) const { dlg.OnCollectAddress(r); }
        void operator()(const MONITOR_COLLECT_FOUND& r) const { dlg.OnCollectFound(r); }
        void operator()(const MONITOR_COLLECT_DONE& r) const { dlg.OnCollectDone(r); }
    };
    std::visit(Handlers{*this}, report);
}
