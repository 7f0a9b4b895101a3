#pragma once

#include <QIcon>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/HostArray.h"
#include "core/IniFile.h"
#include "core/Options.h"
#include "engine/Relay.h"
#include "engine/Wake.h"
#include "monitor/CollectWorker.h"
#include "monitor/PresenceNotes.h"
#include "monitor/StatusWorker.h"
#include "res/CommandIds.h"
#include "ui/hostlist/HostListView.h"

class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class CommandMenu;
class CCollectProcDlg;
class QCloseEvent;
class TrayIcon;
class WakeFollowView;
class HostListEditor;
class QTimerEvent;

// System commands that reach CNudgerDlg::OnSysCommand.
inline constexpr int SC_CLOSE = 0xF060;
inline constexpr int SC_MOUSEMENU = 0xF090;
inline constexpr int SC_KEYMENU = 0xF100;

// The main window: menu bar, tool bar, the host list and a one-pane status bar. It owns the
// host array and the options, reads the settings file at start and writes it once when it
// closes. Its commands ask and show; the changes of the array and the list's rows, the
// selection and the current host fields are the host-list editor's (HostListEditor). Its
// implementation is split by concern:
//   NudgerDlg.cpp          start-up, shut-down, events, keys
//   NudgerDlgHostList.cpp  list set-up, rebuild, list notifications, status text
//   NudgerDlgCommands.cpp  the command table, menus, tool bar, enabling, context menu
//   NudgerDlgMarks.cpp     active marks
//   NudgerDlgLayout.cpp    window geometry
//   NudgerDlgSettings.cpp  settings file glue
//   NudgerDlgMonitor.cpp   status worker, auto refresh, monitor events (hooks)
//   NudgerDlgEditing.cpp   host list editing commands (hooks)
//   NudgerDlgWakeup.cpp    wake-up and remote shutdown (hooks)
//   NudgerDlgTools.cpp     tool dialogs, options, collection (hooks)
//   NudgerDlgFollow.cpp    following wakes, the status bar's report, the tray icon
class CNudgerDlg : public QMainWindow {
    Q_OBJECT
  public:
    explicit CNudgerDlg(QWidget* parent = nullptr);
    ~CNudgerDlg() override;

    // ---- Seams for tests; set before OnInitDialog.
    struct Seams {
        std::optional<std::string> settingsPath;  // else beside the executable
        std::optional<std::string> executablePath;  // the one the settings file is found by
        std::optional<std::string> exeDirectory;  // where active.bmp and inactive.bmp lie
        int shutdownWaitMs = 1000;                // the pause before the worker is stopped
        std::function<void(std::string_view step)> onStep;  // start-up and shut-down steps
    };
    void SetSeams(Seams seams) { m_seams = std::move(seams); }

    // ---- Life (NudgerDlg.cpp)
    // Builds the window and reads the settings: the whole start-up. Returns true.
    bool OnInitDialog();
    // Shows the window and runs until it has closed; the result is 1 for a close, 2 for
    // Exit.
    int DoModal();
    // Shut-down: stops the timer and the worker, writes the settings. Runs once, when the
    // window closes (or at destruction when it never closed).
    void OnDestroy();
    void OnOK();      // Enter: nothing
    void OnCancel();  // Escape: clears the selection

    // ---- Host list (NudgerDlgHostList.cpp)
    void InitHostList();
    void RebuildHostList();
    void OnHostListItemChanged();
    void OnHostListDblClk(int row, int column);
    QString OnHostListGetInfoTip(int row);
    void OnHostListRClick(const QPoint& screenPos);
    HostListView& HostList() { return *m_listHost; }
    void SetStatusText(const QString& text);
    QString StatusText() const;
    // The texts of the host at row into the current host fields.
    void LoadCurrentHostFields(int row);

    // ---- Commands, menus, tool bar (NudgerDlgCommands.cpp)
    // Every command number the window routes, in table order.
    static std::vector<int> CommandIds();
    // The one action of a command, shared by the menu bar, the tool bar, the context menu
    // and the shortcut; object name "cmd<id>".
    QAction* CommandAction(int id) const;
    // Routes a command as its menu item, button or key would; false for an unknown number.
    bool RunCommand(int id);
    // The command's action when the menu bar holds it, else nullptr.
    QAction* MainMenuItem(int id) const;
    // The button the tool bar shows for the command's action (object name "tool<id>"); its
    // enabled state is the button's own.
    QToolButton* ToolbarButton(int id) const;
    QMenu* MainMenuPopup(int position) const;  // 0 File .. 3 Tool, 4 Help
    // The context menu with its item states set: the commands' actions, and an item of its
    // own (object name "ctx<id>") where its caption differs from the menu bar's.
    std::unique_ptr<QMenu> BuildContextMenu();
    void UpdateToolbarState();
    void UpdateMainMenuState();
    void OnSysCommand(int nID);
    static int FindMenuItemPos(const QMenu& popup);
    void OnExit();
    void OnAbout();

