// The command table, the menus, the tool bar, and the enabling of their items.
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "res/CommandIds.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "ui/AboutDlg.h"
#include "ui/CommandMenu.h"
#include "ui/ModalRunner.h"
#include "ui/NudgerDlg.h"

namespace {

// Dynamic property holding the command id on menu items and tool bar widgets; FindMenuItemPos and
// OnToolTip read it back to recognise them.
constexpr const char* kCommandProperty = "nudgerCommand";

// Every command number and its handler: the one place where commands are routed, whether
// they come from the menu bar, the context menu, the tool bar or an accelerator.
struct CommandEntry {
    int id;
    void (CNudgerDlg::*handler)();
};
// CreateCommandActions makes one QAction per entry; an id missing here has no action, so
// RunCommand returns false and menu or tool bar items for it do nothing.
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
    {res::IDM_ABOUTBOX, &CNudgerDlg::OnAbout},
};

// Commands enabled exactly while at least one row is selected.
constexpr int kNeedSelection[] = {res::ID_INSERT,   res::ID_EDIT,      res::ID_REMOVE,
                                  res::ID_EDIT_CUT, res::ID_EDIT_COPY, res::ID_ACTIVE_CHECK,
                                  res::ID_WAKEUP};

// Linear scan of the seven ids in kNeedSelection; for example ID_EDIT gives true, while ID_MOVE_UP
// gives false because moves need exactly one row and are handled apart.
bool NeedsSelection(int id) {
    for (int candidate : kNeedSelection) {
        if (candidate == id) {
            return true;
        }
    }
    return false;
}

// Null for an id with no entry, so callers can probe for commands absent from a menu or the tool
// bar without inserting into the map as operator[] would.
QAction* Lookup(const std::map<int, QAction*>& items, int id) {
    const auto it = items.find(id);
    return it == items.end() ? nullptr : it->second;
}

}  // namespace

std::vector<int> CNudgerDlg::CommandIds() {
    std::vector<int> ids;
    for (const CommandEntry& entry : kCommandTable) {
        ids.push_back(entry.id);
    }
    return ids;
}

// Makes the window-owned action through which every route reaches a handler; menu or tool bar
// items triggered before this has run find no action in m_commands and do nothing.
void CNudgerDlg::CreateCommandActions() {
    for (const CommandEntry& entry : kCommandTable) {
        auto* action = new QAction(this);
        action->setObjectName(QStringLiteral("cmd%1").arg(entry.id));
        // With the action added to the window, WindowShortcut lets its keys work while any child
        // of the window has the focus.
        action->setShortcutContext(Qt::WindowShortcut);
        const auto handler = entry.handler;
        const int id = entry.id;
        // CommandRouted is emitted before the handler runs, so listeners see the id ahead of the
        // handler's effects.
        connect(action, &QAction::triggered, this, [this, id, handler] {
            emit CommandRouted(id);
            (this->*handler)();
        });
        addAction(action);
        m_commands[id] = action;
    }
    // Accelerator table 142: the keys go to the window whatever has the focus in it.
    for (const res::Accelerator& accelerator : res::AcceleratorTable142()) {
        // Accelerators for commands not in the table are skipped; several keys for one command
        // accumulate, because the existing shortcuts are kept and the new key is appended.
        if (QAction* action = Lookup(m_commands, accelerator.command)) {
            QList<QKeySequence> keys = action->shortcuts();
            keys.append(accelerator.key);
            action->setShortcuts(keys);
        }
    }
}

QAction* CNudgerDlg::CommandAction(int id) const {
    return Lookup(m_commands, id);
}

// Triggering the action runs the same lambda as a shortcut, so CommandRouted is emitted whatever
// the route.
bool CNudgerDlg::RunCommand(int id) {
    QAction* action = CommandAction(id);
    if (action == nullptr) {
        return false;
    }
    action->trigger();
    return true;
}

// The disabled property is checked again here, since it leaves the action triggerable in Qt terms;
// this also covers a trigger() call that never passes through CommandMenu's event handlers.
void CNudgerDlg::RouteMenuItem(QAction* item, int id) {
    if (IsMenuItemEnabled(item)) {
        RunCommand(id);
    }
}

