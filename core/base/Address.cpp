#include "core/base/Address.h"

#include <arpa/inet.h>

#include <cstdio>
#include <cstring>

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::uint32_t NET_ParseIPv4(std::string_view text) {
    // Like any C string, the text ends at its first NUL.
    text = text.substr(0, text.find('\0'));
    if (text.empty())
        return kAddressNone;

    // inet_aton implements the inet_addr forms but, unlike inet_addr, can tell the
    // address 255.255.255.255 from a failure; both mean all ones here. The copy adds the
    // NUL it needs (an address text fits the string's inline buffer).
    const std::string copy(text);
    in_addr parsed{};
    if (inet_aton(copy.c_str(), &parsed) == 0)
        return kAddressNone;
    return ntohl(parsed.s_addr);
}

std::string NET_FormatIPv4(std::uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", (address >> 24) & 0xFFu,
                  (address >> 16) & 0xFFu, (address >> 8) & 0xFFu, address & 0xFFu);
    return text;
}

std::uint32_t NET_EffectiveNetmask(std::uint32_t address, std::string_view netmask) {
    return netmask.empty() ? NET_ClassNetmask(address) : NET_ParseIPv4(netmask);
}

std::uint32_t NET_ClassNetmask(std::uint32_t address) {
    if ((address & 0x80000000u) == 0)
        return 0xFF000000u;
    if ((address & 0x40000000u) == 0)
        return 0xFFFF0000u;
    return 0xFFFFFF00u;
}

std::uint32_t NET_BroadcastAddress(std::uint32_t address, std::uint32_t netmask) {
    return address | ~netmask;
}

bool NET_IsSameSegment(std::uint32_t target, std::uint32_t netmask, std::uint32_t local) {
    return (target & netmask) == (local & netmask);
}

int NET_ParseMacText(std::string_view text, MacBytes& mac) {
    if (text.empty())
        return -1;

    MacBytes bytes{};
    std::size_t count = 0;  // completed bytes
    int digits = 0;         // digits of the current pair
    unsigned high = 0;
    for (const char ch : text) {
        const int value = HexDigitValue(ch);
        if (value < 0) {
            digits = 0;  // a lone digit before a separator is dropped
            continue;
        }
        if (digits != 1) {
            high = static_cast<unsigned>(value);
            digits = 1;
            continue;
        }
        if (count == bytes.size())
            return -1;  // a seventh byte
        bytes[count++] = static_cast<std::uint8_t>((high << 4) | static_cast<unsigned>(value));
        digits = 2;
    }
    if (count != bytes.size())
        return -1;
    mac = bytes;
    return 0;
}

std::string NET_FormatMac(const MacBytes& mac) {
    char text[18];
    std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2],
                  mac[3], mac[4], mac[5]);
    return text;
}
