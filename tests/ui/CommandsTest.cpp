// Routing of commands, the enabling of tool bar buttons and menu items, menus and keys.
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <set>

#include "res/CommandIds.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "tests/ui/UiTest.h"
#include "ui/kit/CommandMenu.h"
#include "ui/hostlist/HostListView.h"
#include "ui/window/NudgerDlgTestAccess.h"

namespace {

using Commands = DlgTest;

// The commands a spy saw, in order.
std::vector<int> Routed(const QSignalSpy& spy) {
    std::vector<int> ids;
    for (const QList<QVariant>& call : spy) {
        ids.push_back(call.at(0).toInt());
    }
    return ids;
}

// The items of a menu as "<prefix><command>", "-" for a separator.
std::vector<std::string> ItemNames(const QMenu& menu, const std::string& prefix) {
    std::vector<std::string> names;
    for (const QAction* item : menu.actions()) {
        QString name = item->objectName();
        // The pattern strips the leading run of lowercase letters, so "cmd32777" and "ctx32777"
        // both become "32777", and with prefix "menu" the entry reads "menu32777". A separator is
        // recorded as "-" whatever its name.
        name.remove(QRegularExpression("^[a-z]+"));  // "cmd" of a command's action
        names.push_back(item->isSeparator() ? "-" : prefix + name.toStdString());
    }
    return names;
}

// The item of a command in a menu: its action, or an item of the menu's own.
QAction* ItemOf(const QMenu& menu, int id) {
    // Only the menu's direct actions are searched. The shared "cmd" action and the context menu's
    // own "ctx" item both match, and the first one in menu order wins. nullptr means the menu
    // lacks the command.
    for (QAction* item : menu.actions()) {
        const QString name = item->objectName();
        if (name == QStringLiteral("cmd%1").arg(id) || name == QStringLiteral("ctx%1").arg(id)) {
            return item;
        }
    }
    return nullptr;
}

// Whether choosing the command in the menu bar runs it; false when the menu bar lacks it.
bool MainMenuItemEnabled(const CNudgerDlg& dlg, int id) {
    // Because the loop condition declares popup, the walk stops at the first position where
    // MainMenuPopup yields null. The first popup holding the command decides, through
    // IsMenuItemEnabled rather than the action's own enabled flag, since a disabled item is still
    // drawn enabled.
    for (int position = 0; QMenu* popup = dlg.MainMenuPopup(position); ++position) {
        if (QAction* item = ItemOf(*popup, id)) {
            return IsMenuItemEnabled(*popup, item);
        }
    }
    return false;
}

// Routing only: the handlers run on an empty list, and whatever they ask is dismissed.
TEST_F(Commands, EveryCommandNumberIsRoutedByOneTable) {
    // With no hosts, every handler runs on an empty list, and DismissUnscripted answers whatever
    // dialog or message a handler raises.
    Start(HostsSettings(0));
    answers.DismissUnscripted();
    QSignalSpy spy(dlg.get(), &CNudgerDlg::CommandRouted);
    const std::vector<int> ids = CNudgerDlg::CommandIds();
    const std::set<int> table(ids.begin(), ids.end());
    // Each known command must be in the routing table and own an action named "cmd<id>". That
    // action must be the one CommandAction returns, and triggering it must route that same number.
    for (int id : res::kAllCommands) {
        EXPECT_TRUE(table.count(id)) << id;
        if (id == res::ID_APP_EXIT) {
            continue;  // would close the window
        }
        QAction* action = dlg->findChild<QAction*>(QStringLiteral("cmd%1").arg(id));
        ASSERT_NE(action, nullptr) << id;
        EXPECT_EQ(action, dlg->CommandAction(id));
        action->trigger();
        ASSERT_FALSE(spy.isEmpty());
        // takeLast removes the emission it reads. Together with the final isEmpty check, this
        // proves that each trigger routed exactly one command, its own.
        EXPECT_EQ(spy.takeLast().at(0).toInt(), id);
    }
    // A number absent from the table is refused: RunCommand returns false and nothing reaches the
    // spy.
    EXPECT_FALSE(dlg->RunCommand(12345));
    EXPECT_TRUE(spy.isEmpty());
}

// Menu bar, tool bar, context menu and keys hold the same action of a command; only the
// context menu's Refresh, worded differently, is an item of its own that runs the command.
TEST_F(Commands, MenusToolBarAndKeysShareOneActionPerCommand) {
    // Remote shutdown is switched on so that the shutdown command also has menu items to compare,
    // and one host gives the handlers a row.
    Start(HostsSettings(1, "ENABLE_REMOTE_SHUTDOWN=1\n"));
    answers.DismissUnscripted();
    for (int id : CNudgerDlg::CommandIds()) {
        QAction* action = dlg->CommandAction(id);
        ASSERT_NE(action, nullptr) << id;
        // A command may have no menu bar item or no tool bar button, so only those present are
        // compared with the shared action.
        if (QAction* item = dlg->MainMenuItem(id)) {
            EXPECT_EQ(item, action) << id;
        }
        if (QToolButton* button = dlg->ToolbarButton(id)) {
            EXPECT_EQ(button->defaultAction(), action) << id;
        }
    }
    EXPECT_EQ(dlg->CommandAction(res::ID_WAKEUP)->shortcut(), QKeySequence("Ctrl+W"));
    std::unique_ptr<QMenu> context = dlg->BuildContextMenu();
    // Each non-separator item is either a shared "cmd" action or an own "ctx" item, and mid(3)
    // drops either three-letter prefix to read the number.
    for (QAction* item : context->actions()) {
        if (item->isSeparator()) {
            continue;
        }
        const QString name = item->objectName();
        if (name.startsWith("ctx")) {
            EXPECT_EQ(name.mid(3).toInt(), res::ID_REFRESH);
            EXPECT_EQ(item->text(), res::String(res::IDS_MENU_REFRESH_CONTEXT));
        } else {
            EXPECT_EQ(item, dlg->CommandAction(name.mid(3).toInt())) << name.toStdString();
        }
    }
    QSignalSpy spy(dlg.get(), &CNudgerDlg::CommandRouted);
    // The script picks the own Refresh item. A single ID_REFRESH in the spy shows that this item
    // runs through the same table as the shared action.
    answers.AnswerMenu([](QMenu& menu) { return ItemOf(menu, res::ID_REFRESH); });
    dlg->OnHostListRClick(QPoint());
    EXPECT_EQ(Routed(spy), std::vector<int>{res::ID_REFRESH});
}

TEST_F(Commands, AcceleratorsReachTheirCommandsFromTheList) {
    Start(HostsSettings(0));
    answers.DismissUnscripted();
    QSignalSpy spy(dlg.get(), &CNudgerDlg::CommandRouted);
    // The keys go to the focused list. With no hosts, each handler only routes and opens nothing
    // that needs a real row.
    dlg->HostList().setFocus();
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int command;
    };
    const Key keys[] = {
        {Qt::Key_Delete, Qt::NoModifier, res::ID_REMOVE},
        {Qt::Key_X, Qt::ControlModifier, res::ID_EDIT_CUT},
        {Qt::Key_C, Qt::ControlModifier, res::ID_EDIT_COPY},
        {Qt::Key_V, Qt::ControlModifier, res::ID_EDIT_PASTE},
        {Qt::Key_A, Qt::ControlModifier, res::ID_EDIT_SELECT_ALL},
        {Qt::Key_U, Qt::ControlModifier, res::ID_MOVE_UP},
        {Qt::Key_D, Qt::ControlModifier, res::ID_MOVE_DOWN},
        {Qt::Key_R, Qt::ControlModifier, res::ID_REFRESH},
        {Qt::Key_P, Qt::ControlModifier, res::ID_ACTIVE_CHECK},
        {Qt::Key_W, Qt::ControlModifier, res::ID_WAKEUP},
    };
    // The expected list is built in click order, so the comparison also shows that each key routed
    // exactly one command, in sequence.
    std::vector<int> expected;
    for (const Key& key : keys) {
        QTest::keyClick(&dlg->HostList(), key.key, key.modifiers);
        expected.push_back(key.command);
    }
    EXPECT_EQ(Routed(spy), expected);
}

