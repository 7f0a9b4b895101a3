#include "core/base/Address.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

std::uint32_t Ip(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    return (std::uint32_t{a} << 24) | (std::uint32_t{b} << 16) | (std::uint32_t{c} << 8) | d;
}

TEST(Address, ParseIPv4FollowsInetAddr) {
    struct Case {
        std::string text;
        std::uint32_t expected;
    };
    const std::string parts256 = [] {
        std::string s = "1";
        for (int i = 1; i < 256; ++i)
            s += ".1";
        return s;
    }();
    const Case cases[] = {
        {"", kAddressNone},
        {"abc", kAddressNone},
        {"255.255.255.255", kAddressNone},  // the real address and the failure look alike
        {"0.0.0.0", 0},
        {"192.168.1.10", Ip(192, 168, 1, 10)},
        // Short forms: the last part fills the remaining bytes.
        {"10.1", Ip(10, 0, 0, 1)},
        {"10.1.2", Ip(10, 1, 0, 2)},
        {"1.2.65535", Ip(1, 2, 255, 255)},
        {"1.16777215", Ip(1, 255, 255, 255)},
        {"167772161", Ip(10, 0, 0, 1)},
        {"1.2.65536", kAddressNone},
        {"1.16777216", kAddressNone},
        // Octal and hexadecimal parts.
        {"010.0.0.1", Ip(8, 0, 0, 1)},
        {"0x0a.0.0.1", Ip(10, 0, 0, 1)},
        {"0X0A.0.0.1", Ip(10, 0, 0, 1)},
        {"0xA000001", Ip(10, 0, 0, 1)},
        {"1.2.3.017", Ip(1, 2, 3, 15)},
        {"08.0.0.1", kAddressNone},  // 8 is no octal digit
        {"0x.0.0.1", kAddressNone},
        // Trailing text: refused unless a blank ends the address first, as inet_addr does.
        {"1.2.3.4x", kAddressNone},
        {"1.2.3.4 junk", Ip(1, 2, 3, 4)},
        {"1.2.3.4\n", Ip(1, 2, 3, 4)},
        {"1.2.3.4" + std::string(100, ' '), Ip(1, 2, 3, 4)},
        {" 1.2.3.4", kAddressNone},
        {"+1.2.3.4", kAddressNone},
        {"-1.2.3.4", kAddressNone},
        // Text ends at an embedded NUL, like a C string.
        {std::string("1.2.3.4\0junk", 12), Ip(1, 2, 3, 4)},
        {std::string("\0"
                     "1.2.3.4",
                     8),
         kAddressNone},
        // Overflow and too many or empty parts.
        {"256.0.0.1", kAddressNone},
        {"1.2.3.256", kAddressNone},
        {"4294967296", kAddressNone},
        {"99999999999999999999999", kAddressNone},
        {"1.99999999999", kAddressNone},
        {"1.2.3.4.5", kAddressNone},
        {parts256, kAddressNone},
        {"1..2.3", kAddressNone},
        {"1.2.3.", kAddressNone},
        {".1.2.3", kAddressNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NET_ParseIPv4(c.text), c.expected) << "text: \"" << c.text << '"';
}

TEST(Address, FormatIPv4WritesDottedDecimal) {
    EXPECT_EQ(NET_FormatIPv4(0), "0.0.0.0");
    EXPECT_EQ(NET_FormatIPv4(Ip(192, 168, 1, 10)), "192.168.1.10");
    EXPECT_EQ(NET_FormatIPv4(Ip(10, 0, 0, 1)), "10.0.0.1");
    EXPECT_EQ(NET_FormatIPv4(kAddressNone), "255.255.255.255");
    EXPECT_EQ(NET_ParseIPv4(NET_FormatIPv4(Ip(172, 16, 254, 3))), Ip(172, 16, 254, 3));
}

TEST(Address, ClassNetmaskByLeadingBits) {
    struct Case {
        const char* address;
        const char* netmask;
    };
    const Case cases[] = {
        {"0.0.0.0", "255.0.0.0"},           {"10.1.2.3", "255.0.0.0"},
        {"127.0.0.1", "255.0.0.0"},         {"127.255.255.255", "255.0.0.0"},
        {"128.0.0.1", "255.255.0.0"},       {"172.16.0.1", "255.255.0.0"},
        {"191.255.255.255", "255.255.0.0"}, {"192.168.1.1", "255.255.255.0"},
        {"224.0.0.1", "255.255.255.0"},     {"255.255.255.255", "255.255.255.0"},
    };
    for (const Case& c : cases) {
        // 255.255.255.255 does not parse apart from failure, so build the numbers by hand.
        in_addr a{};
        ASSERT_EQ(inet_pton(AF_INET, c.address, &a), 1);
        EXPECT_EQ(NET_FormatIPv4(NET_ClassNetmask(ntohl(a.s_addr))), c.netmask) << c.address;
    }
}

TEST(Address, BroadcastAddress) {
    const std::uint32_t host = Ip(192, 168, 1, 10);
    EXPECT_EQ(NET_BroadcastAddress(host, Ip(255, 255, 255, 0)), Ip(192, 168, 1, 255));
    EXPECT_EQ(NET_BroadcastAddress(host, 0), kAddressNone);
    EXPECT_EQ(NET_BroadcastAddress(host, kAddressNone), host);
    EXPECT_EQ(NET_BroadcastAddress(Ip(10, 1, 2, 3), NET_ClassNetmask(Ip(10, 1, 2, 3))),
              Ip(10, 255, 255, 255));
    // A netmask text that does not parse counts as all ones: the host itself.
    EXPECT_EQ(NET_BroadcastAddress(host, NET_ParseIPv4("bogus")), host);
}

TEST(Address, IsSameSegment) {
    const std::uint32_t mask24 = Ip(255, 255, 255, 0);
    EXPECT_TRUE(NET_IsSameSegment(Ip(192, 168, 1, 10), mask24, Ip(192, 168, 1, 99)));
    EXPECT_FALSE(NET_IsSameSegment(Ip(192, 168, 1, 10), mask24, Ip(192, 168, 2, 99)));
    EXPECT_TRUE(NET_IsSameSegment(Ip(192, 168, 1, 10), 0, Ip(8, 8, 8, 8)));
    EXPECT_FALSE(NET_IsSameSegment(Ip(10, 0, 0, 1), kAddressNone, Ip(10, 0, 0, 2)));
    // Without a local address only a target whose masked network is 0 counts as local.
    EXPECT_FALSE(NET_IsSameSegment(Ip(192, 168, 1, 10), mask24, 0));
    EXPECT_TRUE(NET_IsSameSegment(Ip(0, 0, 0, 7), mask24, 0));
}

TEST(Address, ParseMacTextTable) {
    const MacBytes plain = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
    struct Case {
        std::string text;
        bool ok;
        MacBytes bytes;
    };
    const Case cases[] = {
        {"00:11:22:33:44:55", true, plain},
        {"00-11-22-33-44-55", true, plain},
        {"001122334455", true, plain},
        {"0011.2233.4455", true, plain},
        {"00:1a-2B 3c.4D5e", true, {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}},
        {"00:11:22:33:44:555", true, plain},  // the third 5 is dropped
        {"0:11:22:33:44:55:66", true, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66}},
        {"0011223344556", true, plain},              // thirteenth digit left alone
        {"00:11:22:33:44:55\r", true, plain},        // the CR of a CRLF line end
        {"00:11:22:33:44:55,comment", true, plain},  // c and e stand alone: dropped
        {"\xC3\xA9"
         "00\xFF"
         "11\x80"
         "22:33:44:55",
         true, plain},  // high bytes separate
        {"ff:FF:fF:Ff:aa:AA", true, {0xFF, 0xFF, 0xFF, 0xFF, 0xAA, 0xAA}},
        {"", false, {}},
        {"00:11:22:33:44", false, {}},
        {"00:11:22:33:44:5", false, {}},  // the lone 5 is dropped: five bytes
        {"00:11:22:33:44:55:66", false, {}},
        {"00112233445566", false, {}},
        {"g0:11:22:33:44:55", false, {}},
        {std::string("00:11:22\0:33:44:55", 18), true, plain},  // NUL is a separator too
        {std::string(1200, 'a'), false, {}},
    };
    for (const Case& c : cases) {
        const MacBytes before = {1, 2, 3, 4, 5, 6};
        MacBytes mac = before;
        EXPECT_EQ(NET_ParseMacText(c.text, mac), c.ok ? 0 : -1) << "text: \"" << c.text << '"';
        // A failure leaves the bytes as they were.
        EXPECT_EQ(mac, c.ok ? c.bytes : before) << "text: \"" << c.text << '"';
    }
}

TEST(Address, FormatMac) {
    EXPECT_EQ(NET_FormatMac({0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}), "00:1A:2B:3C:4D:5E");
    EXPECT_EQ(NET_FormatMac({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), "FF:FF:FF:FF:FF:FF");
    const MacBytes bytes = {0xDE, 0xAD, 0xBE, 0xEF, 0x0a, 0x01};
    MacBytes back{};
    ASSERT_EQ(NET_ParseMacText(NET_FormatMac(bytes), back), 0);
    EXPECT_EQ(back, bytes);
}

}  // namespace
