#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The TCP ports a presence probe connects to beside the echo request (PRESENCE_TCP_PORTS):
// Windows' RPC, NetBIOS, SMB and remote desktop, then SSH and the web ports of Linux
// machines and NAS boxes.
inline constexpr const char* kDefaultPresencePorts = "135,139,445,3389,22,80,443";
// More connects per host cost the LAN more than they find.
inline constexpr std::size_t kMaxPresencePorts = 8;

// A comma list read entry by entry: blanks around entries and empty entries are ignored,
// as are repeats; an entry that is not a port number (1..65535) is passed over and the
// first such is kept, and so are the entries past kMaxPresencePorts.
struct PresencePortList {
    std::vector<std::uint16_t> ports;  // in the list's order, at most kMaxPresencePorts
    std::string firstBadEntry;         // empty when every entry is a port
    bool tooMany = false;              // more than kMaxPresencePorts different ports
    bool Valid() const { return firstBadEntry.empty() && !tooMany; }
};
PresencePortList ReadPresencePortList(std::string_view text);

// The ports of a comma list, as ReadPresencePortList finds them. An empty list means echo
// only.
std::vector<std::uint16_t> ParsePresencePorts(std::string_view text);

// "135,139,445".
std::string FormatPresencePorts(const std::vector<std::uint16_t>& ports);