TEST_F(Commands, EscapeClearsTheSelectionAndEnterDoesNothing) {
    // One row is already selected after Start with DEFAULT_HOST set, as the count of two after
    // selecting row 2 shows.
    Start(HostsSettings(3, "DEFAULT_HOST=1\n"));
    HostListView& list = dlg->HostList();
    list.SetSelected(2, true);
    ASSERT_EQ(list.SelectedCount(), 2);
    QSignalSpy finished(dlg.get(), &CNudgerDlg::Finished);
    QSignalSpy routed(dlg.get(), &CNudgerDlg::CommandRouted);
    // Neither Return nor keypad Enter may change the selection, route a command or end the dialog.
    QTest::keyClick(&list, Qt::Key_Return);
    QTest::keyClick(&list, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(list.SelectedCount(), 2);
    QTest::keyClick(&list, Qt::Key_Escape);
    EXPECT_EQ(list.SelectedCount(), 0);
    // A second Escape with nothing selected must not close the window either; the isVisible and
    // empty Finished checks below cover this.
    QTest::keyClick(&list, Qt::Key_Escape);
    // The keys also reach the window when something else has the focus.
    list.SetSelected(0, true);
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_EQ(list.SelectedCount(), 0);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_TRUE(routed.isEmpty());
    // Settings were never saved, so no close path ran.
    EXPECT_EQ(Count("SaveSettings"), 0);
}

// The tool bar table: n selected rows, auto refresh off (no timer runs yet).
TEST_F(Commands, ToolbarButtonsFollowTheSelection) {
    Start(HostsSettings(3));
    HostListView& list = dlg->HostList();
    const int needOne[] = {res::ID_INSERT,   res::ID_EDIT,      res::ID_REMOVE,
                           res::ID_EDIT_CUT, res::ID_EDIT_COPY, res::ID_ACTIVE_CHECK,
                           res::ID_WAKEUP};
    const int always[] = {res::ID_APPEND, res::ID_EDIT_PASTE, res::ID_REFRESH};
    for (int selected : {0, 1, 2, 3}) {
        SCOPED_TRACE(selected);
        // SelectRows(0, selected - 1) with selected 0 passes (0, -1), which selects nothing; with
        // 2 it selects rows 0 and 1. No UpdateToolbarState call is made here because the selection
        // change refreshes the buttons itself.
        list.SelectRows(0, selected - 1);  // selection changes update the buttons themselves
        ASSERT_EQ(list.SelectedCount(), selected);
        for (int id : needOne) {
            EXPECT_EQ(dlg->ToolbarButton(id)->isEnabled(), selected >= 1) << id;
        }
        for (int id : always) {
            EXPECT_TRUE(dlg->ToolbarButton(id)->isEnabled()) << id;
        }
        // The move buttons need exactly one row, so with 0, 2 or 3 selected they are off.
        EXPECT_EQ(dlg->ToolbarButton(res::ID_MOVE_UP)->isEnabled(), selected == 1);
        EXPECT_EQ(dlg->ToolbarButton(res::ID_MOVE_DOWN)->isEnabled(), selected == 1);
        EXPECT_TRUE(dlg->ToolbarButton(res::ID_AUTO_REFRESH_START)->isEnabled());
        EXPECT_FALSE(dlg->ToolbarButton(res::ID_AUTO_REFRESH_STOP)->isEnabled());
    }
    // With a running auto-refresh timer the two buttons swap.
    Inside(*dlg).AutoRefreshTimerId() = 1;
    // The forced nonzero timer id only shows on the buttons after this explicit refresh, since no
    // selection change triggers one.
    dlg->UpdateToolbarState();
    EXPECT_FALSE(dlg->ToolbarButton(res::ID_AUTO_REFRESH_START)->isEnabled());
    EXPECT_TRUE(dlg->ToolbarButton(res::ID_AUTO_REFRESH_STOP)->isEnabled());
    // The id is zeroed again so the window is not left recording a timer that was never started.
    Inside(*dlg).AutoRefreshTimerId() = 0;
}

TEST_F(Commands, ToolbarHasFourteenButtonsWithTipsInTheStatusBar) {
    Start();
    auto* bar = dlg->findChild<QToolBar*>("toolBar");
    ASSERT_NE(bar, nullptr);
    std::vector<int> buttons;
    for (QAction* action : bar->actions()) {
        if (!action->isSeparator()) {
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            ASSERT_NE(button, nullptr);
            // A button's object name has four characters before the command number, which mid(4)
            // drops. The same number indexes the button's tool tip string.
            buttons.push_back(button->objectName().mid(4).toInt());
            EXPECT_EQ(action, dlg->CommandAction(buttons.back()));
            EXPECT_EQ(button->toolTip(), res::String(buttons.back()));
            EXPECT_FALSE(button->icon().isNull());
        }
    }
    EXPECT_EQ(buttons, res::ToolbarCommands());
    // The order and contents must match res::ToolbarCommands exactly.
    ASSERT_EQ(buttons.size(), 14u);
    // The count is 14 buttons plus 5 separator actions.
    EXPECT_EQ(bar->actions().size(), 14 + 5);

    QWidget* wakeup = dlg->ToolbarButton(res::ID_WAKEUP);
    // A tool tip event on the wakeup button must copy the button's text into the status bar pane.
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), wakeup->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(wakeup, &tip);
    EXPECT_EQ(dlg->StatusText(), res::String(res::ID_WAKEUP));
    // A status tip (as menus send them) does not replace the pane's text.
    QStatusTipEvent statusTip(QStringLiteral("something else"));
    QApplication::sendEvent(dlg.get(), &statusTip);
    EXPECT_EQ(dlg->StatusText(), res::String(res::ID_WAKEUP));
}