    // ---- Active marks (NudgerDlgMarks.cpp)
    void LoadActiveMarkImages();
    void UpdateActiveMarks(int index);
    void SetActiveMarkType(int type);
    void RecenterActiveMarks();
    CellColours OnListCustomDraw(int row, int column) const;
    // The indent that centres a 16-pixel image in a column of this width.
    static int MarkIndent(int columnWidth);
    // The tip of a row's mark: its state, what answered the last probe and when, then the
    // row's own tip (string 134).
    QString MarkTip(int row);

    // ---- Settings file (NudgerDlgSettings.cpp)
    void LoadSettings();
    int LoadHosts();
    void SaveSettings();
    void ApplyDefaultHost();
    WindowRect CurrentWindowRect() const;

    // ---- Monitoring (NudgerDlgMonitor.cpp). Hooks that the status worker fills in.
    void StartStatusWorker();
    void StopStatusWorker();
    void RequestRefresh();
    void StopAutoRefreshTimer();
    void SetAutoRefresh(int on);
    bool IsAutoRefreshRunning() const { return m_nAutoRefreshTimerId != 0; }
    void CheckHosts(int index);
    void OnRefresh();
    void OnActiveCheck();
    void OnAutoRefreshStart();
    void OnAutoRefreshStop();
    void OnTimer(int timerId);
    // Posts WM_MONITOR_EVENT to the window; callable from any thread.
    void PostMonitorEvent(const MonitorReport& report);
    void OnMonitorEvent(const MonitorReport& report);
    void OnCollectAddress(const MONITOR_COLLECT_ADDRESS& report);
    void OnCollectFound(const MONITOR_COLLECT_FOUND& report);
    void OnCollectDone(const MONITOR_COLLECT_DONE& report);
    void OnCollectStop();
    // The collecting flag; while it is 1 the window and its children show the busy cursor.
    void SetCollecting(int collecting);
    // The progress dialog of the running sweep, or nullptr (NudgerDlgCollect.cpp).
    CCollectProcDlg* CollectProcDlg() const;

    // ---- Host list editing (NudgerDlgEditing.cpp). Hooks.
    void OnAppend();
    void OnInsert();
    void OnEdit();
    void OnRemove();
    void OnCut();
    void OnCopy();
    void OnPaste();
    void OnSelectAll();
    void OnMoveUp();
    void OnMoveDown();
    bool EditHost(int row);
    void MoveHostUp(int row);
    void MoveHostDown(int row);

    // ---- Wake-up and shutdown (NudgerDlgWakeup.cpp). Each hands over to the engine and fills
    // the current host fields with the host it acted on last.
    void OnWakeup();
    bool WakeupHost(int index);
    // Sends one magic packet with PORT_NO; a failure is shown. The result of
    // WOL_SendMagicPacket.
    int SendMagicPacket(const std::string& ipAddr, const std::string& netMask,
                        const std::string& macAddr);
    void OnShutdown();
    void ShutdownHost(int row);

    // ---- Shutting down and suspending hosts over SSH (NudgerDlgPower.cpp).
    void OnSshShutdown();
    void OnSshSuspend();

    // ---- Tools (NudgerDlgTools.cpp). Hooks.
    void OnGetIpAddress();
    void OnGetMacAddress();
    void OnGetHostName();
    void OnSendIcmp();
    void OnCollectHosts();
    void OnOption();

