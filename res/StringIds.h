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
using engine::IDS_FMT_SETTINGS_IN_USE;       // nudgerctl: path, the window's process id
using engine::IDS_FMT_SETTINGS_NOT_WRITTEN;  // nudgerctl: path, the system's reason
using engine::IDS_FMT_SETTINGS_NOW_UTF8;     // nudgerctl: path, the copy's path
using engine::IDS_FMT_SETTINGS_UNREADABLE;   // nudgerctl: path, the system's reason

// --- Relays (formats: the relay's destination, then its one-line answer) --------------------
using engine::IDS_FMT_RELAY_FAILED;  // "Relay %1: %2"

// --- Presence (QString::arg): the mark's tip, the Options fields ----------------------------
inline constexpr int IDS_PRESENCE_TIP = 23005;                // state, what answered, the time
inline constexpr int IDS_PRESENCE_TIP_UNTIMED = 23006;        // state, why nothing is known
inline constexpr int IDS_PRESENCE_BY_ICMP = 23007;            // "ICMP echo, %1 ms"
inline constexpr int IDS_PRESENCE_BY_TCP = 23008;             // "TCP %1, %2 ms": port, time
inline constexpr int IDS_PRESENCE_ARP_ONLY = 23009;           // "ARP only"
inline constexpr int IDS_PRESENCE_OTHER_MAC = 23010;          // "%1 answers at this address"
inline constexpr int IDS_PRESENCE_NO_ANSWER = 23011;          // "no answer"
inline constexpr int IDS_PRESENCE_NOT_PROBED = 23012;         // "not checked yet"
inline constexpr int IDS_PRESENCE_NOT_PROBEABLE = 23013;      // "no address to check"
inline constexpr int IDS_OPTION_PRESENCE_PORTS = 23020;       // "TCP ports checked:"
inline constexpr int IDS_OPTION_PRESENCE_PORTS_NOTE = 23021;  // "Comma list; empty: ping only"
inline constexpr int IDS_OPTION_PRESENCE_CHECK_MAC = 23022;   // "Tell another machine at a..."
inline constexpr int IDS_PROMPT_PRESENCE_PORT = 23023;        // field, the entry that is no port
inline constexpr int IDS_PROMPT_PRESENCE_PORT_COUNT = 23024;  // field, the most ports

// --- Powering hosts over SSH and the SecureOn password (23300 ... 23499) ---------------------
using engine::IDS_CONFIRM_SSH_SHUTDOWN;     // "The selected hosts will be shut down over SSH..."
using engine::IDS_CONFIRM_SSH_SUSPEND;      // "The selected hosts will be suspended over SSH..."
using engine::IDS_FMT_NOT_SSH_HOST;         // host: "%s has no SSH_POWER setting, ..."
using engine::IDS_FMT_SSH_COMMAND_INVALID;  // host, command
using engine::IDS_FMT_SSH_POWER_ACCEPTED;   // host, command
using engine::IDS_FMT_SSH_POWER_FAILED;     // host, command, ssh's line
using engine::IDS_FMT_SSH_POWER_INVALID;    // host, SSH_POWER
using engine::IDS_SECUREON_INVALID;         // "The SecureOn password is not valid: ..."
using engine::IDS_SECUREON_NOT_RELAYED;     // "A SecureOn password is never sent through..."
inline constexpr int IDS_MENU_SSH_SHUTDOWN = 23350;      // "Shut &Down over SSH"
inline constexpr int IDS_MENU_SSH_SUSPEND = 23351;       // "S&uspend over SSH"
inline constexpr int IDS_HOSTEDIT_ADVANCED = 23360;      // "Advanced..." (host dialog)
inline constexpr int IDS_HOSTADV_CAPTION = 23361;        // "Advanced Host Settings"
inline constexpr int IDS_HOSTADV_SSH_POWER = 23362;      // "SSH (user@host:port):"
inline constexpr int IDS_HOSTADV_SHUTDOWN = 23363;       // "Shut down command:"
inline constexpr int IDS_HOSTADV_SUSPEND = 23364;        // "Suspend command:"
inline constexpr int IDS_HOSTADV_SECUREON = 23365;       // "SecureOn password:"
inline constexpr int IDS_HOSTADV_NOTE = 23366;           // what an empty field means
inline constexpr int IDS_FMT_HOSTADV_BAD_SSH = 23367;    // the SSH_POWER text: not a destination

// --- Following a wake: status bar, waking mark, notifications, tray, options (23100-23299)
inline constexpr int IDS_FMT_STATUS_WOKEN = 23100;          // name, address, port
inline constexpr int IDS_FMT_STATUS_WOKEN_RELAYED = 23101;  // name, relay
inline constexpr int IDS_FMT_STATUS_PASS = 23102;           // up, silent, down, time
inline constexpr int IDS_FMT_STATUS_PASS_OTHER = 23103;     // up, silent, down, other, time
inline constexpr int IDS_FMT_STATUS_SWEEP = 23104;          // found, added, duplicates
inline constexpr int IDS_FMT_WAKING_MARK = 23110;           // seconds since the packet
inline constexpr int IDS_FMT_GOING_DOWN_MARK = 23111;       // seconds since the shut down
inline constexpr int IDS_FMT_FOLLOW_UP = 23120;             // name, seconds
inline constexpr int IDS_FMT_FOLLOW_NOT_UP = 23121;         // name, seconds, what was seen
inline constexpr int IDS_FOLLOW_SEEN_SILENT = 23122;
inline constexpr int IDS_FOLLOW_SEEN_DOWN = 23123;
inline constexpr int IDS_FOLLOW_SEEN_OTHER = 23124;
inline constexpr int IDS_FOLLOW_SEEN_NOTHING = 23125;
inline constexpr int IDS_FOLLOW_SEEN_UP = 23126;
// After a shut down or a suspend over SSH.
inline constexpr int IDS_FMT_FOLLOW_DOWN = 23130;      // name, seconds
inline constexpr int IDS_FMT_FOLLOW_NOT_DOWN = 23131;  // name, seconds, what was seen
inline constexpr int IDS_FMT_TRAY_TOOLTIP = 23140;  // up, waking, silent, down, other
inline constexpr int IDS_TRAY_MORE = 23142;
inline constexpr int IDS_TRAY_WAKE = 23143;
inline constexpr int IDS_TRAY_REFRESH = 23144;
inline constexpr int IDS_TRAY_SHOW = 23145;
inline constexpr int IDS_TRAY_HIDE = 23146;
inline constexpr int IDS_TRAY_QUIT = 23147;
// The states' one name each (the marks' tips, the tray, the status bar, the follow's texts),
// as nudgerctl prints them; and the waking of a followed host.
inline constexpr int IDS_STATE_WAKING = 23150;
inline constexpr int IDS_STATE_UNKNOWN = 23151;
inline constexpr int IDS_STATE_UP = 23152;
inline constexpr int IDS_STATE_SILENT = 23153;
inline constexpr int IDS_STATE_DOWN = 23154;
inline constexpr int IDS_STATE_OTHER = 23155;
inline constexpr int IDS_OPTION_WAKE_FOLLOW = 23170;  // label of WAKE_FOLLOW_SECONDS
inline constexpr int IDS_OPTION_NOTIFY = 23171;
inline constexpr int IDS_OPTION_CLOSE_TO_TRAY = 23172;

}  // namespace res
