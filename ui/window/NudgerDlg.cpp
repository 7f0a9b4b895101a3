#include "ui/window/NudgerDlg.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>
#include <chrono>
#include <thread>

#include "core/Settings.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "ui/hostlist/HostListEditor.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/MonitorEvent.h"
#include "ui/window/SettingsNotices.h"
#include "ui/window/TrayIcon.h"
#include "ui/window/WakeFollowView.h"

CNudgerDlg::CNudgerDlg(QWidget* parent) : QMainWindow(parent) {
    setObjectName("CNudgerDlg");
    setWindowTitle(QStringLiteral("Nudger"));
    // A sizable window with a minimise box and no maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // No tool bar menu on a right click: the host list has its own.
    setContextMenuPolicy(Qt::NoContextMenu);

    auto* central = new QWidget(this);
    central->setObjectName("clientArea");
    auto* layout = new QVBoxLayout(central);
    m_listHost = new HostListView(central);
    m_editor = std::make_unique<HostListEditor>(m_hosts, *m_listHost, m_options, m_columnWidths);
    layout->addWidget(m_listHost);
    setCentralWidget(central);
    m_listHost->installEventFilter(this);
}

CNudgerDlg::~CNudgerDlg() {
    if (m_bInitialised && !m_bDestroyed) {
        OnDestroy();
    }
}

void CNudgerDlg::Step(std::string_view step) const {
    if (m_seams.onStep) {
        m_seams.onStep(step);
    }
}

bool CNudgerDlg::OnInitDialog() {
    if (m_bInitialised) {
        return true;
    }
    m_bInitialised = true;
    // The window's own resources: the template's caption (message boxes keep the program's
    // name), menu 129 with the About pop-up, and the commands with their accelerators (table 142).
    setWindowTitle(res::String(res::IDS_MAIN_CAPTION));
    CreateCommandActions();
    CreateMainMenu();
    Step("Menu");
    // The large and the small icon: the sizes a title bar and a task bar use, without
    // decoding and sending the large sizes every start.
    QIcon icon;
    for (int size : {16, 32, 48}) {
        icon.addPixmap(QPixmap::fromImage(res::AppIconImage(size)));
    }
    setWindowIcon(icon);
    CreateToolBar();
    Step("ToolBar");

    SettingsLocation settingsLocation;
    if (m_seams.settingsPath) {
        m_strSettingsPath = *m_seams.settingsPath;
    } else {
        settingsLocation =
            LocateSettingsFile(m_seams.executablePath.value_or(GetExecutablePath()));
        m_strSettingsPath = settingsLocation.path;
    }
    m_strExeDirectory = m_seams.exeDirectory ? *m_seams.exeDirectory : GetExeDirectory();
    Step("Paths");

    LoadSettings();
    InitHostList();
    LoadHosts();
    // DEFAULT_HOST is read now, so the file's text is gone before the rows are built.
    m_defaultHost = m_startupIni ? LoadDefaultHost(*m_startupIni, m_hosts.Count()) : std::nullopt;
    m_startupIni.reset();
    RebuildHostList();
    ApplyDefaultHost();
    UpdateToolbarState();
    Step("UpdateToolbarState");

    StartStatusWorker();
    Step("StartStatusWorker");
    StartFollowing();
    if (m_options.INIT_REFRESH == 1) {
        RequestRefresh();
        Step("InitRefresh");
    }
    SetAutoRefresh(m_options.AUTO_REFRESH);
    Step("SetAutoRefresh");
    if (m_options.ENABLE_REMOTE_SHUTDOWN == 0) {
        RemoveShutdownFromMainMenu();
    }
    Step("Ready");
    m_listHost->setFocus(Qt::OtherFocusReason);
    // The list may look empty for this reason alone: the user must not take the hosts for lost.
    ReportSettingsFilePassedOver(this, settingsLocation);
    return true;
}

int CNudgerDlg::DoModal() {
    OnInitDialog();
    if (m_bDestroyed) {
        return m_nResult;
    }
    QEventLoop loop;
    connect(this, &CNudgerDlg::Finished, &loop, &QEventLoop::quit);
    show();
    m_listHost->setFocus(Qt::OtherFocusReason);
    if (!m_bDestroyed) {
        loop.exec();
    }
    return m_nResult;
}

void CNudgerDlg::OnDestroy() {
    if (m_bDestroyed || !m_bInitialised) {
        return;
    }
    m_bDestroyed = true;
    Step("Destroy");
    StopAutoRefreshTimer();
    Step("StopAutoRefreshTimer");
    if (m_seams.shutdownWaitMs > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(m_seams.shutdownWaitMs));
    }
    Step("Wait");
    StopFollowing();
    StopStatusWorker();
    Step("StopStatusWorker");
    SaveSettings();
    Step("SaveSettings");
}

void CNudgerDlg::closeEvent(QCloseEvent* event) {
    if (CloseToTray(*event)) {
        event->ignore();
        return;
    }
    if (m_nResult == 0) {
        m_nResult = 1;  // the close button: ended as accepted
    }
    if (m_bInitialised && !m_bDestroyed) {
        // The settings keep the geometry the window had; hide it first so the pause before
        // the worker stops is not a frozen window.
        m_closingRect = CurrentWindowRect();
        hide();
        OnDestroy();
    }
    event->accept();
    emit Finished(m_nResult);
}

void CNudgerDlg::OnExit() {
    m_nResult = 2;  // ended as cancelled, without clearing the selection
    close();
}

void CNudgerDlg::OnOK() {}

void CNudgerDlg::OnCancel() {
    if (m_editor->SelectedCount() > 0) {
        m_editor->ClearSelection();
    }
}

bool CNudgerDlg::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::StatusTip:
            // The status pane shows only tips and collection progress.
            return true;
        default:
            break;
    }
    if (event->type() == WM_MONITOR_EVENT::EventType()) {
        OnMonitorEvent(static_cast<const WM_MONITOR_EVENT*>(event)->Report());
        return true;
    }
    if (event->type() == WM_COLLECT_STOP::EventType()) {
        OnCollectStop();
        return true;
    }
    return QMainWindow::event(event);
}

namespace {
// Enter and Escape never close the window: Enter does nothing, Escape clears the selection.
bool HandleDialogKey(CNudgerDlg& dlg, QKeyEvent* key) {
    if (key->modifiers() & ~Qt::KeypadModifier) {
        return false;
    }
    switch (key->key()) {
        case Qt::Key_Escape:
            dlg.OnCancel();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            dlg.OnOK();
            return true;
        default:
            return false;
    }
}
}  // namespace

void CNudgerDlg::keyPressEvent(QKeyEvent* event) {
    if (HandleDialogKey(*this, event)) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool CNudgerDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        OnToolTip(watched);
    }
    if (watched == m_listHost && event->type() == QEvent::KeyPress &&
        HandleDialogKey(*this, static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
