/*
 * Builds the menus, the accelerator table and the tool bar layout as tables of command numbers
 * paired with string ids. Each table is a function-local static, built once on first call and
 * returned by reference. Separators are entries with command 0: kSeparator in the menus, a literal
 * 0 in ToolbarLayout. ToolbarCommands drops those zeros from the layout, and a command's position
 * in that list is the index ToolbarImageIndex gives for its cell in strip 130.
 */
#include "res/Resources.h"

#include "res/CommandIds.h"
#include "res/StringIds.h"

namespace res {
namespace {

// A default MenuEntry has command 0, which IsSeparator reads as a separator.
constexpr MenuEntry kSeparator{};

}  // namespace

const std::vector<Popup>& Menu129() {
    // The main menu bar's pop-ups in left-to-right order; the Help pop-up is a separate table.
    static const std::vector<Popup> menu = {
        {IDS_MENU_FILE, {{ID_APP_EXIT, IDS_MENU_EXIT}}},
        {IDS_MENU_EDIT,
         {
             {ID_APPEND, IDS_MENU_APPEND},
             {ID_INSERT, IDS_MENU_INSERT},
             {ID_EDIT, IDS_MENU_EDIT_HOST},
             {ID_REMOVE, IDS_MENU_REMOVE},
             kSeparator,
             {ID_EDIT_CUT, IDS_MENU_CUT},
             {ID_EDIT_COPY, IDS_MENU_COPY},
             {ID_EDIT_PASTE, IDS_MENU_PASTE},
             {ID_EDIT_SELECT_ALL, IDS_MENU_SELECT_ALL},
             kSeparator,
             {ID_MOVE_UP, IDS_MENU_MOVE_UP},
             {ID_MOVE_DOWN, IDS_MENU_MOVE_DOWN},
         }},
        {IDS_MENU_VIEW,
         {
             {ID_REFRESH, IDS_MENU_REFRESH},
             {ID_ACTIVE_CHECK, IDS_MENU_ACTIVE_CHECK},
             {ID_AUTO_REFRESH_START, IDS_MENU_AUTO_REFRESH_START},
             {ID_AUTO_REFRESH_STOP, IDS_MENU_AUTO_REFRESH_STOP},
         }},
        {IDS_MENU_TOOL,
         {
             {ID_WAKEUP, IDS_MENU_WAKEUP},
             kSeparator,
             {ID_GET_IP_ADDRESS, IDS_MENU_GET_IP_ADDRESS},
             {ID_GET_MAC_ADDRESS, IDS_MENU_GET_MAC_ADDRESS},
             {ID_GET_HOST_NAME, IDS_MENU_GET_HOST_NAME},
             {ID_SEND_ICMP, IDS_MENU_SEND_ICMP},
             kSeparator,
             {ID_COLLECT_HOSTS, IDS_MENU_COLLECT_HOSTS},
             kSeparator,
             // Removing the Windows hosts' item with the separator before it keeps a
             // separator on each side of the SSH group.
             {ID_SSH_SHUTDOWN, IDS_MENU_SSH_SHUTDOWN},
             {ID_SSH_SUSPEND, IDS_MENU_SSH_SUSPEND},
             kSeparator,
             {ID_SHUTDOWN, IDS_MENU_SHUTDOWN},
             kSeparator,
             {ID_OPTION, IDS_MENU_OPTION},
         }},
    };
    return menu;
}

// Repeats the Edit items, then View, Wakeup, SSH and shutdown items, each group separated by
// kSeparator.
const Popup& Menu136() {
    // The context menu keeps a caption id of its own for Refresh (string 20113).
    static const Popup menu = {IDS_MENU_EDIT,
                               {
                                   {ID_APPEND, IDS_MENU_APPEND},
                                   {ID_INSERT, IDS_MENU_INSERT},
                                   {ID_EDIT, IDS_MENU_EDIT_HOST},
                                   {ID_REMOVE, IDS_MENU_REMOVE},
                                   kSeparator,
                                   {ID_EDIT_CUT, IDS_MENU_CUT},
                                   {ID_EDIT_COPY, IDS_MENU_COPY},
                                   {ID_EDIT_PASTE, IDS_MENU_PASTE},
                                   {ID_EDIT_SELECT_ALL, IDS_MENU_SELECT_ALL},
                                   kSeparator,
                                   {ID_MOVE_UP, IDS_MENU_MOVE_UP},
                                   {ID_MOVE_DOWN, IDS_MENU_MOVE_DOWN},
                                   kSeparator,
                                   {ID_REFRESH, IDS_MENU_REFRESH_CONTEXT},
                                   {ID_ACTIVE_CHECK, IDS_MENU_ACTIVE_CHECK},
                                   {ID_AUTO_REFRESH_START, IDS_MENU_AUTO_REFRESH_START},
                                   {ID_AUTO_REFRESH_STOP, IDS_MENU_AUTO_REFRESH_STOP},
                                   kSeparator,
                                   {ID_WAKEUP, IDS_MENU_WAKEUP},
                                   kSeparator,
                                   {ID_SSH_SHUTDOWN, IDS_MENU_SSH_SHUTDOWN},
                                   {ID_SSH_SUSPEND, IDS_MENU_SSH_SUSPEND},
                                   kSeparator,
                                   {ID_SHUTDOWN, IDS_MENU_SHUTDOWN},
                               }};
    return menu;
}

const Popup& HelpMenu() {
    // Holds only the About item, command 16 with caption string 101.
    static const Popup menu = {IDS_MENU_HELP, {{IDM_ABOUTBOX, IDS_ABOUTBOX}}};
    return menu;
}

const std::vector<Accelerator>& AcceleratorTable142() {
    // Each command here also has a menu item, so a key and its menu entry route to the same
    // command number.
    static const std::vector<Accelerator> table = {
        {ID_REMOVE, QKeySequence(Qt::Key_Delete)},
        {ID_EDIT_CUT, QKeySequence(Qt::CTRL | Qt::Key_X)},
        {ID_EDIT_COPY, QKeySequence(Qt::CTRL | Qt::Key_C)},
        {ID_EDIT_PASTE, QKeySequence(Qt::CTRL | Qt::Key_V)},
        {ID_EDIT_SELECT_ALL, QKeySequence(Qt::CTRL | Qt::Key_A)},
        {ID_MOVE_UP, QKeySequence(Qt::CTRL | Qt::Key_U)},
        {ID_MOVE_DOWN, QKeySequence(Qt::CTRL | Qt::Key_D)},
        {ID_REFRESH, QKeySequence(Qt::CTRL | Qt::Key_R)},
        {ID_ACTIVE_CHECK, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {ID_WAKEUP, QKeySequence(Qt::CTRL | Qt::Key_W)},
    };
    return table;
}

const std::vector<int>& ToolbarLayout() {
    // Separators sit between button groups; changing the order or adding a button changes every
    // later image index, which must match the cells' order in strip 130.
    static const std::vector<int> layout = {
        ID_APPEND,
        ID_INSERT,
        ID_EDIT,
        ID_REMOVE,
        0,
        ID_EDIT_CUT,
        ID_EDIT_COPY,
        ID_EDIT_PASTE,
        0,
        ID_MOVE_UP,
        ID_MOVE_DOWN,
        0,
        ID_REFRESH,
        ID_ACTIVE_CHECK,
        0,
        ID_AUTO_REFRESH_START,
        ID_AUTO_REFRESH_STOP,
        0,
        ID_WAKEUP,
    };
    return layout;
}

const std::vector<int>& ToolbarCommands() {
    // The lambda runs once, copying the layout without its zeros: 14 commands, one per 16-pixel
    // cell of the 224-pixel strip.
    static const std::vector<int> commands = [] {
        std::vector<int> buttons;
        for (int command : ToolbarLayout()) {
            if (command != 0) {
                buttons.push_back(command);
            }
        }
        return buttons;
    }();
    return commands;
}

int ToolbarImageIndex(int command) {
    const std::vector<int>& commands = ToolbarCommands();
    // A linear search. ID_EDIT_CUT comes fifth, after the four list edits, so its index is 4 and
    // its image starts at x = 64.
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (commands[i] == command) {
            return static_cast<int>(i);
        }
    }
    // A command that is not a tool bar button gets -1, which ToolbarImage and ToolbarIcon turn
    // into a null result.
    return -1;
}

}  // namespace res
