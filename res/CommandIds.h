#pragma once

#include <array>

// Command numbers of the menus, the tool bar and the accelerators. They are also the string
// ids of the commands' status prompts: String(ID_WAKEUP) is "Send a magic packet to the
// selected host".
namespace res {

inline constexpr int IDM_ABOUTBOX = 16;  // the About item (string 101)

inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_APPEND = 32777;
inline constexpr int ID_INSERT = 32779;
inline constexpr int ID_EDIT = 32780;
inline constexpr int ID_REMOVE = 32781;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_SELECT_ALL = 57642;
inline constexpr int ID_MOVE_UP = 32838;
inline constexpr int ID_MOVE_DOWN = 32840;
inline constexpr int ID_REFRESH = 32783;
inline constexpr int ID_ACTIVE_CHECK = 32808;
inline constexpr int ID_AUTO_REFRESH_START = 32815;
inline constexpr int ID_AUTO_REFRESH_STOP = 32817;
inline constexpr int ID_WAKEUP = 32785;
inline constexpr int ID_GET_IP_ADDRESS = 32799;
inline constexpr int ID_GET_MAC_ADDRESS = 32801;
inline constexpr int ID_GET_HOST_NAME = 32803;
inline constexpr int ID_SEND_ICMP = 32828;
inline constexpr int ID_COLLECT_HOSTS = 32836;
inline constexpr int ID_SHUTDOWN = 32830;
inline constexpr int ID_OPTION = 32795;
inline constexpr int ID_SSH_SHUTDOWN = 33040;  // Shut Down over SSH
inline constexpr int ID_SSH_SUSPEND = 33041;   // Suspend over SSH

// Every command of the main window, in the order of its command table.
inline constexpr std::array<int, 25> kAllCommands = {
    ID_APP_EXIT,
    ID_APPEND,
    ID_INSERT,
    ID_EDIT,
    ID_REMOVE,
    ID_EDIT_CUT,
    ID_EDIT_COPY,
    ID_EDIT_PASTE,
    ID_EDIT_SELECT_ALL,
    ID_MOVE_UP,
    ID_MOVE_DOWN,
    ID_REFRESH,
    ID_ACTIVE_CHECK,
    ID_AUTO_REFRESH_START,
    ID_AUTO_REFRESH_STOP,
    ID_WAKEUP,
    ID_GET_IP_ADDRESS,
    ID_GET_MAC_ADDRESS,
    ID_GET_HOST_NAME,
    ID_SEND_ICMP,
    ID_COLLECT_HOSTS,
    ID_SHUTDOWN,
    ID_OPTION,
    ID_SSH_SHUTDOWN,
    ID_SSH_SUSPEND,
};

}  // namespace res
