// Monitoring: the status worker, auto refresh, and the events the workers post.
//
// Hooks for the status worker and auto refresh: start-up and shut-down already call them in
// their places; until the worker exists they do nothing (SetAutoRefresh only keeps the
// option, so that it is written back as it was read).
#include <QCoreApplication>

#include "ui/MonitorEvent.h"
#include "ui/NudgerDlg.h"

// Start-up: create the refresh event, set the run flag and start the worker thread.
void CNudgerDlg::StartStatusWorker() {}

// Shut-down: clear the run flag, signal the refresh event and join the worker.
void CNudgerDlg::StopStatusWorker() {}

// Signal the refresh event: one check pass over every host; never blocks.
void CNudgerDlg::RequestRefresh() {}

// Shut-down: kill the auto-refresh timer if it runs; AUTO_REFRESH keeps its value.
void CNudgerDlg::StopAutoRefreshTimer() {}

// Start or stop the auto-refresh timer (timer id in m_nAutoRefreshTimerId), then
// AUTO_REFRESH = on.
void CNudgerDlg::SetAutoRefresh(int on) {
    m_options.AUTO_REFRESH = on;
}

// Probe one host (index >= 0) or all (index < 0) on the calling thread; flags only.
void CNudgerDlg::CheckHosts(int /*index*/) {}

void CNudgerDlg::OnRefresh() {}
void CNudgerDlg::OnActiveCheck() {}
void CNudgerDlg::OnAutoRefreshStart() {}
void CNudgerDlg::OnAutoRefreshStop() {}
void CNudgerDlg::OnTimer(int /*timerId*/) {}

// The sweep's progress and end (collection).
void CNudgerDlg::OnCollectAddress(std::int64_t /*address*/) {}
void CNudgerDlg::OnCollectFound(std::int64_t /*found*/) {}
void CNudgerDlg::OnCollectDone(std::int64_t /*result*/) {}
// WM_COLLECT_STOP from the progress dialog.
void CNudgerDlg::OnCollectStop() {}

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

void CNudgerDlg::PostMonitorEvent(int code, std::int64_t argument) {
    QCoreApplication::postEvent(this, new MonitorEvent(code, argument));
}

void CNudgerDlg::OnMonitorEvent(int code, std::int64_t argument) {
    switch (code) {
        case MONITOR_STATUS_UPDATED:
            UpdateActiveMarks(-1);
            break;
        case MONITOR_RECENTER_MARKS:
            RecenterActiveMarks();
            break;
        case MONITOR_COLLECT_ADDRESS:
            OnCollectAddress(argument);
            break;
        case MONITOR_COLLECT_FOUND:
            OnCollectFound(argument);
            break;
        case MONITOR_COLLECT_DONE:
            OnCollectDone(argument);
            break;
        default:
            break;  // unknown codes are ignored
    }
}
