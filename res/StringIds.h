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
// A text with values takes them as placeholders %1, %2, ... (res::Format), so that each
// language puts them where its sentence needs them; a number with padding (a zero-padded
// minor version) is padded before it becomes an argument.
namespace res {

// --- Classic numbered strings --------------------------------------------------------------
inline constexpr int IDS_ABOUTBOX = 101;             // "&About Nudger..."
using engine::IDS_MAC_NOT_FOUND;                     // "The MAC address was not found in the ne..."
inline constexpr int IDS_SOCKETS_INIT_FAILED = 103;  // "Could not initialize the socket library."
inline constexpr int IDS_ENTER_IP_ADDRESS = 104;     // "Enter an IP address."
inline constexpr int IDS_SELECT_HOST = 108;          // "Select a host first."
using engine::IDS_ILLEGAL_MAC_ADDRESS;               // "The MAC address is not valid."
using engine::IDS_IP_ADDRESS_NOT_SET;                // "The IP address is not set."
using engine::IDS_OTHER_NETWORK;                     // "%1(%2) is on another network. Send t..."
inline constexpr int IDS_COLUMN_ACTIVE = 112;        // " Active"
inline constexpr int IDS_COLUMN_COMMENT = 113;       // "Comment"
inline constexpr int IDS_COLUMN_IP_ADDRESS = 114;    // "IP Address"
inline constexpr int IDS_COLUMN_NETMASK = 115;       // "Netmask"
inline constexpr int IDS_COLUMN_MAC_ADDRESS = 116;   // "MAC Address"
inline constexpr int IDS_SELECT_ONLY_ONE = 117;      // "Select only one host."
inline constexpr int IDS_CONFIRM_DELETE = 119;       // "%1(%2) will be removed. Are you..."
using engine::IDS_IP_ADDRESS_NOT_FOUND;              // "Could not find the IP address of the host."
inline constexpr int IDS_ENTER_IP_OR_HOST = 121;     // "Enter an IP address or a host name."
using engine::IDS_HOST_NAME_NOT_FOUND;               // "Could not find the host name of the IP..."
inline constexpr int IDS_COLUMN_HOST_NAME = 123;     // "Host Name"
using engine::IDS_MAX_HOSTS_EXCEEDED;                // "The maximum number of hosts has been re..."
inline constexpr int IDS_CLOSE = 127;                // "Close"
using engine::IDS_CONFIRM_SHUTDOWN;                  // "The selected hosts will be shut down.\n..."
using engine::IDS_HOST_ADDRESS_EMPTY;                // "The host address is empty."
using engine::IDS_SHUTDOWN_FAILED;                   // "Remote shutdown failed: %1\nThe host mu..."
inline constexpr int IDS_WAKE_TIP = 134;             // "Double-click the first column to send t..."
inline constexpr int IDS_NO_LOCAL_ADDRESS = 135;     // "Could not find this computer's IP address."
inline constexpr int IDS_CONFIRM_COLLECT = 136;      // "Running hosts will be found by sending..."
inline constexpr int IDS_COLLECT_TITLE = 137;        // "Host Collection"
using engine::IDS_ICMP_UNAVAILABLE;                  // "ICMP echo cannot be used.\nClear \"Do n..."
inline constexpr int IDS_CONFIRM_REMOVE_SELECTED = 139;  // "The selected hosts will be removed...."
using engine::IDS_COLLECT_CANCELED;                      // "Host collection was canceled."
inline constexpr int IDS_NO_PASTE_DATA = 141;            // "There is nothing to paste."
using engine::IDS_PASTE_FORMAT_ERROR;                    // "The text is not in the host format..."
inline constexpr int IDS_DETECT_COUNT = 143;             // "Hosts found"

// --- Menu pop-up titles (menus 129 and 136, and the Help pop-up of the About item) ----------
inline constexpr int IDS_MENU_FILE = 20001;  // "&File"
inline constexpr int IDS_MENU_EDIT = 20002;  // "&Edit"
inline constexpr int IDS_MENU_VIEW = 20003;  // "&View"
inline constexpr int IDS_MENU_TOOL = 20004;  // "&Tools"
inline constexpr int IDS_MENU_HELP = 20005;  // "&Help"

// --- Menu item captions ----------------------------------------------------------------------
inline constexpr int IDS_MENU_EXIT = 20101;                // "E&xit"
inline constexpr int IDS_MENU_APPEND = 20102;              // "&Append..."
inline constexpr int IDS_MENU_INSERT = 20103;              // "&Insert..."
inline constexpr int IDS_MENU_EDIT_HOST = 20104;           // "&Edit..."
inline constexpr int IDS_MENU_REMOVE = 20105;              // "&Remove\tDel"
inline constexpr int IDS_MENU_CUT = 20106;                 // "Cu&t\tCtrl+X"
inline constexpr int IDS_MENU_COPY = 20107;                // "&Copy\tCtrl+C"
inline constexpr int IDS_MENU_PASTE = 20108;               // "&Paste\tCtrl+V"
inline constexpr int IDS_MENU_SELECT_ALL = 20109;          // "&Select All\tCtrl+A"
inline constexpr int IDS_MENU_MOVE_UP = 20110;             // "Move &Up\tCtrl+U"
inline constexpr int IDS_MENU_MOVE_DOWN = 20111;           // "Move &Down\tCtrl+D"
inline constexpr int IDS_MENU_REFRESH = 20112;             // "&Refresh\tCtrl+R" (menu 129)
inline constexpr int IDS_MENU_REFRESH_CONTEXT = 20113;     // "&Refresh\tCtrl+R" (menu 136)
inline constexpr int IDS_MENU_ACTIVE_CHECK = 20114;        // "&Check Selected Hosts\tCtrl+P"
inline constexpr int IDS_MENU_AUTO_REFRESH_START = 20115;  // "Start &Auto Refresh"
inline constexpr int IDS_MENU_AUTO_REFRESH_STOP = 20116;   // "S&top Auto Refresh"
inline constexpr int IDS_MENU_WAKEUP = 20117;              // "&Wake Up\tCtrl+W"
inline constexpr int IDS_MENU_GET_IP_ADDRESS = 20118;      // "Get &IP Address..."
inline constexpr int IDS_MENU_GET_MAC_ADDRESS = 20119;     // "Get &MAC Address..."
inline constexpr int IDS_MENU_GET_HOST_NAME = 20120;       // "Get Host &Name..."
inline constexpr int IDS_MENU_SEND_ICMP = 20121;           // "Send &Ping..."
inline constexpr int IDS_MENU_COLLECT_HOSTS = 20122;       // "&Collect Hosts..."
inline constexpr int IDS_MENU_SHUTDOWN = 20123;            // "&Shut Down Windows Hosts"
inline constexpr int IDS_MENU_OPTION = 20124;              // "&Options..."

// --- Buttons shared by several dialogs ------------------------------------------------------
// ("Close" is the classic IDS_CLOSE.)
inline constexpr int IDS_BUTTON_OK = 21001;      // "OK"
inline constexpr int IDS_BUTTON_CANCEL = 21002;  // "Cancel"
inline constexpr int IDS_BUTTON_GET = 21003;     // "Get..." (dialogs 133 and 136)

// --- Main window (dialog 102) and About dialog (dialog 100) ---------------------------------
inline constexpr int IDS_MAIN_CAPTION = 21010;        // "Nudger"
inline constexpr int IDS_ABOUT_CAPTION = 21020;       // "About Nudger"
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
inline constexpr int IDS_OPTION_CAPTION = 21200;              // "Options"
inline constexpr int IDS_OPTION_ICMP_TIMEOUT = 21201;         // "ICMP reply timeout:"
inline constexpr int IDS_OPTION_MILLISECONDS = 21202;         // "milliseconds"
inline constexpr int IDS_OPTION_MAX_HOSTS = 21203;            // "Maximum number of hosts:"
inline constexpr int IDS_OPTION_PORT = 21204;                 // "Destination port:"
inline constexpr int IDS_OPTION_PORT_NOTE = 21205;            // "Usually 7 (Echo)"
inline constexpr int IDS_OPTION_INIT_REFRESH = 21206;         // "Check the status of every host..."
inline constexpr int IDS_OPTION_NO_EXTERNAL_COMMAND = 21207;  // "Do not use the ping command"
inline constexpr int IDS_OPTION_CHECK_SEGMENT = 21208;        // "Ask before sending a magic pac..."
inline constexpr int IDS_OPTION_AUTO_REFRESH = 21209;         // "Refresh automatically"
inline constexpr int IDS_OPTION_TIMER_INTERVAL = 21210;       // "Auto refresh interval:"
inline constexpr int IDS_OPTION_SECONDS = 21211;              // "seconds"
inline constexpr int IDS_OPTION_MARK_IMAGE = 21212;           // "Show the active mark as an icon"
inline constexpr int IDS_OPTION_MARK_TEXT_STYLE = 21213;      // "Show the active mark as text"
inline constexpr int IDS_OPTION_BACK_COLOR = 21214;           // "Active mark: background"
inline constexpr int IDS_OPTION_TEXT_COLOR = 21215;           // "Text color"
inline constexpr int IDS_OPTION_MARK_TEXT = 21216;            // "Mark text"

// --- Get IP Address dialog (132) ------------------------------------------------------------
inline constexpr int IDS_GETIP_CAPTION = 21300;      // "Get IP Address"
inline constexpr int IDS_GETIP_DESCRIPTION = 21301;  // "Looks up the IP address of a host name."
inline constexpr int IDS_GETIP_HOST_NAME = 21302;    // "Host Name:"
inline constexpr int IDS_GETIP_IP_ADDRESS = 21303;   // "IP Address:"
inline constexpr int IDS_GETIP_BUTTON = 21304;       // "Get IP Address" (button 1013)

// --- Get MAC Address dialog (135) -----------------------------------------------------------
inline constexpr int IDS_GETMAC_CAPTION = 21400;      // "Get MAC Address"
inline constexpr int IDS_GETMAC_DESCRIPTION = 21401;  // "Finds the MAC address of a host on the..."
inline constexpr int IDS_GETMAC_HOST = 21402;         // "Host Name or IP Address:"
inline constexpr int IDS_GETMAC_MAC_ADDRESS = 21403;  // "MAC Address:"
inline constexpr int IDS_GETMAC_BUTTON = 21404;       // "Get MAC Address" (button 1008)
inline constexpr int IDS_GETMAC_NOTE = 21405;         // "Note: the host must be running for its..."

// --- Get Host Name dialog (136) -------------------------------------------------------------
inline constexpr int IDS_GETHOST_CAPTION = 21500;      // "Get Host Name"
inline constexpr int IDS_GETHOST_DESCRIPTION = 21501;  // "Looks up the host name of an IP address."
inline constexpr int IDS_GETHOST_IP_ADDRESS = 21502;   // "IP Address:"
inline constexpr int IDS_GETHOST_HOST_NAME = 21503;    // "Host Name:"

// --- Send ICMP dialog (137) -----------------------------------------------------------------
inline constexpr int IDS_SENDICMP_CAPTION = 21600;      // "Send ICMP"
inline constexpr int IDS_SENDICMP_DESCRIPTION = 21601;  // "Sends an ICMP echo request to a host."
inline constexpr int IDS_SENDICMP_HOST = 21602;         // "Host Name or IP Address:"
inline constexpr int IDS_SENDICMP_SEND = 21603;         // "Send" (button 1012)
inline constexpr int IDS_SENDICMP_STATUS = 21604;       // "Status:"

// --- Host collection range dialog (141) -----------------------------------------------------
inline constexpr int IDS_COLLECT_CAPTION = 21700;      // "Collect Hosts"
inline constexpr int IDS_COLLECT_START = 21701;        // "Start" (button 1)
inline constexpr int IDS_COLLECT_START_IP = 21702;     // "Start IP Address:"
inline constexpr int IDS_COLLECT_DESCRIPTION = 21703;  // "Finds running hosts by sending an ICM..."
inline constexpr int IDS_COLLECT_END_IP = 21704;       // "End IP Address:"
inline constexpr int IDS_COLLECT_RANGE_SIGN = 21705;   // "～" (between the two addresses)
inline constexpr int IDS_COLLECT_TIMEOUT = 21706;      // "ICMP reply timeout:"
inline constexpr int IDS_COLLECT_MSEC = 21707;         // "ms"
inline constexpr int IDS_COLLECT_NETMASK = 21708;      // "Netmask:"

// --- Host collection progress dialog (142) --------------------------------------------------
inline constexpr int IDS_COLLECTPROC_CAPTION = 21800;       // "Collecting Hosts"
inline constexpr int IDS_COLLECTPROC_STOP = 21801;          // "Stop" (button 2)
inline constexpr int IDS_COLLECTPROC_PROGRESS = 21802;      // "Progress:"
inline constexpr int IDS_COLLECTPROC_ADDRESS_INIT = 21803;  // "000.000.000.000" (template text)
inline constexpr int IDS_COLLECTPROC_CHECKING = 21804;      // "Checking:"

// --- Formats --------------------------------------------------------------------------------
inline constexpr int IDS_FMT_CHECK_IP_ADDRESS = 22001;  // "Checking IP address %1" (status bar)
inline constexpr int IDS_FMT_ICMP_INIT_ERROR = 22003;   // "ICMP_Init(): error:(%1)%2"
using engine::IDS_FMT_SENDTO_ERROR;                     // "Could not send the magic packet: %1"
inline constexpr int IDS_FMT_VERSION = 22005;           // "%1 Ver.%2.%3" (About line)
using engine::IDS_FMT_HOST_ALIVE;                       // "Host %1 is alive."
using engine::IDS_FMT_HOST_NOT_ALIVE;                   // "Host %1 is not alive."
// A pasted or imported record with a field too long: its line, then the field's byte limit.
using engine::IDS_FMT_COMMENT_TOO_LONG;
using engine::IDS_FMT_HOST_NAME_TOO_LONG;
using engine::IDS_FMT_INVALID_PORT;  // a wake to port 0: the port as set
using engine::IDS_FMT_IP_ADDRESS_TOO_LONG;
using engine::IDS_FMT_MAC_ADDRESS_TOO_LONG;
using engine::IDS_FMT_NETMASK_TOO_LONG;

// --- Prompts of the dialogs' number checks (QString::arg) -----------------------------------
inline constexpr int IDS_PROMPT_POSITIVE_INTEGER = 22101;  // "Enter a whole number."
inline constexpr int IDS_PROMPT_INTEGER_RANGE = 22102;     // "Enter a whole number from %1 to %2."
inline constexpr int IDS_PROMPT_FIELD_RANGE = 22103;       // field name (its label), then %2, %3

// --- The settings file (formats: path, then the system's reason or the copy's path) ---------
inline constexpr int IDS_FMT_SETTINGS_NOT_SAVED = 22201;        // "The settings could not be sa..."
inline constexpr int IDS_FMT_SETTINGS_WRITTEN_AS_UTF8 = 22202;  // "Some text cannot be written..."
inline constexpr int IDS_FMT_SETTINGS_FILE_PASSED_OVER = 22203;  // path, reason, the file used

// --- Relays (formats: the relay's destination, then its one-line answer) --------------------
using engine::IDS_FMT_RELAY_FAILED;  // "Relay %1: %2"

}  // namespace res