// Pop-ups are numbered in creation order, Menu129's first and the help pop-up last, and
// MainMenuPopup's positions rely on that order.
void CNudgerDlg::CreateMainMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("menuBar");
    int position = 0;
    // position is captured by reference and advanced per pop-up, giving the names popup0, popup1
    // and so on.
    auto addPopup = [&](const QString& title) {
        auto* popup = new CommandMenu(title, this);
        popup->setObjectName(QStringLiteral("popup%1").arg(position++));
        // Opening the menu bar is the menu activation: the item states are set then.
        connect(popup, &QMenu::aboutToShow, this, [this] { OnSysCommand(SC_MOUSEMENU); });
        bar->addMenu(popup);
        m_mainPopups.push_back(popup);
        return popup;
    };
    auto addItem = [&](QMenu* popup, int id, const QString& caption) {
        QAction* item = popup->addAction(caption);
        item->setObjectName(QStringLiteral("menu%1").arg(id));
        item->setProperty(kCommandProperty, id);
        // The item itself is captured so that RouteMenuItem checks this item's own disabled
        // property.
        connect(item, &QAction::triggered, this, [this, item, id] { RouteMenuItem(item, id); });
        // A later item with the same id replaces the earlier one in m_menuItems, although both
        // stay in their menus.
        m_menuItems[id] = item;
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
        const res::Popup& help = res::HelpMenu();
        QMenu* popup = addPopup(res::String(help.titleId));
        for (const res::MenuEntry& entry : help.entries) {
            // Separators of the help pop-up are dropped, unlike those of the other pop-ups.
            if (!entry.IsSeparator()) {
                addItem(popup, entry.command, res::String(entry.captionId));
            }
        }
    }
}

QAction* CNudgerDlg::MainMenuItem(int id) const {
    return Lookup(m_menuItems, id);
}

// Counts pop-ups in creation order; a position outside the list, such as 3 with only three
// pop-ups, gives null.
QMenu* CNudgerDlg::MainMenuPopup(int position) const {
    if (position < 0 || position >= static_cast<int>(m_mainPopups.size())) {
        return nullptr;
    }
    return m_mainPopups[static_cast<size_t>(position)];
}

