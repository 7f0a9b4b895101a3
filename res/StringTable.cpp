/*
 * Holds one English text per listed id in a single compile-time table sorted by id, and answers
 * lookups on it. Each entry pairs an id from res/StringIds.h or res/CommandIds.h with its English
 * text: a literal for most ids, or engine::English(id) for the ids the engine shares. Two
 * static_asserts check the table while compiling: the ids must strictly ascend, and no English
 * pointer may be null. FindString binary-searches the table for one id, and AllStrings hands out
 * the whole table in id order. Both read the same constexpr array, which cannot change at run
 * time.
 */
#include "res/StringTable.h"

#include <algorithm>
#include <array>

#include "engine/Texts.h"
#include "res/CommandIds.h"
#include "res/StringIds.h"

namespace res {
namespace {

// {id, English}: the translations are in res/translations/*.ts by id; after a change here,
// the build's target `translations` brings them up to date. Line breaks inside a message are
// "\n", the platform's line break. Menu captions end in their "\t" key text; the mnemonic is
// the desktop's own in English ("&File"; Japanese menus take the bracketed letter, "ファイル(&F)").
constexpr StringEntry kStrings[] = {
    // Classic numbered strings.
    {IDS_ABOUTBOX, "&About Nudger..."},
    {IDS_MAC_NOT_FOUND, engine::English(IDS_MAC_NOT_FOUND)},
    {IDS_SOCKETS_INIT_FAILED, "Could not initialize the socket library."},
    {IDS_ENTER_IP_ADDRESS, "Enter an IP address."},
    {IDS_SELECT_HOST, "Select a host first."},
    {IDS_OTHER_NETWORK, engine::English(IDS_OTHER_NETWORK)},
    {IDS_IP_ADDRESS_NOT_SET, engine::English(IDS_IP_ADDRESS_NOT_SET)},
    {IDS_ILLEGAL_MAC_ADDRESS, engine::English(IDS_ILLEGAL_MAC_ADDRESS)},
    {IDS_COLUMN_ACTIVE, " Active"},
    {IDS_COLUMN_COMMENT, "Comment"},
    {IDS_COLUMN_IP_ADDRESS, "IP Address"},
    {IDS_COLUMN_NETMASK, "Netmask"},
    {IDS_COLUMN_MAC_ADDRESS, "MAC Address"},
    {IDS_SELECT_ONLY_ONE, "Select only one host."},
    {IDS_CONFIRM_DELETE, "%1(%2) will be removed. Are you sure?"},
    {IDS_IP_ADDRESS_NOT_FOUND, engine::English(IDS_IP_ADDRESS_NOT_FOUND)},
    {IDS_ENTER_IP_OR_HOST, "Enter an IP address or a host name."},
    {IDS_HOST_NAME_NOT_FOUND, engine::English(IDS_HOST_NAME_NOT_FOUND)},
    {IDS_COLUMN_HOST_NAME, "Host Name"},
    {IDS_MAX_HOSTS_EXCEEDED, engine::English(IDS_MAX_HOSTS_EXCEEDED)},
    {IDS_CLOSE, "Close"},
    {IDS_CONFIRM_SHUTDOWN, engine::English(IDS_CONFIRM_SHUTDOWN)},
    {IDS_SHUTDOWN_FAILED, engine::English(IDS_SHUTDOWN_FAILED)},
    {IDS_HOST_ADDRESS_EMPTY, engine::English(IDS_HOST_ADDRESS_EMPTY)},
    {IDS_WAKE_TIP, "Double-click the first column to send the magic packet"},
    {IDS_NO_LOCAL_ADDRESS, "Could not find this computer's IP address."},
    {IDS_CONFIRM_COLLECT,
     "Running hosts will be found by sending an ICMP echo request to every address "
     "in the range.\nContinue?"},
    {IDS_COLLECT_TITLE, "Host Collection"},
    {IDS_ICMP_UNAVAILABLE, engine::English(IDS_ICMP_UNAVAILABLE)},
    {IDS_CONFIRM_REMOVE_SELECTED, "The selected hosts will be removed.\nAre you sure?"},
    {IDS_COLLECT_CANCELED, engine::English(IDS_COLLECT_CANCELED)},
    {IDS_NO_PASTE_DATA, "There is nothing to paste."},
    {IDS_PASTE_FORMAT_ERROR, engine::English(IDS_PASTE_FORMAT_ERROR)},
    {IDS_DETECT_COUNT, "Hosts found"},

    // Menu pop-up titles.
    {IDS_MENU_FILE, "&File"},
    {IDS_MENU_EDIT, "&Edit"},
    {IDS_MENU_VIEW, "&View"},
    {IDS_MENU_TOOL, "&Tools"},
    {IDS_MENU_HELP, "&Help"},

    // Menu item captions.
    {IDS_MENU_EXIT, "E&xit"},
    {IDS_MENU_APPEND, "&Append..."},
    {IDS_MENU_INSERT, "&Insert..."},
    {IDS_MENU_EDIT_HOST, "&Edit..."},
    {IDS_MENU_REMOVE, "&Remove\tDel"},
    {IDS_MENU_CUT, "Cu&t\tCtrl+X"},
    {IDS_MENU_COPY, "&Copy\tCtrl+C"},
    {IDS_MENU_PASTE, "&Paste\tCtrl+V"},
    {IDS_MENU_SELECT_ALL, "&Select All\tCtrl+A"},
    {IDS_MENU_MOVE_UP, "Move &Up\tCtrl+U"},
    {IDS_MENU_MOVE_DOWN, "Move &Down\tCtrl+D"},
    {IDS_MENU_REFRESH, "&Refresh\tCtrl+R"},
    {IDS_MENU_REFRESH_CONTEXT, "&Refresh\tCtrl+R"},
    {IDS_MENU_ACTIVE_CHECK, "&Check Selected Hosts\tCtrl+P"},
    {IDS_MENU_AUTO_REFRESH_START, "Start &Auto Refresh"},
    {IDS_MENU_AUTO_REFRESH_STOP, "S&top Auto Refresh"},
    {IDS_MENU_WAKEUP, "&Wake Up\tCtrl+W"},
    {IDS_MENU_GET_IP_ADDRESS, "Get &IP Address..."},
    {IDS_MENU_GET_MAC_ADDRESS, "Get &MAC Address..."},
    {IDS_MENU_GET_HOST_NAME, "Get Host &Name..."},
    {IDS_MENU_SEND_ICMP, "Send &Ping..."},
    {IDS_MENU_COLLECT_HOSTS, "&Collect Hosts..."},
    {IDS_MENU_SHUTDOWN, "&Shut Down Windows Hosts"},
    {IDS_MENU_OPTION, "&Options..."},

    // Buttons shared by several dialogs.
    {IDS_BUTTON_OK, "OK"},
    {IDS_BUTTON_CANCEL, "Cancel"},
    {IDS_BUTTON_GET, "Get..."},

    // Main window and About dialog.
    {IDS_MAIN_CAPTION, "Nudger"},
    {IDS_ABOUT_CAPTION, "About Nudger"},
    {IDS_ABOUT_FILE_VERSION, "File Version"},
    {IDS_ABOUT_COPYRIGHT, "Copyright"},

    // Host edit dialog.
    {IDS_HOSTEDIT_CAPTION, "Edit Host"},
    {IDS_HOSTEDIT_HOST_NAME, "Host Name:"},
    {IDS_HOSTEDIT_IP_ADDRESS, "IP Address:"},
    {IDS_HOSTEDIT_NETMASK, "Netmask:"},
    {IDS_HOSTEDIT_MAC_ADDRESS, "MAC Address:"},
    {IDS_HOSTEDIT_COMMENT, "Comment:"},

    // Options dialog.
    {IDS_OPTION_CAPTION, "Options"},
    {IDS_OPTION_ICMP_TIMEOUT, "ICMP reply timeout:"},
    {IDS_OPTION_MILLISECONDS, "milliseconds"},
    {IDS_OPTION_MAX_HOSTS, "Maximum number of hosts:"},
    {IDS_OPTION_PORT, "Destination port:"},
    {IDS_OPTION_PORT_NOTE, "Usually 7 (Echo)"},
    {IDS_OPTION_INIT_REFRESH, "Check the status of every host at startup"},
    {IDS_OPTION_NO_EXTERNAL_COMMAND, "Do not use the ping command"},
    {IDS_OPTION_CHECK_SEGMENT, "Ask before sending a magic packet to another network"},
    {IDS_OPTION_AUTO_REFRESH, "Refresh automatically"},
    {IDS_OPTION_TIMER_INTERVAL, "Auto refresh interval:"},
    {IDS_OPTION_SECONDS, "seconds"},
    {IDS_OPTION_MARK_IMAGE, "Show the active mark as an icon"},
    {IDS_OPTION_MARK_TEXT_STYLE, "Show the active mark as text"},
    {IDS_OPTION_BACK_COLOR, "Active mark: background"},
    {IDS_OPTION_TEXT_COLOR, "Text color"},
    {IDS_OPTION_MARK_TEXT, "Mark text"},

    // Get IP Address dialog.
    {IDS_GETIP_CAPTION, "Get IP Address"},
    {IDS_GETIP_DESCRIPTION, "Looks up the IP address of a host name."},
    {IDS_GETIP_HOST_NAME, "Host Name:"},
    {IDS_GETIP_IP_ADDRESS, "IP Address:"},
    {IDS_GETIP_BUTTON, "Get IP Address"},

    // Get MAC Address dialog.
    {IDS_GETMAC_CAPTION, "Get MAC Address"},
    {IDS_GETMAC_DESCRIPTION, "Finds the MAC address of a host on the local network."},
    {IDS_GETMAC_HOST, "Host Name or IP Address:"},
    {IDS_GETMAC_MAC_ADDRESS, "MAC Address:"},
    {IDS_GETMAC_BUTTON, "Get MAC Address"},
    {IDS_GETMAC_NOTE, "Note: the host must be running for its MAC address to be found."},

    // Get Host Name dialog.
    {IDS_GETHOST_CAPTION, "Get Host Name"},
    {IDS_GETHOST_DESCRIPTION, "Looks up the host name of an IP address."},
    {IDS_GETHOST_IP_ADDRESS, "IP Address:"},
    {IDS_GETHOST_HOST_NAME, "Host Name:"},

    // Send ICMP dialog.
    {IDS_SENDICMP_CAPTION, "Send ICMP"},
    {IDS_SENDICMP_DESCRIPTION, "Sends an ICMP echo request to a host."},
    {IDS_SENDICMP_HOST, "Host Name or IP Address:"},
    {IDS_SENDICMP_SEND, "Send"},
    {IDS_SENDICMP_STATUS, "Status:"},

    // Host collection range dialog.
    {IDS_COLLECT_CAPTION, "Collect Hosts"},
    {IDS_COLLECT_START, "Start"},
    {IDS_COLLECT_START_IP, "Start IP Address:"},
    {IDS_COLLECT_DESCRIPTION,
     "Finds running hosts by sending an ICMP echo request to each address below."},
    {IDS_COLLECT_END_IP, "End IP Address:"},
    {IDS_COLLECT_RANGE_SIGN, "～"},
    {IDS_COLLECT_TIMEOUT, "ICMP reply timeout:"},
    {IDS_COLLECT_MSEC, "ms"},
    {IDS_COLLECT_NETMASK, "Netmask:"},

    // Host collection progress dialog.
    {IDS_COLLECTPROC_CAPTION, "Collecting Hosts"},
    {IDS_COLLECTPROC_STOP, "Stop"},
    {IDS_COLLECTPROC_PROGRESS, "Progress:"},
    {IDS_COLLECTPROC_ADDRESS_INIT, "000.000.000.000"},
    {IDS_COLLECTPROC_CHECKING, "Checking:"},

    // Formats.
    {IDS_FMT_CHECK_IP_ADDRESS, "Checking IP address %1"},
    {IDS_FMT_ICMP_INIT_ERROR, "ICMP_Init(): error:(%1)%2"},
    {IDS_FMT_SENDTO_ERROR, engine::English(IDS_FMT_SENDTO_ERROR)},
    {IDS_FMT_VERSION, "%1 Ver.%2.%3"},
    {IDS_FMT_HOST_ALIVE, engine::English(IDS_FMT_HOST_ALIVE)},
    {IDS_FMT_HOST_NOT_ALIVE, engine::English(IDS_FMT_HOST_NOT_ALIVE)},
    {IDS_FMT_HOST_NAME_TOO_LONG, engine::English(IDS_FMT_HOST_NAME_TOO_LONG)},
    {IDS_FMT_COMMENT_TOO_LONG, engine::English(IDS_FMT_COMMENT_TOO_LONG)},
    {IDS_FMT_IP_ADDRESS_TOO_LONG, engine::English(IDS_FMT_IP_ADDRESS_TOO_LONG)},
    {IDS_FMT_NETMASK_TOO_LONG, engine::English(IDS_FMT_NETMASK_TOO_LONG)},
    {IDS_FMT_MAC_ADDRESS_TOO_LONG, engine::English(IDS_FMT_MAC_ADDRESS_TOO_LONG)},
    {IDS_FMT_INVALID_PORT, engine::English(IDS_FMT_INVALID_PORT)},

    // Prompts of the dialogs' number checks.
    {IDS_PROMPT_POSITIVE_INTEGER, "Enter a whole number."},
    {IDS_PROMPT_INTEGER_RANGE, "Enter a whole number from %1 to %2."},
    {IDS_PROMPT_FIELD_RANGE, "%1 must be a whole number from %2 to %3."},

    // The settings file.
    {IDS_FMT_SETTINGS_NOT_SAVED, "The settings could not be saved to %1.\n%2"},
    {IDS_FMT_SETTINGS_WRITTEN_AS_UTF8,
     "Some text cannot be written in the code page of the settings file %1, so the file is now "
     "written as UTF-8. The original file was kept as %2."},
    {IDS_FMT_SETTINGS_FILE_PASSED_OVER,
     "The settings file %1 cannot be read (%2), so the settings are read from and saved to %3."},
    {IDS_FMT_SETTINGS_UNREADABLE, engine::English(IDS_FMT_SETTINGS_UNREADABLE)},
    {IDS_FMT_SETTINGS_IN_USE, engine::English(IDS_FMT_SETTINGS_IN_USE)},
    {IDS_FMT_SETTINGS_NOT_WRITTEN, engine::English(IDS_FMT_SETTINGS_NOT_WRITTEN)},
    {IDS_FMT_SETTINGS_NOW_UTF8, engine::English(IDS_FMT_SETTINGS_NOW_UTF8)},

    // Relays.
    {IDS_FMT_RELAY_FAILED, engine::English(IDS_FMT_RELAY_FAILED)},

    // Presence: the states' names, the mark's tip (QString::arg) and the Options fields.
    {IDS_PRESENCE_TIP, "%1: %2 (at %3)"},
    {IDS_PRESENCE_TIP_UNTIMED, "%1: %2"},
    {IDS_PRESENCE_BY_ICMP, "ICMP echo, %1 ms"},
    {IDS_PRESENCE_BY_TCP, "TCP %1, %2 ms"},
    {IDS_PRESENCE_ARP_ONLY, "ARP only"},
    {IDS_PRESENCE_OTHER_MAC, "%1 answers at this address"},
    {IDS_PRESENCE_NO_ANSWER, "no answer"},
    {IDS_PRESENCE_NOT_PROBED, "not checked yet"},
    {IDS_PRESENCE_NOT_PROBEABLE, "no address to check"},
    {IDS_OPTION_PRESENCE_PORTS, "TCP ports checked:"},
    {IDS_OPTION_PRESENCE_PORTS_NOTE, "Comma list; empty: ping only"},
    {IDS_OPTION_PRESENCE_CHECK_MAC, "Tell another machine at a host's address by its MAC address"},
    {IDS_PROMPT_PRESENCE_PORT, "%1: \"%2\" is not a port number from 1 to 65535."},
    {IDS_PROMPT_PRESENCE_PORT_COUNT, "%1: at most %2 ports."},

    // Following a wake: the status bar, the waking mark, notifications, the tray, options.
    {IDS_FMT_STATUS_WOKEN, "Magic packet sent to %1 (%2:%3)"},
    {IDS_FMT_STATUS_WOKEN_RELAYED, "Magic packet sent to %1 through %2"},
    {IDS_FMT_STATUS_PASS, "%1 up, %2 silent, %3 down - checked %4"},
    {IDS_FMT_STATUS_PASS_OTHER, "%1 up, %2 silent, %3 down, %4 other - checked %5"},
    {IDS_FMT_STATUS_SWEEP, "Sweep: %1 found, %2 added, %3 skipped as duplicates"},
    {IDS_FMT_WAKING_MARK, "waking %1 s"},
    {IDS_FMT_GOING_DOWN_MARK, "going down %1 s"},
    {IDS_FMT_FOLLOW_UP, "%1 is up after %2 s"},
    {IDS_FMT_FOLLOW_NOT_UP, "%1 did not come up within %2 s (%3)"},
    {IDS_FOLLOW_SEEN_SILENT, "its network card answers, nothing else does"},
    {IDS_FOLLOW_SEEN_DOWN, "nothing answered"},
    {IDS_FOLLOW_SEEN_OTHER, "another machine holds its address"},
    {IDS_FOLLOW_SEEN_NOTHING, "it could not be probed"},
    {IDS_FOLLOW_SEEN_UP, "it still answers"},
    {IDS_FMT_FOLLOW_DOWN, "%1 is down after %2 s"},
    {IDS_FMT_FOLLOW_NOT_DOWN, "%1 did not go down within %2 s (%3)"},
    {IDS_FMT_TRAY_TOOLTIP, "Nudger: %1 up, %2 waking, %3 silent, %4 down, %5 other"},
    {IDS_TRAY_MORE, "More..."},
    {IDS_TRAY_WAKE, "Wake"},
    {IDS_TRAY_REFRESH, "Refresh"},
    {IDS_TRAY_SHOW, "Show the Window"},
    {IDS_TRAY_HIDE, "Hide the Window"},
    {IDS_TRAY_QUIT, "Quit"},
    {IDS_STATE_WAKING, "waking"},
    {IDS_STATE_UNKNOWN, "unknown"},
    {IDS_STATE_UP, "up"},
    {IDS_STATE_SILENT, "silent"},
    {IDS_STATE_DOWN, "down"},
    {IDS_STATE_OTHER, "other"},
    {IDS_OPTION_WAKE_FOLLOW, "Follow a woken host for:"},
    {IDS_OPTION_NOTIFY, "Tell the desktop whether a woken host came up"},
    {IDS_OPTION_CLOSE_TO_TRAY, "Close to the tray"},

    // Powering hosts over SSH, the SecureOn password.
    {IDS_SECUREON_INVALID, engine::English(IDS_SECUREON_INVALID)},
    {IDS_SECUREON_NOT_RELAYED, engine::English(IDS_SECUREON_NOT_RELAYED)},
    {IDS_FMT_NOT_SSH_HOST, engine::English(IDS_FMT_NOT_SSH_HOST)},
    {IDS_FMT_SSH_POWER_INVALID, engine::English(IDS_FMT_SSH_POWER_INVALID)},
    {IDS_FMT_SSH_COMMAND_INVALID, engine::English(IDS_FMT_SSH_COMMAND_INVALID)},
    {IDS_FMT_SSH_POWER_FAILED, engine::English(IDS_FMT_SSH_POWER_FAILED)},
    {IDS_FMT_SSH_POWER_ACCEPTED, engine::English(IDS_FMT_SSH_POWER_ACCEPTED)},
    {IDS_CONFIRM_SSH_SHUTDOWN, engine::English(IDS_CONFIRM_SSH_SHUTDOWN)},
    {IDS_CONFIRM_SSH_SUSPEND, engine::English(IDS_CONFIRM_SSH_SUSPEND)},
    {IDS_MENU_SSH_SHUTDOWN, "Shut &Down over SSH"},
    {IDS_MENU_SSH_SUSPEND, "S&uspend over SSH"},
    {IDS_HOSTEDIT_ADVANCED, "Advanced..."},
    {IDS_HOSTADV_CAPTION, "Advanced Host Settings"},
    {IDS_HOSTADV_SSH_POWER, "SSH (user@host:port):"},
    {IDS_HOSTADV_SHUTDOWN, "Shut down command:"},
    {IDS_HOSTADV_SUSPEND, "Suspend command:"},
    {IDS_HOSTADV_SECUREON, "SecureOn password:"},
    {IDS_HOSTADV_NOTE,
     "SSH empty: a Windows host. \"user@\" alone: the host's address. Empty commands: "
     "systemctl poweroff, systemctl suspend."},
    {IDS_FMT_HOSTADV_BAD_SSH,
     "\"%1\" is not an SSH destination: write user@host or user@host:port, or user@ for the "
     "host's address."},

    // Status prompts, by command number.
    {ID_APPEND, "Adds a new host at the end of the list"},
    {ID_INSERT, "Inserts a new host before the selected one"},
    {ID_EDIT, "Edits the selected host"},
    {ID_REMOVE, "Removes the selected hosts"},
    {ID_REFRESH, "Checks which hosts are running"},
    {ID_WAKEUP, "Sends a magic packet to the selected hosts"},
    {ID_OPTION, "Changes the options"},
    {ID_GET_IP_ADDRESS, "Looks up the IP address of a host name"},
    {ID_GET_MAC_ADDRESS, "Finds the MAC address of a host"},
    {ID_GET_HOST_NAME, "Looks up the host name of an IP address"},
    {ID_ACTIVE_CHECK, "Checks whether the selected hosts are running"},
    {ID_AUTO_REFRESH_START, "Starts checking the hosts at regular intervals"},
    {ID_AUTO_REFRESH_STOP, "Stops checking the hosts at regular intervals"},
    {ID_SEND_ICMP, "Sends an ICMP echo request to a host"},
    {ID_SHUTDOWN, "Shuts down the selected Windows hosts"},
    {ID_COLLECT_HOSTS, "Finds the running hosts on the local network"},
    {ID_MOVE_UP, "Moves the selected host up one row"},
    {ID_MOVE_DOWN, "Moves the selected host down one row"},
    {ID_SSH_SHUTDOWN, "Shuts down the selected Linux hosts over SSH"},
    {ID_SSH_SUSPEND, "Suspends the selected Linux hosts over SSH"},
    {ID_EDIT_COPY, "Copies the selected hosts to the clipboard"},
    {ID_EDIT_CUT, "Moves the selected hosts to the clipboard"},
    {ID_EDIT_PASTE, "Inserts the hosts from the clipboard"},
    {ID_EDIT_SELECT_ALL, "Selects every host in the list"},
    {ID_APP_EXIT, "Closes Nudger"},
};

// Proves the order that FindString's binary search needs. Each entry is compared with the one
// before it, and a >= test rejects both a repeated id and an id out of order. A table of zero or
// one entries passes because the loop body never runs. The function is used only by the
// static_assert below, so it is evaluated at compile time and costs nothing at run time.
constexpr bool IdsAscendAndAreUnique() {
    // The loop starts at 1 so that kStrings[i - 1] always names a real predecessor and the index
    // never wraps below zero.
    for (std::size_t i = 1; i < std::size(kStrings); ++i) {
        // Swapping the two Refresh captions would put 20113 before 20112; 20113 >= 20112 then
        // fails and the build stops. Because the check is by number and not by section, each entry
        // must sit at its numeric place. That is why the 23100 entries for following a wake come
        // before the 23300 SSH entries here, although StringIds.h lists them the other way round.
        // The command-number status prompts come last, so the assertion holds only if every
        // command number is above 23367 and the numbers ascend in the order listed.
        if (kStrings[i - 1].id >= kStrings[i].id) {
            return false;
        }
    }
    return true;
}
// The failure message does not name the entry at fault. To find it, compare the values of
// neighbouring ids in res/StringIds.h, res/CommandIds.h and engine/Texts.h.
static_assert(IdsAscendAndAreUnique(), "string table must be sorted by id, each id once");

// The entries whose English comes from the engine's texts: an id the engine does not know
// would leave its English empty.
constexpr bool EveryEnglishTextIsThere() {
    // Walks every entry, the literal ones included. A string literal is never a null pointer, so
    // only an entry filled by engine::English(id) can make this return false.
    for (const StringEntry& entry : kStrings) {
        // Only the pointer itself is tested; the text is never read. Comparing a pointer with
        // nullptr is allowed in constant evaluation, so the check needs no knowledge of the
        // strings' contents.
        if (entry.english == nullptr) {
            return false;
        }
    }
    return true;
}
// Since kStrings is constexpr, engine::English has to be usable in constant evaluation. This
// assertion then turns a null result into a build error, so no caller of FindString or AllStrings
// can ever receive an entry without English.
static_assert(EveryEnglishTextIsThere(), "an English text taken from the engine is missing");

}  // namespace

// Returns the whole table as a read-only view, in ascending id order as proved above. The span
// points into the array, which has static storage, so it stays valid for the whole run. Copying
// the span copies no entries.
std::span<const StringEntry> AllStrings() {
    // The array converts to a span of its full compile-time size, so every entry is included.
    return kStrings;
}

// Looks up one id by binary search, in logarithmic time over the table. The result is a pointer
// into the static table, or nullptr when the id has no entry. A caller must test for nullptr
// before reading it.
const StringEntry* FindString(int id) {
    // end is kept so that the result of lower_bound can be compared with it before any
    // dereference.
    const auto* end = std::end(kStrings);
    // The comparator orders an entry against the bare int key by id. lower_bound then returns the
    // first entry whose id is not less than the key. This relies on the strictly ascending order
    // proved by IdsAscendAndAreUnique. In an unsorted table the search could step past an id that
    // is present.
    const auto* it = std::lower_bound(std::begin(kStrings), end, id,
                                      [](const StringEntry& e, int key) { return e.id < key; });
    // lower_bound alone does not prove a match. For example, id 105 falls between 104
    // (IDS_ENTER_IP_ADDRESS) and 108 (IDS_SELECT_HOST), which are neighbours in the table. The
    // search stops at the 108 entry, its id differs, and the result is nullptr. An id above the
    // last entry yields end, which is also nullptr. The end test comes first so that end is never
    // dereferenced. Because duplicates are ruled out at compile time, a found id maps to exactly
    // one entry.
    return it != end && it->id == id ? it : nullptr;
}

}  // namespace res
