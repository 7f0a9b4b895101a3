#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/base/MessageIds.h"
#include "core/base/Result.h"

// The English texts of the messages both front ends show, keyed by the string-table ids the
// program has always used. nudgerctl prints them as they are; the window's string table takes
// its English column for these ids from here and shows its current language by id.
namespace engine {

inline constexpr int IDS_MAC_NOT_FOUND = 102;
inline constexpr int IDS_OTHER_NETWORK = 109;
using ::IDS_ILLEGAL_MAC_ADDRESS;
using ::IDS_IP_ADDRESS_NOT_SET;
inline constexpr int IDS_IP_ADDRESS_NOT_FOUND = 120;
inline constexpr int IDS_HOST_NAME_NOT_FOUND = 122;
inline constexpr int IDS_MAX_HOSTS_EXCEEDED = 126;
inline constexpr int IDS_CONFIRM_SHUTDOWN = 131;
inline constexpr int IDS_SHUTDOWN_FAILED = 132;
inline constexpr int IDS_HOST_ADDRESS_EMPTY = 133;
inline constexpr int IDS_ICMP_UNAVAILABLE = 138;
inline constexpr int IDS_COLLECT_CANCELED = 140;
inline constexpr int IDS_PASTE_FORMAT_ERROR = 142;
using ::IDS_FMT_SENDTO_ERROR;
inline constexpr int IDS_FMT_HOST_ALIVE = 22006;
inline constexpr int IDS_FMT_HOST_NOT_ALIVE = 22007;
inline constexpr int IDS_FMT_HOST_NAME_TOO_LONG = 22011;
inline constexpr int IDS_FMT_COMMENT_TOO_LONG = 22012;
inline constexpr int IDS_FMT_IP_ADDRESS_TOO_LONG = 22013;
inline constexpr int IDS_FMT_NETMASK_TOO_LONG = 22014;
inline constexpr int IDS_FMT_MAC_ADDRESS_TOO_LONG = 22015;
using ::IDS_FMT_INVALID_PORT;
using ::IDS_FMT_SETTINGS_UNREADABLE;
inline constexpr int IDS_FMT_SETTINGS_IN_USE = 22205;
inline constexpr int IDS_FMT_SETTINGS_NOT_WRITTEN = 22206;
inline constexpr int IDS_FMT_SETTINGS_NOW_UTF8 = 22207;
inline constexpr int IDS_FMT_RELAY_FAILED = 22301;
inline constexpr int IDS_SECUREON_INVALID = 23300;
inline constexpr int IDS_SECUREON_NOT_RELAYED = 23301;
inline constexpr int IDS_FMT_NOT_SSH_HOST = 23302;
inline constexpr int IDS_FMT_SSH_POWER_INVALID = 23303;
inline constexpr int IDS_FMT_SSH_COMMAND_INVALID = 23304;
inline constexpr int IDS_FMT_SSH_POWER_FAILED = 23305;
inline constexpr int IDS_FMT_SSH_POWER_ACCEPTED = 23306;
inline constexpr int IDS_CONFIRM_SSH_SHUTDOWN = 23307;
inline constexpr int IDS_CONFIRM_SSH_SUSPEND = 23308;

struct EnglishText {
    int id;
    const char* text;  // line breaks are "\n"
};

inline constexpr EnglishText kEnglishTexts[] = {
    {IDS_MAC_NOT_FOUND,
     "The MAC address was not found in the neighbour table: the host did not answer on the local "
     "network. Check that it is running and on this network."},
    {IDS_OTHER_NETWORK, "%1(%2) is on another network. Send the magic packet anyway?"},
    {IDS_IP_ADDRESS_NOT_SET, "The IP address is not set."},
    {IDS_ILLEGAL_MAC_ADDRESS, "The MAC address is not valid."},
    {IDS_IP_ADDRESS_NOT_FOUND, "Could not find the IP address of the host."},
    {IDS_HOST_NAME_NOT_FOUND, "Could not find the host name of the IP address."},
    {IDS_MAX_HOSTS_EXCEEDED, "The maximum number of hosts has been reached."},
    {IDS_CONFIRM_SHUTDOWN, "The selected hosts will be shut down.\nAre you sure?"},
    {IDS_SHUTDOWN_FAILED,
     "Remote shutdown failed: %1\nThe host must allow remote shutdown, and net must be able to log "
     "on to it with your Samba or Kerberos credentials."},
    {IDS_HOST_ADDRESS_EMPTY, "The host address is empty."},
    {IDS_ICMP_UNAVAILABLE,
     "ICMP echo cannot be used.\nClear \"Do not use the ping command\" in Options to probe with "
     "ping."},
    {IDS_COLLECT_CANCELED, "Host collection was canceled."},
    {IDS_PASTE_FORMAT_ERROR,
     "The text is not in the host format (name,comment,IP address,netmask,MAC address on each "
     "line)."},
    {IDS_FMT_SENDTO_ERROR, "Could not send the magic packet: %1"},
    {IDS_FMT_HOST_ALIVE, "Host %1 is alive."},
    {IDS_FMT_HOST_NOT_ALIVE, "Host %1 is not alive."},
    {IDS_FMT_HOST_NAME_TOO_LONG, "Line %1: the host name is longer than %2 bytes."},
    {IDS_FMT_COMMENT_TOO_LONG, "Line %1: the comment is longer than %2 bytes."},
    {IDS_FMT_IP_ADDRESS_TOO_LONG, "Line %1: the IP address is longer than %2 bytes."},
    {IDS_FMT_NETMASK_TOO_LONG, "Line %1: the netmask is longer than %2 bytes."},
    {IDS_FMT_MAC_ADDRESS_TOO_LONG, "Line %1: the MAC address is longer than %2 bytes."},
    {IDS_FMT_INVALID_PORT,
     "Port %1 is not a valid destination port. Set a port from 1 to 65535 in Options (usually "
     "7 or 9)."},
    {IDS_FMT_SETTINGS_UNREADABLE, "cannot read the settings file %1: %2"},
    {IDS_FMT_SETTINGS_IN_USE,
     "the settings file %1 is in use by a running window (process %2), which writes all of it "
     "when it closes; close it and try again"},
    {IDS_FMT_SETTINGS_NOT_WRITTEN, "cannot write the settings file %1: %2"},
    {IDS_FMT_SETTINGS_NOW_UTF8,
     "some text cannot be written in the code page of the settings file %1, so the file is now "
     "written as UTF-8; the original file was kept as %2"},
    {IDS_FMT_RELAY_FAILED, "Relay %1: %2"},
    {IDS_SECUREON_INVALID,
     "The SecureOn password is not valid: write 6 bytes as xx:xx:xx:xx:xx:xx or 4 bytes as "
     "a.b.c.d."},
    {IDS_SECUREON_NOT_RELAYED,
     "A SecureOn password is never sent through a relay, where it would stand on a command "
     "line: wake this host from its own network."},
    {IDS_FMT_NOT_SSH_HOST,
     "%1 has no SSH_POWER setting, so it cannot be shut down or suspended over SSH."},
    {IDS_FMT_SSH_POWER_INVALID,
     "%1: SSH_POWER \"%2\" is not an SSH destination (user@host or user@host:port; without a "
     "host, the host's IPv4 address)."},
    {IDS_FMT_SSH_COMMAND_INVALID, "%1: the command \"%2\" holds a control character."},
    {IDS_FMT_SSH_POWER_FAILED, "%1: \"%2\" over SSH failed: %3"},
    {IDS_FMT_SSH_POWER_ACCEPTED, "%1: \"%2\" was run over SSH."},
    {IDS_CONFIRM_SSH_SHUTDOWN, "The selected hosts will be shut down over SSH.\nAre you sure?"},
    {IDS_CONFIRM_SSH_SUSPEND, "The selected hosts will be suspended over SSH.\nAre you sure?"},
};

// The English text of an id of the table above; nullptr for any other id. Usable in constant
// expressions, so that a table built at compile time can take its texts from here.
constexpr const char* English(int id) {
    for (const EnglishText& entry : kEnglishTexts) {
        if (entry.id == id) {
            return entry.text;
        }
    }
    return nullptr;
}

// A message as an operation reports it (core/base/Result.h).
using Message = ::Message;

// Fills each placeholder %1 ... %9 of format with that argument (an empty text where there is
// none), in one pass, so that an argument is never read as a placeholder; any other character
// is copied as it stands. The one rule for the texts of both front ends, in every language: a
// translation may put the placeholders in any order.
std::string FillFormat(std::string_view format, const std::vector<std::string>& args);

// The message in English.
std::string EnglishMessage(const Message& message);

}  // namespace engine