void CNudgerDlg::CreateToolBar() {
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName("toolBar");
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->toggleViewAction()->setVisible(false);
    for (int id : res::ToolbarLayout()) {
        // An id of 0 in the layout stands for a separator.
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        // The caption and the tool tip both come from the string with the command's own id.
        auto* button = new QAction(QIcon(res::ToolbarImage(id)), res::String(id), m_toolBar);
        button->setObjectName(QStringLiteral("tool%1").arg(id));
        button->setToolTip(res::String(id));
        // Buttons go straight to RunCommand without the menu's disabled property, so only the
        // setEnabled calls in UpdateToolbarState hold them back.
        connect(button, &QAction::triggered, this, [this, id] { RunCommand(id); });
        m_toolBar->addAction(button);
        // Tags the button widget with its id and makes the window its event filter; OnToolTip
        // later reads the id from the watched widget.
        if (QWidget* widget = m_toolBar->widgetForAction(button)) {
            widget->setProperty(kCommandProperty, id);
            widget->installEventFilter(this);
        }
        m_toolButtons[id] = button;
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
}

QAction* CNudgerDlg::ToolbarButton(int id) const {
    return Lookup(m_toolButtons, id);
}

// Returns true only for objects tagged with a command id, such as the tool buttons, and false for
// any other object.
bool CNudgerDlg::OnToolTip(QObject* watched) {
    const QVariant id = watched->property(kCommandProperty);
    if (!id.isValid()) {
        return false;
    }
    // The tip of a button is its command's status prompt, shown in the status bar too.
    SetStatusText(res::String(id.toInt()));
    return true;
}

// Index among all actions, separators included, of the first item tagged ID_SHUTDOWN, or -1 when
// there is none.
int CNudgerDlg::FindMenuItemPos(const QMenu& popup) {
    const QList<QAction*> items = popup.actions();
    for (int i = 0; i < items.size(); ++i) {
        if (items[i]->property(kCommandProperty).toInt() == res::ID_SHUTDOWN) {
            return i;
        }
    }
    return -1;
}

namespace {
// Deletes the Shutdown Windows Host item and the separator before it.
void RemoveShutdownItem(QMenu& popup) {
    const int position = CNudgerDlg::FindMenuItemPos(popup);
    if (position < 0) {
        return;
    }
    // The action list is copied before anything is removed, so both positions stay valid while the
    // two actions go.
    const QList<QAction*> items = popup.actions();
    // At position 0 there is nothing before the item, so only the item is deleted.
    if (position > 0) {
        QAction* separator = items[position - 1];
        popup.removeAction(separator);
        delete separator;
    }
    QAction* item = items[position];
    popup.removeAction(item);
    delete item;
}
}  // namespace

// Only pop-up 3 is searched; the id also leaves m_menuItems so that later state updates no longer
// reach the deleted action.
void CNudgerDlg::RemoveShutdownFromMainMenu() {
    if (QMenu* tool = MainMenuPopup(3)) {
        if (FindMenuItemPos(*tool) >= 0) {
            RemoveShutdownItem(*tool);
            m_menuItems.erase(res::ID_SHUTDOWN);
        }
    }
}

// Only four kinds of buttons change: selection commands need at least one row, moves need exactly
// one, and the two auto-refresh buttons follow the timer, Start while it is stopped and Stop while
// it runs; any other button keeps its state.
void CNudgerDlg::UpdateToolbarState() {
    const int selected = m_listHost->SelectedCount();
    const bool timer = IsAutoRefreshRunning();
    for (const auto& [id, button] : m_toolButtons) {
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

// Sets only the disabled property, never setEnabled, so items keep their enabled look. Select All
// is off only when every row is already selected, for example 3 of 3; with 0 rows it stays on.
// Shutdown follows the selection only in the main menu and is left untouched in the context menu,
// as are ids not listed here.
void CNudgerDlg::SetMenuItemStates(const std::map<int, QAction*>& items, bool contextMenu) const {
    const int selected = m_listHost->SelectedCount();
    const int rows = m_listHost->RowCount();
    const bool timer = IsAutoRefreshRunning();
    for (const auto& [id, item] : items) {
        if (NeedsSelection(id)) {
            SetMenuItemEnabled(item, selected >= 1);
        } else if (id == res::ID_EDIT_SELECT_ALL) {
            SetMenuItemEnabled(item, !(selected >= 1 && selected == rows));
        } else if (id == res::ID_AUTO_REFRESH_START) {
            SetMenuItemEnabled(item, !timer);
        } else if (id == res::ID_AUTO_REFRESH_STOP) {
            SetMenuItemEnabled(item, timer);
        } else if (id == res::ID_SHUTDOWN && !contextMenu) {
            SetMenuItemEnabled(item, selected >= 1);
        } else if (id == res::ID_APPEND || id == res::ID_EDIT_PASTE || id == res::ID_REFRESH) {
            SetMenuItemEnabled(item, true);
        }
    }
}

void CNudgerDlg::UpdateMainMenuState() {
    SetMenuItemStates(m_menuItems, false);
}

// Built anew for each right click, so it follows the current options and selection; Shutdown and
// the action before it are removed when remote shutdown is off, before the item states are set.
std::unique_ptr<QMenu> CNudgerDlg::BuildContextMenu() {
    auto menu = std::make_unique<CommandMenu>();
    menu->setObjectName("contextMenu");
    std::map<int, QAction*> items;
    for (const res::MenuEntry& entry : res::Menu136().entries) {
        if (entry.IsSeparator()) {
            menu->addSeparator();
            continue;
        }
        QAction* item = menu->addAction(res::String(entry.captionId));
        const int id = entry.command;
        item->setObjectName(QStringLiteral("ctx%1").arg(id));
        item->setProperty(kCommandProperty, id);
        connect(item, &QAction::triggered, this, [this, item, id] { RouteMenuItem(item, id); });
        items[id] = item;
    }
    if (m_options.ENABLE_REMOTE_SHUTDOWN == 0) {
        RemoveShutdownItem(*menu);
        items.erase(res::ID_SHUTDOWN);
    }
    SetMenuItemStates(items, true);
    return menu;
}

void CNudgerDlg::OnHostListRClick(const QPoint& screenPos) {
    // The caller owns the menu, and it is destroyed when this returns.
    std::unique_ptr<QMenu> menu = BuildContextMenu();
    RunPopupMenu(*menu, screenPos);
}

// The low four bits of nID are ignored, so a command with flag bits set still matches. About
// returns before the tool bar update; every other command refreshes the tool bar, and the two menu
// activations also refresh the main menu items.
void CNudgerDlg::OnSysCommand(int nID) {
    if ((nID & 0xFFF0) == res::IDM_ABOUTBOX) {
        OnAbout();
        return;
    }
    UpdateToolbarState();
    switch (nID & 0xFFF0) {
        case SC_CLOSE:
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
    CAboutDlg about(this);
    RunModal(about);
}
