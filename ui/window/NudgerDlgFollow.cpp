// Following wakes, the status bar's report of the last action, pass or sweep, and the tray
// icon. The probes are the follower's (monitor/WakeFollower.cpp); this is the window's side.
#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>

#include "monitor/PresenceFlag.h"
#include "res/Resources.h"
#include "ui/window/FollowTexts.h"
#include "ui/window/NudgerDlg.h"
#include "ui/window/TrayIcon.h"
#include "ui/window/WakeFollowView.h"

void CNudgerDlg::StartFollowing() {
    // The last action (a wake, a sweep, a follow's end) and the last pass, side by side, so
    // that the pass a wake or a sweep asks for never hides what the action did.
    m_statusReport = new QLabel(this);
    m_statusReport->setObjectName("statusReport");
    statusBar()->addPermanentWidget(m_statusReport);
    m_statusPass = new QLabel(this);
    m_statusPass->setObjectName("statusPass");
    statusBar()->addPermanentWidget(m_statusPass);

    m_wakeFollow = std::make_unique<WakeFollowView>(m_hosts, *m_listHost, m_options);
    m_listHost->SetMarkOverlay(
        [this](int row) { return m_wakeFollow ? m_wakeFollow->MarkOverlay(row) : QString(); });
    connect(m_wakeFollow.get(), &WakeFollowView::Ended, this, [this](int row, const QString& text) {
        if (row >= 0) {
            UpdateActiveMarks(row);
        }
        SetStatusReport(text);
        UpdateTray();
    });
    connect(m_wakeFollow.get(), &WakeFollowView::WakingChanged, this, &CNudgerDlg::UpdateTray);

    if (!TrayIcon::Available()) {
        return;
    }
    TrayIcon::Window window;
    window.hosts = [this] {
        std::vector<TrayIcon::Host> hosts;
        for (const HostArray::Entry& entry : m_hosts.Entries()) {
            hosts.push_back({FollowHostName(entry.host),
                             m_wakeFollow->IsWaking(entry.id)
                                 ? WakingWord()
                                 : StateWord(PresenceFromFlag(entry.host.bActive))});
        }
        return hosts;
    };
    window.wake = [this](int row) { OnHostListDblClk(row, 0); };
    window.refresh = [this] { OnRefresh(); };
    window.visible = [this] { return isVisible(); };
    window.show = [this] {
        show();
        raise();
        activateWindow();
    };
    window.hide = [this] { hide(); };
    window.quit = [this] { OnExit(); };
    m_tray = std::make_unique<TrayIcon>(windowIcon(), std::move(window));
    UpdateTray();
}

void CNudgerDlg::StopFollowing() {
    if (m_wakeFollow) {
        m_wakeFollow->Stop();
    }
    m_tray.reset();
}

void CNudgerDlg::AfterWakeSent(int row, const tHostInfo& host, const engine::HostWake& wake) {
    SetStatusReport(WokenText(host, wake));
    if (m_wakeFollow) {
        m_wakeFollow->Follow(row);
    }
}

void CNudgerDlg::OnPassShown() {
    if (m_statusPass != nullptr) {
        m_statusPass->setText(PassText(CountStates(m_hosts.Snapshot()), QTime::currentTime()));
    }
    UpdateTray();
}

void CNudgerDlg::OnSweepShown(int found, int added) {
    added = std::max(0, added);  // the list only grows during a sweep; never report less
    SetStatusReport(SweepText(found, added, std::max(0, found - added)));
}

void CNudgerDlg::UpdateTray() {
    if (!m_tray) {
        return;
    }
    StateCounts counts;
    for (const HostArray::Entry& entry : m_hosts.Entries()) {
        if (m_wakeFollow && m_wakeFollow->IsWaking(entry.id)) {
            ++counts.waking;
            continue;
        }
        const StateCounts one = CountStates({entry.host});
        counts.up += one.up;
        counts.silent += one.silent;
        counts.down += one.down;
        counts.other += one.other;
        counts.unknown += one.unknown;
    }
    m_tray->SetToolTip(TrayToolTip(counts));
}

bool CNudgerDlg::CloseToTray(const QCloseEvent& event) {
    // Only the window's own close button: Exit, Quit and the signals end the program.
    if (m_options.CLOSE_TO_TRAY == 0 || !m_tray || !m_tray->IsVisible() || !event.spontaneous() ||
        m_nResult != 0 || !m_bInitialised || m_bDestroyed) {
        return false;
    }
    hide();
    return true;
}

void CNudgerDlg::SetStatusReport(const QString& text) {
    if (m_statusReport != nullptr) {
        m_statusReport->setText(text);
    }
}

QString CNudgerDlg::StatusReportText() const {
    return m_statusReport != nullptr ? m_statusReport->text() : QString();
}

QString CNudgerDlg::StatusPassText() const {
    return m_statusPass != nullptr ? m_statusPass->text() : QString();
}
