// The command table, the menus, the tool bar, and the enabling of their items.
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "res/CommandIds.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "ui/dialogs/AboutDlg.h"
#include "ui/kit/CommandMenu.h"
#include "ui/kit/ModalRunner.h"
#include "ui/hostlist/HostListEditor.h"
#include "ui/window/NudgerDlg.h"

namespace {

// Property key that ties an action, a tool button or a context item to its command number;
// CommandOf and OnToolTip read it back, and an object without it reads as 0 through toInt.
constexpr const char* kCommandProperty = "nudgerCommand";

// Every command number and its handler: the one place where commands are routed, whether
// they come from the menu bar, the context menu, the tool bar or an accelerator.
struct CommandEntry {
    int id;
    // A member of the window taking no arguments; the action's lambda calls it on this window
    // after emitting CommandRouted.
    void (CNudgerDlg::*handler)();
};
// Its order is the order CommandIds returns and the order in which CreateCommandActions makes the
// actions.
constexpr CommandEntry kCommandTable[] = {
    {res::ID_APP_EXIT, &CNudgerDlg::OnExit},
    {res::ID_APPEND, &CNudgerDlg::OnAppend},
    {res::ID_INSERT, &CNudgerDlg::OnInsert},
    {res::ID_EDIT, &CNudgerDlg::OnEdit},
    {res::ID_REMOVE, &CNudgerDlg::OnRemove},
    {res::ID_EDIT_CUT, &CNudgerDlg::OnCut},
    {res::ID_EDIT_COPY, &CNudgerDlg::OnCopy},
    {res::ID_EDIT_PASTE, &CNudgerDlg::OnPaste},
    {res::ID_EDIT_SELECT_ALL, &CNudgerDlg::OnSelectAll},
    {res::ID_MOVE_UP, &CNudgerDlg::OnMoveUp},
    {res::ID_MOVE_DOWN, &CNudgerDlg::OnMoveDown},
    {res::ID_REFRESH, &CNudgerDlg::OnRefresh},
    {res::ID_ACTIVE_CHECK, &CNudgerDlg::OnActiveCheck},
    {res::ID_AUTO_REFRESH_START, &CNudgerDlg::OnAutoRefreshStart},
    {res::ID_AUTO_REFRESH_STOP, &CNudgerDlg::OnAutoRefreshStop},
    {res::ID_WAKEUP, &CNudgerDlg::OnWakeup},
    {res::ID_GET_IP_ADDRESS, &CNudgerDlg::OnGetIpAddress},
    {res::ID_GET_MAC_ADDRESS, &CNudgerDlg::OnGetMacAddress},
    {res::ID_GET_HOST_NAME, &CNudgerDlg::OnGetHostName},
    {res::ID_SEND_ICMP, &CNudgerDlg::OnSendIcmp},
    {res::ID_COLLECT_HOSTS, &CNudgerDlg::OnCollectHosts},
    {res::ID_SHUTDOWN, &CNudgerDlg::OnShutdown},
    {res::ID_OPTION, &CNudgerDlg::OnOption},
    {res::ID_SSH_SHUTDOWN, &CNudgerDlg::OnSshShutdown},
    {res::ID_SSH_SUSPEND, &CNudgerDlg::OnSshSuspend},
    {res::IDM_ABOUTBOX, &CNudgerDlg::OnAbout},
};

// Commands enabled exactly while at least one row is selected.
constexpr int kNeedSelection[] = {res::ID_INSERT,   res::ID_EDIT,      res::ID_REMOVE,
                                  res::ID_EDIT_CUT, res::ID_EDIT_COPY, res::ID_ACTIVE_CHECK,
                                  res::ID_WAKEUP,   res::ID_SSH_SHUTDOWN, res::ID_SSH_SUSPEND};

// A linear search of kNeedSelection: ID_WAKEUP gives true, while ID_MOVE_UP gives false because it
// has its own rule of exactly one selected row.
bool NeedsSelection(int id) {
    for (int candidate : kNeedSelection) {
        if (candidate == id) {
            return true;
        }
    }
    return false;
}

// Separators and actions without the property give 0, and no enabling rule below tests for 0, so
// their state is left alone.
int CommandOf(const QAction* item) {
    return item->property(kCommandProperty).toInt();
}

}  // namespace

// Built anew from kCommandTable on each call, and static, so it can be asked without a window.
std::vector<int> CNudgerDlg::CommandIds() {
    std::vector<int> ids;
    for (const CommandEntry& entry : kCommandTable) {
        ids.push_back(entry.id);
    }
    return ids;
}

