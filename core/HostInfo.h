#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// One host of the list: a plain fixed-size record, copied by value. The texts are
// NUL-terminated UTF-8 and never longer than their field minus one byte.
struct tHostInfo {
    int32_t bActive;       // 1 when the last check found the host answering
    char szHostName[128];  // host name
    char szComment[128];   // free comment
    char szIpAddr[32];     // IPv4 address text, may be empty
    char szNetMask[32];    // netmask text, may be empty (class default then applies)
    char szMacAddr[32];    // MAC address text, may be empty
    // How the host is powered off and woken beyond the five texts: kept in its settings
    // section only, never in the clipboard text. Empty texts: the defaults.
    char szSshPower[128];             // "user@host[:port]": shut down and suspended over SSH
    char szSshShutdownCommand[256];   // run there to shut down; empty: systemctl poweroff
    char szSshSuspendCommand[256];    // run there to suspend; empty: systemctl suspend
    char szSecureOn[32];              // SecureOn password text, appended to the magic packet
};

static_assert(sizeof(tHostInfo) == 4 + 128 + 128 + 32 + 32 + 32 + 128 + 256 + 256 + 32,
              "tHostInfo must stay unpadded");

// Longest text that fits a field of the record, and the longest mark text.
inline constexpr std::size_t kHostNameMax = sizeof(tHostInfo::szHostName) - 1;
inline constexpr std::size_t kCommentMax = sizeof(tHostInfo::szComment) - 1;
inline constexpr std::size_t kAddressMax = sizeof(tHostInfo::szIpAddr) - 1;
inline constexpr std::size_t kSshPowerMax = sizeof(tHostInfo::szSshPower) - 1;
inline constexpr std::size_t kSshCommandMax = sizeof(tHostInfo::szSshShutdownCommand) - 1;
inline constexpr std::size_t kSecureOnMax = sizeof(tHostInfo::szSecureOn) - 1;

// A zeroed record: empty texts, not active.
tHostInfo MakeHostInfo();

// A record with the five texts, each cut to its field on a character boundary.
tHostInfo MakeHostInfo(std::string_view hostName, std::string_view comment, std::string_view ipAddr,
                       std::string_view netMask, std::string_view macAddr, int32_t active = 0);

// Copies text into a fixed field, cut to at most size - 1 bytes without splitting a
// UTF-8 character, and terminates it. Returns the number of bytes copied.
std::size_t CopyField(char* field, std::size_t size, std::string_view text);

template <std::size_t N>
std::size_t CopyField(char (&field)[N], std::string_view text) {
    return CopyField(field, N, text);
}

// The texts beyond the five of the list: how the host is powered off, its SecureOn password.
struct HostPower {
    std::string sshPower;
    std::string shutdownCommand;
    std::string suspendCommand;
    std::string secureOn;
};
HostPower PowerOf(const tHostInfo& host);
// Copies them into the record, each cut to its field on a character boundary.
void SetPower(tHostInfo& host, const HostPower& power);

// Two records are equal when their flag and all their texts are.
bool operator==(const tHostInfo& a, const tHostInfo& b);