TEST_F(Commands, InfoTipOfAnyRowIsString134AndGoesToTheStatusBar) {
    Start(HostsSettings(2));
    HostListView& list = dlg->HostList();
    // The tip is aimed at the center of row 1, column 2 and sent to the viewport, which is the
    // widget under the mouse in a list. Row 0 through OnHostListGetInfoTip must give the same
    // text, so the tip does not depend on the row.
    const QRect cell = list.visualRect(list.Rows().index(1, 2));
    QHelpEvent tip(QEvent::ToolTip, cell.center(), list.viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(list.viewport(), &tip);
    EXPECT_EQ(dlg->StatusText(), res::String(res::IDS_WAKE_TIP));
    EXPECT_EQ(dlg->OnHostListGetInfoTip(0), res::String(res::IDS_WAKE_TIP));
}

// Move Up and Move Down: buttons need exactly one row, their menu items do not.
TEST_F(Commands, MoveButtonsAreDisabledWithTwoRowsWhileTheirMenuItemsStayEnabled) {
    Start(HostsSettings(3));
    // Two of three rows are selected. SC_MOUSEMENU then opens the menu bar, which is when the main
    // menu's item states are set.
    dlg->HostList().SelectRows(0, 1);
    dlg->OnSysCommand(SC_MOUSEMENU);
    EXPECT_FALSE(dlg->ToolbarButton(res::ID_MOVE_UP)->isEnabled());
    EXPECT_FALSE(dlg->ToolbarButton(res::ID_MOVE_DOWN)->isEnabled());
    EXPECT_TRUE(MainMenuItemEnabled(*dlg, res::ID_MOVE_UP));
    EXPECT_TRUE(MainMenuItemEnabled(*dlg, res::ID_MOVE_DOWN));
    // The context menu is built fresh, so its states reflect the current two-row selection.
    std::unique_ptr<QMenu> context = dlg->BuildContextMenu();
    EXPECT_TRUE(IsMenuItemEnabled(*context, ItemOf(*context, res::ID_MOVE_UP)));
    EXPECT_TRUE(IsMenuItemEnabled(*context, ItemOf(*context, res::ID_MOVE_DOWN)));
}

TEST_F(Commands, MenuItemRulesInBothMenus) {
    Start(HostsSettings(2, "ENABLE_REMOTE_SHUTDOWN=1\n"));
    HostListView& list = dlg->HostList();
    struct Case {
        int first, last;  // selected rows
        bool needOne, selectAll;
    };
    // The cases are zero, one and both of two rows. With both selected, Select All is off, since
    // no row is left to add.
    const Case cases[] = {{0, -1, false, true}, {0, 0, true, true}, {0, 1, true, false}};
    for (const Case& c : cases) {
        // This traces the selected-row count: 0, 1, 2.
        SCOPED_TRACE(c.last - c.first + 1);
        list.SelectRows(c.first, c.last);
        // The main menu states are set explicitly here instead of by opening the menu bar.
        dlg->UpdateMainMenuState();
        std::unique_ptr<QMenu> context = dlg->BuildContextMenu();
        auto contextItemEnabled = [&](int id) {
            return IsMenuItemEnabled(*context, ItemOf(*context, id));
        };
        for (int id : {res::ID_INSERT, res::ID_EDIT, res::ID_REMOVE, res::ID_EDIT_CUT,
                       res::ID_EDIT_COPY, res::ID_ACTIVE_CHECK, res::ID_WAKEUP}) {
            EXPECT_EQ(MainMenuItemEnabled(*dlg, id), c.needOne) << id;
            EXPECT_EQ(contextItemEnabled(id), c.needOne) << id;
        }
        for (int id :
             {res::ID_APPEND, res::ID_EDIT_PASTE, res::ID_REFRESH, res::ID_AUTO_REFRESH_START}) {
            EXPECT_TRUE(MainMenuItemEnabled(*dlg, id)) << id;
            EXPECT_TRUE(contextItemEnabled(id)) << id;
        }
        EXPECT_FALSE(MainMenuItemEnabled(*dlg, res::ID_AUTO_REFRESH_STOP));
        EXPECT_FALSE(contextItemEnabled(res::ID_AUTO_REFRESH_STOP));
        EXPECT_EQ(MainMenuItemEnabled(*dlg, res::ID_EDIT_SELECT_ALL), c.selectAll);
        EXPECT_EQ(contextItemEnabled(res::ID_EDIT_SELECT_ALL), c.selectAll);
        // Shutdown: the main menu item needs a selection, the context menu's never does.
        EXPECT_EQ(MainMenuItemEnabled(*dlg, res::ID_SHUTDOWN), c.needOne);
        EXPECT_TRUE(contextItemEnabled(res::ID_SHUTDOWN));
    }
}

TEST_F(Commands, MainMenuStatesAreSetOnlyWhenTheMenuBarOpens) {
    Start(HostsSettings(2));
    QAction* wakeup = dlg->MainMenuItem(res::ID_WAKEUP);
    // Popup 3 is the one holding the wakeup item; its full contents are listed in the shutdown
    // test.
    QMenu* tool = dlg->MainMenuPopup(3);
    dlg->HostList().SelectRows(0, 0);
    // SC_KEYMENU opens the menu bar as the keyboard would, setting the states for one selected
    // row.
    dlg->OnSysCommand(SC_KEYMENU);
    EXPECT_TRUE(IsMenuItemEnabled(*tool, wakeup));
    dlg->HostList().SelectRows(0, -1);
    EXPECT_TRUE(IsMenuItemEnabled(*tool, wakeup));  // stale until the menu bar opens again
    // Emitting aboutToShow directly runs the same state update as showing the menu, which now sees
    // no selection.
    emit tool->aboutToShow();
    EXPECT_FALSE(IsMenuItemEnabled(*tool, wakeup));
}

// A disabled item looks enabled but choosing it does nothing; enabling it again works.
// (Select All: disabled while every row is selected, and harmless to run.)
TEST_F(Commands, DisabledMenuItemIsDrawnEnabledButCannotBeChosen) {
    Start(HostsSettings(2));
    QSignalSpy spy(dlg.get(), &CNudgerDlg::CommandRouted);
    HostListView& list = dlg->HostList();
    // With both of two rows selected, Select All is disabled.
    list.SelectRows(0, 1);
    dlg->OnSysCommand(SC_MOUSEMENU);
    QMenu* edit = dlg->MainMenuPopup(1);
    QAction* selectAll = dlg->MainMenuItem(res::ID_EDIT_SELECT_ALL);
    ASSERT_FALSE(IsMenuItemEnabled(*edit, selectAll));
    // The action itself stays enabled, so only IsMenuItemEnabled reveals the disabled state.
    EXPECT_TRUE(selectAll->isEnabled());  // drawn as enabled

    // The menu stays open when the disabled item is clicked, or chosen with Return or its
    // mnemonic letter.
    edit->popup(dlg->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
    dlg->OnSysCommand(SC_MOUSEMENU);
    // This is the center of the Select All item inside the open popup, reused for both clicks
    // below.
    const QPoint at = edit->actionGeometry(selectAll).center();
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(edit->isVisible());
    // Making the item active lets Return target it.
    edit->setActiveAction(selectAll);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(edit->isVisible());
    QTest::keyClick(edit, Qt::Key_S);
    EXPECT_TRUE(edit->isVisible());
    // None of the three attempts routed anything.
    EXPECT_TRUE(spy.isEmpty());

    // With one of two rows selected, Select All becomes enabled once the states are set again.
    list.SelectRows(0, 0);
    dlg->OnSysCommand(SC_MOUSEMENU);
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(Routed(spy), std::vector<int>{res::ID_EDIT_SELECT_ALL});

    // Its mnemonic letter chooses it once it is enabled.
    list.SelectRows(0, 0);
    // The states are still enabled from the previous SC_MOUSEMENU and the selection is unchanged,
    // so no refresh is needed before reopening.
    edit->popup(dlg->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
    QTest::keyClick(edit, Qt::Key_S);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(Routed(spy), (std::vector<int>{res::ID_EDIT_SELECT_ALL, res::ID_EDIT_SELECT_ALL}));
}

TEST_F(Commands, ShutdownItemIsPresentOnlyWithRemoteShutdown) {
    for (int enabled : {0, 1}) {
        SCOPED_TRACE(enabled);
        // Each pass builds a new window, which is closed and dropped at the end of the pass.
        Start(HostsSettings(1, "ENABLE_REMOTE_SHUTDOWN=" + std::to_string(enabled) + "\n"));
        // The SSH commands stay in both menus, between separators, either way.
        const std::vector<std::string> toolWith = {
            "menu32785", "-",         "menu32799", "menu32801", "menu32803",
            "menu32828", "-",         "menu32836", "-",         "menu33040",
            "menu33041", "-",         "menu32830", "-",         "menu32795"};
        std::vector<std::string> tool = toolWith;
        std::vector<std::string> context = {
            "ctx32777", "ctx32779", "ctx32780", "ctx32781", "-",        "ctx57635",
            "ctx57634", "ctx57637", "ctx57642", "-",        "ctx32838", "ctx32840",
            "-",        "ctx32783", "ctx32808", "ctx32815", "ctx32817", "-",
            "ctx32785", "-",        "ctx33040", "ctx33041", "-",        "ctx32830"};
        // Without remote shutdown, the tool popup loses indices 11 and 12, a separator and item
        // 32830. The context menu loses its last two entries, that same separator and item.
        if (enabled == 0) {
            tool.erase(tool.begin() + 11, tool.begin() + 13);
            context.erase(context.end() - 2, context.end());
        }
        EXPECT_EQ(ItemNames(*dlg->MainMenuPopup(3), "menu"), tool);
        EXPECT_EQ(ItemNames(*dlg->BuildContextMenu(), "ctx"), context);
        EXPECT_EQ(dlg->MainMenuItem(res::ID_SHUTDOWN) != nullptr, enabled == 1);
        // Closing and resetting lets the next pass's Start create a fresh window.
        Close();
        dlg.reset();
    }
}

TEST_F(Commands, MenuBarHasFourPopupsAndHelpWithAbout) {
    Start();
    const QList<QAction*> popups = dlg->menuBar()->actions();
    // The bar holds File, three more popups and Help.
    ASSERT_EQ(popups.size(), 5);
    EXPECT_EQ(popups[0]->text(), res::String(res::IDS_MENU_FILE));
    EXPECT_EQ(popups[4]->text(), res::String(res::IDS_MENU_HELP));
    // File and Help each hold exactly one item.
    EXPECT_EQ(ItemNames(*dlg->MainMenuPopup(0), "menu"), std::vector<std::string>{"menu57665"});
    EXPECT_EQ(ItemNames(*dlg->MainMenuPopup(4), "menu"), std::vector<std::string>{"menu16"});
    EXPECT_EQ(dlg->MainMenuItem(res::IDM_ABOUTBOX)->text(), res::String(res::IDS_ABOUTBOX));
    // Popups 1 and 2 repeat, in order, the first two sections of the context menu listed in the
    // shutdown test.
    EXPECT_EQ(ItemNames(*dlg->MainMenuPopup(1), "menu"),
              (std::vector<std::string>{"menu32777", "menu32779", "menu32780", "menu32781", "-",
                                        "menu57635", "menu57634", "menu57637", "menu57642", "-",
                                        "menu32838", "menu32840"}));
    EXPECT_EQ(ItemNames(*dlg->MainMenuPopup(2), "menu"),
              (std::vector<std::string>{"menu32783", "menu32808", "menu32815", "menu32817"}));
}

TEST_F(Commands, ExitFromTheMenuClosesTheWindowLikeItsCloseButton) {
    Start(HostsSettings(1));
    QSignalSpy finished(dlg.get(), &CNudgerDlg::Finished);
    // This is the Exit action that the routing test skips.
    dlg->MainMenuItem(res::ID_APP_EXIT)->trigger();
    EXPECT_FALSE(dlg->isVisible());
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished[0][0].toInt(), 2);
    // The exit path hides the window, emits Finished once with the value 2, and saves settings
    // once.
    EXPECT_EQ(Count("SaveSettings"), 1);
}

// A right click shows the context menu; what is chosen there goes through the table.
TEST_F(Commands, RightClickShowsTheContextMenuAndRoutesItsChoice) {
    Start(HostsSettings(3));
    QSignalSpy spy(dlg.get(), &CNudgerDlg::CommandRouted);
    HostListView& list = dlg->HostList();
    std::vector<std::string> seen;
    // The script records the shown items and chooses Select All; a filled seen proves the menu
    // actually opened.
    answers.AnswerMenu([&](QMenu& menu) {
        seen = ItemNames(menu, "ctx");
        return ItemOf(menu, res::ID_EDIT_SELECT_ALL);
    });
    const QPoint row1 = list.visualRect(list.Rows().index(1, 1)).center();
    QTest::mouseClick(list.viewport(), Qt::RightButton, Qt::NoModifier, row1);
    EXPECT_FALSE(seen.empty());
    EXPECT_EQ(Routed(spy), std::vector<int>{res::ID_EDIT_SELECT_ALL});

    // With every row selected (a right click on one of them keeps them) Select All is
    // disabled there: choosing it does nothing.
    list.SelectRows(0, 2);
    answers.AnswerMenu([](QMenu& menu) { return ItemOf(menu, res::ID_EDIT_SELECT_ALL); });
    QTest::mouseClick(list.viewport(), Qt::RightButton, Qt::NoModifier, row1);
    // The right click keeps all three rows selected, so Select All stays disabled and the spy
    // still holds one routing.
    EXPECT_EQ(list.SelectedCount(), 3);
    EXPECT_EQ(Routed(spy), std::vector<int>{res::ID_EDIT_SELECT_ALL});
}

// Shift+F10 and the Menu key open the same context menu, at the current row; other keys and
// modifiers open nothing (an unscripted menu would be a problem of the script).
TEST_F(Commands, MenuKeysShowTheContextMenuAtTheCurrentRow) {
    Start(HostsSettings(4));
    QSignalSpy spy(dlg.get(), &CNudgerDlg::CommandRouted);
    HostListView& list = dlg->HostList();
    QSignalSpy requested(&list, &HostListView::ContextMenuRequested);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool opens;
    } cases[] = {
        {Qt::Key_Menu, Qt::NoModifier, true},
        {Qt::Key_F10, Qt::ShiftModifier, true},
        {Qt::Key_F10, Qt::NoModifier, false},
        {Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier, false},
        {Qt::Key_Menu, Qt::ControlModifier, false},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        // The current row runs 1, 2, 3, 0, 1 over the five cases, so each case starts from a
        // different row.
        row = (row + 1) % 4;
        list.setCurrentIndex(list.Rows().index(row, 1));
        list.setFocus();
        requested.clear();
        std::vector<std::string> seen;
        // Only the opening cases script a menu; a menu opened by any other case would be left
        // unanswered.
        if (c.opens) {
            answers.AnswerMenu([&](QMenu& menu) {
                seen = ItemNames(menu, "ctx");
                return ItemOf(menu, res::ID_EDIT_SELECT_ALL);
            });
        }
        QTest::keyClick(&list, c.key, c.modifiers);
        if (!c.opens) {
            EXPECT_TRUE(requested.isEmpty());
            continue;
        }
        ASSERT_EQ(requested.size(), 1);
        EXPECT_FALSE(seen.empty());
        const QRect rowRect = list.visualRect(list.Rows().index(row, 1));
        // The signal's first argument is a global point. Mapped into the viewport, it must fall
        // inside the current row's rectangle.
        const QPoint at = list.viewport()->mapFromGlobal(requested[0][0].toPoint());
        EXPECT_TRUE(rowRect.contains(at)) << at.x() << "," << at.y();
    }
    // There are two opening cases, each choosing Select All.
    EXPECT_EQ(Routed(spy), (std::vector<int>{res::ID_EDIT_SELECT_ALL, res::ID_EDIT_SELECT_ALL}));
}

// A current row scrolled out of sight: the menu opens inside the list, not off it.
TEST_F(Commands, MenuKeyWithTheCurrentRowOutOfSightOpensInsideTheList) {
    // With 80 rows, row 79 is out of sight once the list scrolls to the top.
    Start(HostsSettings(80));
    HostListView& list = dlg->HostList();
    list.setCurrentIndex(list.Rows().index(79, 1));
    list.scrollToTop();
    QSignalSpy requested(&list, &HostListView::ContextMenuRequested);
    // The script chooses nothing; only the menu's position matters.
    answers.AnswerMenu([](QMenu&) { return nullptr; });
    QTest::keyClick(&list, Qt::Key_Menu);
    ASSERT_EQ(requested.size(), 1);
    const QPoint at = list.viewport()->mapFromGlobal(requested[0][0].toPoint());
    EXPECT_TRUE(list.viewport()->rect().contains(at)) << at.x() << "," << at.y();
}

TEST_F(Commands, DoubleClickBelowTheRowsDoesNothing) {
    Start(HostsSettings(2));
    QSignalSpy spy(dlg.get(), &CNudgerDlg::CommandRouted);
    HostListView& list = dlg->HostList();
    QSignalSpy clicks(&list, &HostListView::DoubleClicked);
    // The point is 3 pixels above the viewport's bottom edge, below both rows of the two-host
    // list.
    const QPoint below(5, list.viewport()->height() - 3);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, below);
    ASSERT_EQ(clicks.size(), 1);
    // Row -1 marks a point with no row under it.
    EXPECT_EQ(clicks[0][0].toInt(), -1);
    EXPECT_TRUE(spy.isEmpty());
    // No message was raised for the empty spot either.
    EXPECT_TRUE(answers.Messages().empty());
    // A double-click on a row outside the mark column edits that host.
    answers.AnswerDialog([](QDialog&) { return QDialog::Rejected; });
    // The target is column 3, outside the mark column; the edit dialog this opens is rejected by
    // the script above.
    const QPoint row1 = list.visualRect(list.Rows().index(1, 3)).center();
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, row1);
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks[1][0].toInt(), 1);
    // The signal's second argument is the clicked column.
    EXPECT_EQ(clicks[1][1].toInt(), 3);
}

}  // namespace