    // ---- Following wakes, the status bar's report, the tray (NudgerDlgFollow.cpp)
    void StartFollowing();
    void StopFollowing();
    // A packet went to the host at row: the status bar says so, and the host is followed.
    void AfterWakeSent(int row, const tHostInfo& host, const engine::HostWake& wake);
    void OnPassShown();                       // a pass's marks are shown
    void OnSweepShown(int found, int added);  // a sweep ended
    void UpdateTray();
    // True when a close of the window only hides it (CLOSE_TO_TRAY).
    bool CloseToTray(const QCloseEvent& event);
    // The status bar's report of the last action, and of the last pass.
    void SetStatusReport(const QString& text);
    QString StatusReportText() const;
    QString StatusPassText() const;
    TrayIcon* Tray() const { return m_tray.get(); }  // nullptr: the desktop has no tray

  signals:
    // Each command as the table routes it (tests watch it).
    void CommandRouted(int id);
    void Finished(int result);

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    // Tests see and change the state below only through this one class.
    friend class NudgerDlgTestAccess;

    // ---- State. Options are named by their settings keys: m_options.PORT_NO, ...
    std::string m_strSettingsPath;
    std::string m_strExeDirectory;  // with a trailing '/'
    Options m_options;
    ColumnWidths m_columnWidths{};
    int m_nAutoRefreshTimerId = 0;
    int m_bCollecting = 0;
    HostArray m_hosts;
    // Every change of m_hosts and the list's rows, the selection and the current host fields
    // (m_strCurHostName, ...); made with the list, gone before the array it edits.
    std::unique_ptr<HostListEditor> m_editor;

    void Step(std::string_view step) const;
    // After the editor built the rows anew (NudgerDlgHostList.cpp).
    void ShowRebuilt(bool selectionLost);
    // Append and Insert (NudgerDlgEditing.cpp): the dialog for a new host, and the new host at
    // index.
    bool AddNewHost(int index);
    void MoveHost(int row, int to);  // Move Up and Move Down
    // Commands (NudgerDlgCommands.cpp)
    void CreateCommandActions();
    void CreateMainMenu();
    void CreateToolBar();
    void RemoveShutdownFromMainMenu();
    void SetMenuItemStates(CommandMenu& menu, bool contextMenu) const;
    bool OnToolTip(QObject* watched);
    // Layout (NudgerDlgLayout.cpp)
    void ApplyInitialGeometry(const WindowGeometry& stored);
    // Wake-up (NudgerDlgWakeup.cpp): the window's rules, and its other-network question.
    engine::WakeRules WindowWakeRules();
    bool AskOtherNetwork(const tHostInfo& host);
    // Over SSH (NudgerDlgPower.cpp): asks once, then runs the action on each selected host.
    void PowerSelectedHosts(bool suspend);
    void AdjustForFrame();
    int ComputedColumnWidth(int column) const;

    Seams m_seams;
    HostListView* m_listHost = nullptr;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_statusPane = nullptr;
    std::map<int, QAction*> m_commands;
    std::vector<CommandMenu*> m_mainPopups;
    std::vector<QIcon> m_markImages;      // by state image number - 1
    std::optional<IniFile> m_startupIni;  // the settings file as read at start-up
    engine::RelayTableFile m_relayTable;  // its [RELAY], read again when the file changes
    std::optional<int> m_defaultHost;     // its DEFAULT_HOST, when it names a row
    std::optional<QSize> m_pendingOuterSize;
    std::optional<WindowRect> m_closingRect;  // the window's rectangle as it closed
    bool m_bInitialised = false;
    bool m_bDestroyed = false;
    int m_nResult = 0;

    // Monitoring (NudgerDlgMonitor.cpp, NudgerDlgCollect.cpp). Declared after m_hosts, so
    // that the workers are gone before the host array they use.
    void ShowPendingMessage(const PendingMessage& message);
    void StartCollecting(const CollectRequest& request);
    std::unique_ptr<StatusWorker> MakeStatusWorker();
    std::unique_ptr<CollectWorker> MakeCollectWorker();
    PresenceNotes m_presenceNotes;  // what answered each host, for the marks' tips
    std::unique_ptr<StatusWorker> m_statusWorker = MakeStatusWorker();
    std::unique_ptr<CollectWorker> m_collectWorker = MakeCollectWorker();
    QPointer<CCollectProcDlg> m_pCollectProcDlg;

    // Following wakes (NudgerDlgFollow.cpp); gone before the hosts and options it reads.
    QLabel* m_statusReport = nullptr;
    QLabel* m_statusPass = nullptr;
    int m_nSweepHostsBefore = 0;
    int m_nSweepFound = 0;
    std::unique_ptr<TrayIcon> m_tray;
    std::unique_ptr<WakeFollowView> m_wakeFollow;
};
