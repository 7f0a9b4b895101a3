#pragma once

#include "engine/Texts.h"

// Ids of the string table (res/StringTable.cpp). Every entry has an English and a Japanese
// text; res::String(id) returns the one of the current language.
//
//   101 ... 143      the classic numbered strings: messages, column headers, the About item
//   command numbers  the status prompt of each command (see res/CommandIds.h): String(ID_WAKEUP)
//   20000 ... 20999  menu pop-up titles and menu item captions
//   21000 ... 21999  dialog captions and control labels, by dialog template
//   22000 ... 22999  format texts and the prompts of the dialogs' number checks
//
// Formats keep printf conversions (%s, %u, %d, %02u) so that they are filled with
// QString::asprintf; the two number-check prompts use QString::arg (%1, %2).
namespace res {

// --- Classic numbered strings --------------------------------------------------------------
inline constexpr int IDS_ABOUTBOX = 101;             // "Version Information Nudger(&A)..."
using engine::IDS_MAC_NOT_FOUND;                     // "Can not find the MAC address ..."
inline constexpr int IDS_SOCKETS_INIT_FAILED = 103;  // "Failed to initialize the Windows socket."
inline constexpr int IDS_ENTER_IP_ADDRESS = 104;     // "Please enter the IP address"
inline constexpr int IDS_SELECT_HOST = 108;          // "Please select the host"
using engine::IDS_ILLEGAL_MAC_ADDRESS;               // "It is illegal MAC address"
using engine::IDS_IP_ADDRESS_NOT_SET;                // "IP address is not set"
using engine::IDS_OTHER_NETWORK;                     // "It is the other networks. ..."
inline constexpr int IDS_COLUMN_ACTIVE = 112;        // " Active"
inline constexpr int IDS_COLUMN_COMMENT = 113;       // "Comment"
inline constexpr int IDS_COLUMN_IP_ADDRESS = 114;    // "IP Address"
inline constexpr int IDS_COLUMN_NETMASK = 115;       // "Netmask"
inline constexpr int IDS_COLUMN_MAC_ADDRESS = 116;   // "MAC Address"
inline constexpr int IDS_SELECT_ONLY_ONE = 117;      // "Please select only one item"
inline constexpr int IDS_CONFIRM_DELETE = 119;       // "Are you sure you want to delete?"
using engine::IDS_IP_ADDRESS_NOT_FOUND;              // "Can not find the IP address of the host"
inline constexpr int IDS_ENTER_IP_OR_HOST = 121;     // "Please enter the IP address or host name"
using engine::IDS_HOST_NAME_NOT_FOUND;               // "Can not find the host name of ..."
inline constexpr int IDS_COLUMN_HOST_NAME = 123;     // "Host Name"
using engine::IDS_MAX_HOSTS_EXCEEDED;                // "Over the maximum number of hosts ..."
inline constexpr int IDS_CLOSE = 127;                // "Close"
using engine::IDS_CONFIRM_SHUTDOWN;                  // "Shut down the selected host.\n..."
using engine::IDS_HOST_ADDRESS_EMPTY;                // "Host address is empty"
using engine::IDS_SHUTDOWN_FAILED;                   // "Remote Shutdown failed"
inline constexpr int IDS_WAKE_TIP = 134;             // "Double-clicking in the first column ..."
inline constexpr int IDS_NO_LOCAL_ADDRESS = 135;     // "Can not obtain IP address"
inline constexpr int IDS_CONFIRM_COLLECT = 136;      // "Gather the host information ...\n..."
inline constexpr int IDS_COLLECT_TITLE = 137;        // "IP address collection"
using engine::IDS_ICMP_UNAVAILABLE;                  // "ICMP does not use.\n..."
inline constexpr int IDS_CONFIRM_REMOVE_SELECTED = 139;  // "Removes the selected host ...\n..."
using engine::IDS_COLLECT_CANCELED;                      // "Host information collection has ..."
inline constexpr int IDS_NO_PASTE_DATA = 141;            // "There is no data to be pasted."
using engine::IDS_PASTE_FORMAT_ERROR;                    // "Different format of the data ..."
inline constexpr int IDS_DETECT_COUNT = 143;             // "Detect Count"

// --- Menu pop-up titles (menus 129 and 136, and the Help pop-up of the About item) ----------
inline constexpr int IDS_MENU_FILE = 20001;  // "File(&F)"
inline constexpr int IDS_MENU_EDIT = 20002;  // "Edit(&E)"
inline constexpr int IDS_MENU_VIEW = 20003;  // "View(&V)"
inline constexpr int IDS_MENU_TOOL = 20004;  // "Tool(&T)"
inline constexpr int IDS_MENU_HELP = 20005;  // "Help(&H)"

// --- Menu item captions ----------------------------------------------------------------------
inline constexpr int IDS_MENU_EXIT = 20101;                // "Exit Application(&X)"
inline constexpr int IDS_MENU_APPEND = 20102;              // "Append(&A)..."
inline constexpr int IDS_MENU_INSERT = 20103;              // "Insert(&I)..."
inline constexpr int IDS_MENU_EDIT_HOST = 20104;           // "Edit(&E)..."
inline constexpr int IDS_MENU_REMOVE = 20105;              // "Remove(&R)\tDel"
inline constexpr int IDS_MENU_CUT = 20106;                 // "Cut(&T)\tCtrl+X"
inline constexpr int IDS_MENU_COPY = 20107;                // "Copy(&C)\tCtrl+C"
inline constexpr int IDS_MENU_PASTE = 20108;               // "Paste(&P)\tCtrl+V"
inline constexpr int IDS_MENU_SELECT_ALL = 20109;          // "Select All(&S)\tCtrl+A"
inline constexpr int IDS_MENU_MOVE_UP = 20110;             // "Move Up(&U)\tCtrl+U"
inline constexpr int IDS_MENU_MOVE_DOWN = 20111;           // "Move Down(&D)\tCtrl+D"
inline constexpr int IDS_MENU_REFRESH = 20112;             // "Refresh(&R)\tCtrl+R" (menu 129)
inline constexpr int IDS_MENU_REFRESH_CONTEXT = 20113;     // "Reflesh(&R)\tCtrl+R" (menu 136)
inline constexpr int IDS_MENU_ACTIVE_CHECK = 20114;        // "Active Check(&C)\tCtrl+P"
inline constexpr int IDS_MENU_AUTO_REFRESH_START = 20115;  // "Auto Refresh Start(&A)"
inline constexpr int IDS_MENU_AUTO_REFRESH_STOP = 20116;   // "Auto Refresh Stop(&T)"
inline constexpr int IDS_MENU_WAKEUP = 20117;              // "Wakeup(&W)\tCtrl+W"
inline constexpr int IDS_MENU_GET_IP_ADDRESS = 20118;      // "Get Ip Address(&I)..."
inline constexpr int IDS_MENU_GET_MAC_ADDRESS = 20119;     // "Get Mac Address(&M)..."
inline constexpr int IDS_MENU_GET_HOST_NAME = 20120;       // "Get Host Name(&N)..."
inline constexpr int IDS_MENU_SEND_ICMP = 20121;           // "Send ICMP(&P)..."
inline constexpr int IDS_MENU_COLLECT_HOSTS = 20122;       // "Collect host information(&C)..."
inline constexpr int IDS_MENU_SHUTDOWN = 20123;            // "Shutdown Windows Host(&S)"
inline constexpr int IDS_MENU_OPTION = 20124;              // "Option(&O)..."

// --- Buttons shared by several dialogs ------------------------------------------------------
// ("Close" is the classic IDS_CLOSE.)
inline constexpr int IDS_BUTTON_OK = 21001;      // "OK"
inline constexpr int IDS_BUTTON_CANCEL = 21002;  // "Cancel"
inline constexpr int IDS_BUTTON_GET = 21003;     // "Get..." (dialogs 133 and 136)

// --- Main window (dialog 102) and About dialog (dialog 100) ---------------------------------
inline constexpr int IDS_MAIN_CAPTION = 21010;        // "Nudger"
inline constexpr int IDS_ABOUT_CAPTION = 21020;       // "Version Info. Nudger"
inline constexpr int IDS_ABOUT_FILE_VERSION = 21021;  // "File Version" (template text of 1005)
inline constexpr int IDS_ABOUT_COPYRIGHT = 21022;     // "Copyright" (template text of 1006)

// --- Host edit dialog (133) -----------------------------------------------------------------
inline constexpr int IDS_HOSTEDIT_CAPTION = 21100;      // "Edit Host"
inline constexpr int IDS_HOSTEDIT_HOST_NAME = 21101;    // "Host Name:"
inline constexpr int IDS_HOSTEDIT_IP_ADDRESS = 21102;   // "IP Address:"
inline constexpr int IDS_HOSTEDIT_NETMASK = 21103;      // "Netmask:"
inline constexpr int IDS_HOSTEDIT_MAC_ADDRESS = 21104;  // "MAC Address:"
inline constexpr int IDS_HOSTEDIT_COMMENT = 21105;      // "Comment:"

// --- Options dialog (134) -------------------------------------------------------------------
inline constexpr int IDS_OPTION_CAPTION = 21200;              // "Option"
inline constexpr int IDS_OPTION_ICMP_TIMEOUT = 21201;         // "Response timeout ICMP:"
inline constexpr int IDS_OPTION_MILLISECONDS = 21202;         // "milliseconds"
inline constexpr int IDS_OPTION_MAX_HOSTS = 21203;            // "Max number of regist host:"
inline constexpr int IDS_OPTION_PORT = 21204;                 // "Destination port number:"
inline constexpr int IDS_OPTION_PORT_NOTE = 21205;            // "Usually use the 7 (Echo)"
inline constexpr int IDS_OPTION_INIT_REFRESH = 21206;         // "At the start check the ..."
inline constexpr int IDS_OPTION_NO_EXTERNAL_COMMAND = 21207;  // "Do not use the external command"
inline constexpr int IDS_OPTION_CHECK_SEGMENT = 21208;        // "Check before sending the ..."
inline constexpr int IDS_OPTION_AUTO_REFRESH = 21209;         // "Enable Auto Refresh"
inline constexpr int IDS_OPTION_TIMER_INTERVAL = 21210;       // "Auto refresh interval:"
inline constexpr int IDS_OPTION_SECONDS = 21211;              // "seconds"
inline constexpr int IDS_OPTION_MARK_IMAGE = 21212;           // "Show active mark in the icon"
inline constexpr int IDS_OPTION_MARK_TEXT_STYLE = 21213;      // "Show active mark in a text"
inline constexpr int IDS_OPTION_BACK_COLOR = 21214;           // "Active mark:  Back Color"
inline constexpr int IDS_OPTION_TEXT_COLOR = 21215;           // "Text Color"
inline constexpr int IDS_OPTION_MARK_TEXT = 21216;            // "Mark Text"

// --- Get IP Address dialog (132) ------------------------------------------------------------
inline constexpr int IDS_GETIP_CAPTION = 21300;      // "Get IP Address"
inline constexpr int IDS_GETIP_DESCRIPTION = 21301;  // "Get the IP address from the host name."
inline constexpr int IDS_GETIP_HOST_NAME = 21302;    // "Host Name:"
inline constexpr int IDS_GETIP_IP_ADDRESS = 21303;   // "IP Address:"
inline constexpr int IDS_GETIP_BUTTON = 21304;       // "Get IP Address" (button 1013)

// --- Get MAC Address dialog (135) -----------------------------------------------------------
inline constexpr int IDS_GETMAC_CAPTION = 21400;      // "Get MAC Address"
inline constexpr int IDS_GETMAC_DESCRIPTION = 21401;  // "Get the MAC address from the IP ..."
inline constexpr int IDS_GETMAC_HOST = 21402;         // "Host Name or IP Address:"
inline constexpr int IDS_GETMAC_MAC_ADDRESS = 21403;  // "MAC Address:"
inline constexpr int IDS_GETMAC_BUTTON = 21404;       // "Get MAC Address" (button 1008)
inline constexpr int IDS_GETMAC_NOTE = 21405;         // "Note: Should be the target host ..."

// --- Get Host Name dialog (136) -------------------------------------------------------------
inline constexpr int IDS_GETHOST_CAPTION = 21500;      // "Get Host Name"
inline constexpr int IDS_GETHOST_DESCRIPTION = 21501;  // "Gets the host name from IP address."
inline constexpr int IDS_GETHOST_IP_ADDRESS = 21502;   // "IP Address:"
inline constexpr int IDS_GETHOST_HOST_NAME = 21503;    // "Host Name:"

// --- Send ICMP dialog (137) -----------------------------------------------------------------
inline constexpr int IDS_SENDICMP_CAPTION = 21600;      // "Send ICMP"
inline constexpr int IDS_SENDICMP_DESCRIPTION = 21601;  // "Send an ICMP packet to the ..."
inline constexpr int IDS_SENDICMP_HOST = 21602;         // "Host Name or IP Address:"
inline constexpr int IDS_SENDICMP_SEND = 21603;         // "Send" (button 1012)
inline constexpr int IDS_SENDICMP_STATUS = 21604;       // "Status:"

// --- Host collection range dialog (141) -----------------------------------------------------
inline constexpr int IDS_COLLECT_CAPTION = 21700;      // "Host information collection"
inline constexpr int IDS_COLLECT_START = 21701;        // "Start" (button 1)
inline constexpr int IDS_COLLECT_START_IP = 21702;     // "Start IP Address:"
inline constexpr int IDS_COLLECT_DESCRIPTION = 21703;  // "Search for a host of running by ..."
inline constexpr int IDS_COLLECT_END_IP = 21704;       // "End IP Address:"
inline constexpr int IDS_COLLECT_RANGE_SIGN = 21705;   // "～" (between the two addresses)
inline constexpr int IDS_COLLECT_TIMEOUT = 21706;      // "Timeout of ICMP Reply:"
inline constexpr int IDS_COLLECT_MSEC = 21707;         // "msec"
inline constexpr int IDS_COLLECT_NETMASK = 21708;      // "Net Mask:"

// --- Host collection progress dialog (142) --------------------------------------------------
inline constexpr int IDS_COLLECTPROC_CAPTION = 21800;   // "Host information collection progress"
inline constexpr int IDS_COLLECTPROC_STOP = 21801;      // "Stop" (button 2)
inline constexpr int IDS_COLLECTPROC_PROGRESS = 21802;  // "Progress state:"
inline constexpr int IDS_COLLECTPROC_ADDRESS_INIT = 21803;  // "000.000.000.000" (template text)
inline constexpr int IDS_COLLECTPROC_CHECKING = 21804;      // "Address in check:"

// --- Formats --------------------------------------------------------------------------------
inline constexpr int IDS_FMT_CHECK_IP_ADDRESS = 22001;  // "Check IP Address %s" (status bar)
inline constexpr int IDS_FMT_ICMP_INIT_ERROR = 22003;   // "ICMP_Init(): error:(%u)%s"
using engine::IDS_FMT_SENDTO_ERROR;                     // "sendto(): %s"
inline constexpr int IDS_FMT_VERSION = 22005;           // "%s Ver.%u.%02u" (About line)
using engine::IDS_FMT_HOST_ALIVE;                       // "Host %s is alive."
using engine::IDS_FMT_HOST_NOT_ALIVE;                   // "Host %s is not alive."
using engine::IDS_FMT_OTHER_NETWORK;                    // "%s(%s)%s": name, address, string 109
inline constexpr int IDS_FMT_CONFIRM_DELETE = 22009;    // "%s(%s) %s": name, address, string 119

// --- Prompts of the dialogs' number checks (QString::arg) -----------------------------------
inline constexpr int IDS_PROMPT_POSITIVE_INTEGER = 22101;  // "Please enter a positive integer."
inline constexpr int IDS_PROMPT_INTEGER_RANGE = 22102;     // "... an integer between %1 and %2."

// --- The settings file (formats: path, then the system's reason or the copy's path) ---------
inline constexpr int IDS_FMT_SETTINGS_NOT_SAVED = 22201;        // "... could not be saved to %s"
inline constexpr int IDS_FMT_SETTINGS_WRITTEN_AS_UTF8 = 22202;  // "... now written as UTF-8"
inline constexpr int IDS_FMT_SETTINGS_FILE_PASSED_OVER = 22203;  // path, reason, the file used

// --- Relays (formats: the relay's destination, then its one-line answer) --------------------
using engine::IDS_FMT_RELAY_FAILED;  // "Relay %s: %s"

}  // namespace res