// Must run before CreateMainMenu, CreateToolBar and BuildContextMenu, which use the action that
// CommandAction returns as it is; each command they list needs its action made here first.
void CNudgerDlg::CreateCommandActions() {
    for (const CommandEntry& entry : kCommandTable) {
        auto* action = new QAction(this);
        action->setObjectName(QStringLiteral("cmd%1").arg(entry.id));
        action->setProperty(kCommandProperty, entry.id);
        // The tool bar shows the icon; the menus never did.
        action->setIconVisibleInMenu(false);
        // With WindowShortcut and the action added to the window below, the keys work while any
        // child has the focus, even when no visible menu holds the action.
        action->setShortcutContext(Qt::WindowShortcut);
        const auto handler = entry.handler;
        const int id = entry.id;
        // id and handler are captured by value so each action keeps its own entry; the signal
        // comes before the handler, so a watcher sees the command even when the handler then runs
        // a modal dialog.
        connect(action, &QAction::triggered, this, [this, id, handler] {
            emit CommandRouted(id);
            (this->*handler)();
        });
        addAction(action);
        m_commands[id] = action;
    }
    // Accelerator table 142: the keys go to the window whatever has the focus in it.
    for (const res::Accelerator& accelerator : res::AcceleratorTable142()) {
        // An accelerator for a number without an action is skipped; keys are appended, so a
        // command listed twice in the table answers to both keys.
        if (QAction* action = CommandAction(accelerator.command)) {
            QList<QKeySequence> keys = action->shortcuts();
            keys.append(accelerator.key);
            action->setShortcuts(keys);
        }
    }
}

QAction* CNudgerDlg::CommandAction(int id) const {
    const auto it = m_commands.find(id);
    return it == m_commands.end() ? nullptr : it->second;
}

// Goes through the same triggered lambda as a click or key, so CommandRouted is emitted and the
// table's handler runs.
bool CNudgerDlg::RunCommand(int id) {
    QAction* action = CommandAction(id);
    if (action == nullptr) {
        return false;
    }
    action->trigger();
    return true;
}

// Pop-ups are numbered in the order they are added, Menu129's first and then Help, which gives
// MainMenuPopup its positions: popup0, popup1 and so on.
void CNudgerDlg::CreateMainMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("menuBar");
    int position = 0;
    // position is captured by reference, so each call takes the next number.
    auto addPopup = [&](const QString& title) {
        auto* popup = new CommandMenu(title, this);
        popup->setObjectName(QStringLiteral("popup%1").arg(position++));
        // Opening the menu bar is the menu activation: the item states are set then.
        connect(popup, &QMenu::aboutToShow, this, [this] { OnSysCommand(SC_MOUSEMENU); });
        bar->addMenu(popup);
        m_mainPopups.push_back(popup);
        return popup;
    };
    // The caption is set on the shared action, so it becomes the command's text wherever the
    // action appears; BuildContextMenu compares its own captions with this text.
    auto addItem = [&](QMenu* popup, int id, const QString& caption) {
        QAction* action = CommandAction(id);
        action->setText(caption);
        popup->addAction(action);
    };
    for (const res::Popup& source : res::Menu129()) {
        QMenu* popup = addPopup(res::String(source.titleId));
        for (const res::MenuEntry& entry : source.entries) {
            if (entry.IsSeparator()) {
                popup->addSeparator();
            } else {
                addItem(popup, entry.command, res::String(entry.captionId));
            }
        }
    }
    // The About item cannot join the window menu that the window manager draws, so it has a
    // pop-up of its own, present only when its caption is.
    if (!res::String(res::IDS_ABOUTBOX).isEmpty()) {
        // Only the Help pop-up's commands are added; its separators are dropped.
        const res::Popup& help = res::HelpMenu();
        QMenu* popup = addPopup(res::String(help.titleId));
        for (const res::MenuEntry& entry : help.entries) {
            if (!entry.IsSeparator()) {
                addItem(popup, entry.command, res::String(entry.captionId));
            }
        }
    }
}

// Returns as soon as any pop-up holds the action; an unknown number gives a null action and falls
// through to nullptr, as does ID_SHUTDOWN once it has been taken out of the Tool pop-up.
QAction* CNudgerDlg::MainMenuItem(int id) const {
    QAction* action = CommandAction(id);
    for (const QMenu* popup : m_mainPopups) {
        if (action != nullptr && popup->actions().contains(action)) {
            return action;
        }
    }
    return nullptr;
}

