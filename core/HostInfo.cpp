/*
 * Builds and compares the fixed-size host records. Each constructor zeroes the whole record, then
 * fills text fields through CopyField, which cuts the text to fit and zero-fills the rest of the
 * field.
 */
#include "core/HostInfo.h"

#include <cstring>

#include "core/Utf8.h"

tHostInfo MakeHostInfo() {
    tHostInfo host;
    // Zeroing every byte leaves each text empty and NUL-terminated and bActive at 0.
    std::memset(&host, 0, sizeof host);
    return host;
}

tHostInfo MakeHostInfo(std::string_view hostName, std::string_view comment, std::string_view ipAddr,
                       std::string_view netMask, std::string_view macAddr, int32_t active) {
    tHostInfo host = MakeHostInfo();
    host.bActive = active;
    CopyField(host.szHostName, hostName);
    CopyField(host.szComment, comment);
    CopyField(host.szIpAddr, ipAddr);
    CopyField(host.szNetMask, netMask);
    CopyField(host.szMacAddr, macAddr);
    return host;
}

std::size_t CopyField(char* field, std::size_t size, std::string_view text) {
    // A field of size 0 has no room even for the terminator, so nothing is written.
    if (size == 0)
        return 0;
    // The cut leaves at most size - 1 bytes: a 40-byte text into a 32-byte field copies 31 bytes
    // or fewer.
    const std::size_t n = Utf8CutLength(text, size - 1);
    std::memcpy(field, text.data(), n);
    // Clearing from n to the end writes the terminator and wipes any bytes left from a longer
    // earlier text.
    std::memset(field + n, 0, size - n);
    return n;
}

HostPower PowerOf(const tHostInfo& host) {
    return {host.szSshPower, host.szSshShutdownCommand, host.szSshSuspendCommand, host.szSecureOn};
}

void SetPower(tHostInfo& host, const HostPower& power) {
    CopyField(host.szSshPower, power.sshPower);
    CopyField(host.szSshShutdownCommand, power.shutdownCommand);
    CopyField(host.szSshSuspendCommand, power.suspendCommand);
    CopyField(host.szSecureOn, power.secureOn);
}

bool operator==(const tHostInfo& a, const tHostInfo& b) {
    // strcmp stops at each terminator, so bytes after it never affect equality.
    return a.bActive == b.bActive && std::strcmp(a.szHostName, b.szHostName) == 0 &&
           std::strcmp(a.szComment, b.szComment) == 0 && std::strcmp(a.szIpAddr, b.szIpAddr) == 0 &&
           std::strcmp(a.szNetMask, b.szNetMask) == 0 &&
           std::strcmp(a.szMacAddr, b.szMacAddr) == 0 &&
           std::strcmp(a.szSshPower, b.szSshPower) == 0 &&
           std::strcmp(a.szSshShutdownCommand, b.szSshShutdownCommand) == 0 &&
           std::strcmp(a.szSshSuspendCommand, b.szSshSuspendCommand) == 0 &&
           std::strcmp(a.szSecureOn, b.szSecureOn) == 0;
}
