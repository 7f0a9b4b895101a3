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

// The ports of a comma list, in its order: blanks around entries are ignored, as are
// entries that are not a port number (1..65535) and repeats; at most kMaxPresencePorts.
// An empty list means echo only.
std::vector<std::uint16_t> ParsePresencePorts(std::string_view text);

// "135,139,445".
std::string FormatPresencePorts(const std::vector<std::uint16_t>& ports);