// A negative or too-large position gives nullptr; with IDS_ABOUTBOX empty there is no Help pop-up,
// so position 4 gives nullptr.
QMenu* CNudgerDlg::MainMenuPopup(int position) const {
    if (position < 0 || position >= static_cast<int>(m_mainPopups.size())) {
        return nullptr;
    }
    return m_mainPopups[static_cast<size_t>(position)];
}

// A 0 in ToolbarLayout marks a separator; hiding the toggle view action keeps the bar out of the
// window's own view menu, so it cannot be hidden.
void CNudgerDlg::CreateToolBar() {
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName("toolBar");
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->toggleViewAction()->setVisible(false);
    for (int id : res::ToolbarLayout()) {
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* action = CommandAction(id);
        action->setIcon(res::ToolbarIcon(id));
        // The tip is the string whose number is the command's, the same text OnToolTip puts in the
        // status bar.
        action->setToolTip(res::String(id));
        m_toolBar->addAction(action);
        // The button gets the command property too and this window as its event filter, so its
        // events pass through eventFilter, where OnToolTip can read the number.
        if (QWidget* button = m_toolBar->widgetForAction(action)) {
            button->setObjectName(QStringLiteral("tool%1").arg(id));
            button->setProperty(kCommandProperty, id);
            button->installEventFilter(this);
        }
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
}

// Only actions placed on the tool bar count; qobject_cast gives nullptr when the widget for the
// action is no QToolButton.
QToolButton* CNudgerDlg::ToolbarButton(int id) const {
    QAction* action = CommandAction(id);
    if (action == nullptr || !m_toolBar->actions().contains(action)) {
        return nullptr;
    }
    return qobject_cast<QToolButton*>(m_toolBar->widgetForAction(action));
}

// False for an object without the property, so the caller can let the event go on; true once the
// status text is set.
bool CNudgerDlg::OnToolTip(QObject* watched) {
    const QVariant id = watched->property(kCommandProperty);
    if (!id.isValid()) {
        return false;
    }
    // The tip of a button is its command's status prompt, shown in the status bar too.
    SetStatusText(res::String(id.toInt()));
    return true;
}

// Looks only for ID_SHUTDOWN; the index counts separators as items of popup.actions(), and -1
// means it is absent.
int CNudgerDlg::FindMenuItemPos(const QMenu& popup) {
    const QList<QAction*> items = popup.actions();
    for (int i = 0; i < items.size(); ++i) {
        if (CommandOf(items[i]) == res::ID_SHUTDOWN) {
            return i;
        }
    }
    return -1;
}

namespace {
// Takes the Shutdown Windows Host item out of the menu and deletes the separator before it.
void RemoveShutdownItem(QMenu& popup) {
    const int position = CNudgerDlg::FindMenuItemPos(popup);
    if (position < 0) {
        return;
    }
    // items is a copy taken before any removal, so items[position] still names the Shutdown action
    // after the separator before it has gone: in [Send ICMP, Collect, separator, Shutdown],
    // position 3 removes index 2 and then index 3.
    const QList<QAction*> items = popup.actions();
    if (position > 0) {
        QAction* separator = items[position - 1];
        popup.removeAction(separator);
        // The separator is deleted, but the command action is only removed from the menu: the
        // window owns it, keeps it in m_commands, and other menus share it.
        delete separator;
    }
    popup.removeAction(items[position]);
}
}  // namespace

void CNudgerDlg::RemoveShutdownFromMainMenu() {
    // Position 3 is the Tool pop-up.
    if (QMenu* tool = MainMenuPopup(3)) {
        if (FindMenuItemPos(*tool) >= 0) {
            RemoveShutdownItem(*tool);
        }
    }
}

// Move Up and Move Down need exactly one selected row, so two selected disable them; buttons of
// commands no branch names keep their state.
void CNudgerDlg::UpdateToolbarState() {
    const int selected = m_editor->SelectedCount();
    const bool timer = IsAutoRefreshRunning();
    // The state is the button's own: the menus draw the same action enabled, and its
    // shortcut runs whatever the button shows.
    for (QAction* action : m_toolBar->actions()) {
        QWidget* button = action->isSeparator() ? nullptr : m_toolBar->widgetForAction(action);
        if (button == nullptr) {
            continue;
        }
        const int id = CommandOf(action);
        if (NeedsSelection(id)) {
            button->setEnabled(selected >= 1);
        } else if (id == res::ID_MOVE_UP || id == res::ID_MOVE_DOWN) {
            button->setEnabled(selected == 1);
        } else if (id == res::ID_AUTO_REFRESH_START) {
            button->setEnabled(!timer);
        } else if (id == res::ID_AUTO_REFRESH_STOP) {
            button->setEnabled(timer);
        }
    }
}

// Select All is disabled only when every row is selected and at least one is, so 3 of 3 disables
// it while 0 of 0 leaves it enabled; in the context menu Shutdown keeps its state, and Append,
// Paste and Refresh are always enabled; other items, Move Up and Move Down among them, are not
// touched.
void CNudgerDlg::SetMenuItemStates(CommandMenu& menu, bool contextMenu) const {
    const int selected = m_editor->SelectedCount();
    const int rows = m_editor->RowCount();
    const bool timer = IsAutoRefreshRunning();
    for (QAction* item : menu.actions()) {
        if (item->isSeparator()) {
            continue;
        }
        const int id = CommandOf(item);
        if (NeedsSelection(id)) {
            menu.SetItemEnabled(item, selected >= 1);
        } else if (id == res::ID_EDIT_SELECT_ALL) {
            menu.SetItemEnabled(item, !(selected >= 1 && selected == rows));
        } else if (id == res::ID_AUTO_REFRESH_START) {
            menu.SetItemEnabled(item, !timer);
        } else if (id == res::ID_AUTO_REFRESH_STOP) {
            menu.SetItemEnabled(item, timer);
        } else if (id == res::ID_SHUTDOWN && !contextMenu) {
            menu.SetItemEnabled(item, selected >= 1);
        } else if (id == res::ID_APPEND || id == res::ID_EDIT_PASTE || id == res::ID_REFRESH) {
            menu.SetItemEnabled(item, true);
        }
    }
}

// contextMenu is false, so here Shutdown follows the selection.
void CNudgerDlg::UpdateMainMenuState() {
    for (CommandMenu* popup : m_mainPopups) {
        SetMenuItemStates(*popup, false);
    }
}

// Built anew for each right click, so its states match the moment; the caller owns the menu and
// the items made here.
std::unique_ptr<QMenu> CNudgerDlg::BuildContextMenu() {
    auto menu = std::make_unique<CommandMenu>();
    menu->setObjectName("contextMenu");
    for (const res::MenuEntry& entry : res::Menu136().entries) {
        if (entry.IsSeparator()) {
            menu->addSeparator();
            continue;
        }
        const int id = entry.command;
        const QString caption = res::String(entry.captionId);
        QAction* action = CommandAction(id);
        // Compared with the caption that CreateMainMenu gave the shared action.
        if (action->text() == caption) {
            menu->addAction(action);
            continue;
        }
        // This menu words the command differently (Refresh); a caption belongs to the
        // action, so the item is one of its own that runs the command.
        QAction* item = menu->addAction(caption);
        item->setObjectName(QStringLiteral("ctx%1").arg(id));
        item->setProperty(kCommandProperty, id);
        // Runs through RunCommand, so CommandRouted and the handler are those of the shared
        // action.
        connect(item, &QAction::triggered, this, [this, id] { RunCommand(id); });
    }
    if (m_options.ENABLE_REMOTE_SHUTDOWN == 0) {
        RemoveShutdownItem(*menu);
    }
    // Set after the Shutdown item may have gone, so only the items left get states.
    SetMenuItemStates(*menu, true);
    return menu;
}

// The menu lives until RunPopupMenu returns and is freed with the unique_ptr.
void CNudgerDlg::OnHostListRClick(const QPoint& screenPos) {
    std::unique_ptr<QMenu> menu = BuildContextMenu();
    RunPopupMenu(*menu, screenPos);
}

void CNudgerDlg::OnSysCommand(int nID) {
    // The low four bits are masked off, as with system commands: 0xF105 & 0xFFF0 is 0xF100,
    // SC_KEYMENU; About is tested first, so it skips the tool-bar update.
    if ((nID & 0xFFF0) == res::IDM_ABOUTBOX) {
        OnAbout();
        return;
    }
    // Every other number updates the tool bar, even the numbers the switch ignores.
    UpdateToolbarState();
    switch (nID & 0xFFF0) {
        case SC_CLOSE:
            // close() sends a close event, which closeEvent handles, rather than destroying the
            // window directly.
            close();
            break;
        case SC_MOUSEMENU:
        case SC_KEYMENU:
            UpdateMainMenuState();
            break;
        default:
            break;
    }
}

void CNudgerDlg::OnAbout() {
    // The dialog lives on the stack, so it is destroyed when this method returns.
    CAboutDlg about(this);
    RunModal(about);
}
