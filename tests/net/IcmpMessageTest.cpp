/*
 * Checks the pieces of an ICMP echo probe: the RFC 1071 checksum, the byte layout of a built
 * request, the process identifier, and ICMP_FilterReply. The filter sorts one received datagram
 * into Alive, NotAlive or Ignore. It goes by the datagram's source, ICMP type, identifier,
 * sequence and the echoed cookie, and first skips the IP header when there is one. The helpers in
 * the unnamed namespace build the datagrams, and every case is filtered against kTarget and kTag.
 */
#include "net/IcmpMessage.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <vector>

TEST(IcmpCheckSum, Rfc1071) {
    // RFC 1071's example words 0001 f203 f4f5 f6f7 sum to ddf2; the checksum is its complement.
    const std::vector<std::uint8_t> words{0x00, 0x01, 0xF2, 0x03, 0xF4, 0xF5, 0xF6, 0xF7};
    EXPECT_EQ(ICMP_CheckSum(words), 0x220D);
    // An odd last byte counts as the high half of a word, read unsigned.
    EXPECT_EQ(ICMP_CheckSum(std::vector<std::uint8_t>{0xFF}), 0x00FF);
    // Carries fold back in: 8000 + 8000 = 10000 -> 0001; ffff + ffff + 0002 = 20000 -> 0002.
    EXPECT_EQ(ICMP_CheckSum(std::vector<std::uint8_t>{0x80, 0x00, 0x80}), 0xFFFE);
    EXPECT_EQ(ICMP_CheckSum(std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x02}), 0xFFFD);
    // With no bytes the sum is 0, and its complement is 0xFFFF.
    EXPECT_EQ(ICMP_CheckSum({}), 0xFFFF);
}

TEST(IcmpEchoRequest, LayoutOfTheRequest) {
    // The tag holds the identifier bytes, the sequence and an 8-byte cookie. Here the cookie is 1
    // to 8, so each byte can be found by its position.
    const EchoTag tag{{0x34, 0x12}, 0xBEEF, {1, 2, 3, 4, 5, 6, 7, 8}};
    const EchoRequest request = ICMP_BuildEchoRequest(tag);
    EXPECT_EQ(request[0], 8);
    EXPECT_EQ(request[1], 0);
    // The identifier bytes are copied in the order given, while the sequence below is written high
    // byte first.
    EXPECT_EQ(request[4], 0x34);
    EXPECT_EQ(request[5], 0x12);
    EXPECT_EQ(request[6], 0xBE);  // sequence, high byte first
    EXPECT_EQ(request[7], 0xEF);
    for (std::size_t i = 0; i < kEchoCookieSize; ++i)
        EXPECT_EQ(request[8 + i], i + 1) << i;
    // After the cookie, the rest of the request up to its end is filler of 0xCC.
    for (std::size_t i = 8 + kEchoCookieSize; i < request.size(); ++i)
        EXPECT_EQ(request[i], 0xCC) << i;
    // Summing a message that holds a correct checksum gives 0xFFFF, whose complement is 0.
    EXPECT_EQ(ICMP_CheckSum(request), 0);  // verifies: the stored checksum is right
}

TEST(IcmpEchoRequest, IdentifierIsTheProcessIdLeastSignificantByteFirst) {
    const auto pid = static_cast<unsigned>(::getpid());
    const IcmpIdentifier id = ICMP_ProcessIdentifier();
    // The process id's low byte comes first, then the next byte; higher bytes are dropped.
    EXPECT_EQ(id[0], pid & 0xFF);
    EXPECT_EQ(id[1], pid >> 8 & 0xFF);
}

namespace {

constexpr std::uint32_t kTarget = 0x0A01010A;  // 10.1.1.10
constexpr std::uint32_t kOther = 0x0A01010B;
const EchoTag kTag{{0x34, 0x12}, 0, {0xC0, 0x0C, 0x1E, 0x5A, 0x11, 0x22, 0x33, 0x44}};

// An ICMP message whose data starts with kTag's cookie.
std::vector<std::uint8_t> Icmp(std::uint8_t type, std::uint8_t id0 = 0x34, std::uint8_t id1 = 0x12,
                               std::uint8_t seq0 = 0, std::uint8_t seq1 = 0) {
    // The message is 8 header bytes plus kEchoDataSize data bytes. The cookie fills the first 8
    // data bytes, and the rest stays 0xCC.
    std::vector<std::uint8_t> message(8 + kEchoDataSize, 0xCC);
    const std::uint8_t header[8] = {type, 0, 0xAB, 0xCD, id0, id1, seq0, seq1};
    std::copy(std::begin(header), std::end(header), message.begin());
    std::copy(kTag.cookie.begin(), kTag.cookie.end(), message.begin() + 8);
    return message;
}

// An echo reply with our identifier and sequence whose data is 24 bytes 0xCC, as every
// request once carried: what a host that sees none of our requests can forge.
std::vector<std::uint8_t> OldFixedData() {
    // Unlike Icmp, no cookie is copied in, so all the data stays 0xCC.
    std::vector<std::uint8_t> message(8 + kEchoDataSize, 0xCC);
    const std::uint8_t header[8] = {0, 0, 0xAB, 0xCD, 0x34, 0x12, 0, 0};
    std::copy(std::begin(header), std::end(header), message.begin());
    return message;
}

std::vector<std::uint8_t> WithData(std::vector<std::uint8_t> message, std::size_t at,
                                   std::uint8_t byte) {
    message[8 + at] = byte;
    return message;
}

// The low nibble of byte 0 holds the header length in 4-byte words, with version 4 in the high
// nibble. So 5 words gives a 20-byte header and 6 words a 24-byte one with options.
std::vector<std::uint8_t> WithIpHeader(std::vector<std::uint8_t> icmp, int headerWords = 5) {
    std::vector<std::uint8_t> datagram(static_cast<std::size_t>(headerWords) * 4, 0);
    datagram[0] = static_cast<std::uint8_t>(0x40 | headerWords);
    datagram.insert(datagram.end(), icmp.begin(), icmp.end());
    return datagram;
}

}  // namespace

TEST(IcmpReplyFilter, Decisions) {
    using V = IcmpVerdict;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> datagram;
        bool ipHeader;
        std::uint32_t source;
        V verdict;
    };
    // Truncates to n bytes, which builds the short-datagram cases.
    auto cut = [](std::vector<std::uint8_t> bytes, std::size_t n) {
        bytes.resize(n);
        return bytes;
    };
    // Worked lengths: 27 is a 20-byte IP header plus 7 ICMP bytes, and 31 is 24 plus 7, both short
    // of the 8-byte ICMP header. 28 is a full header with no cookie, 15 is 8 plus 7 cookie bytes,
    // and 16 is the whole cookie.
    const Case cases[] = {
        {"echo reply, our identifier", WithIpHeader(Icmp(0)), true, kTarget, V::Alive},
        {"the same without IP header", Icmp(0), false, kTarget, V::Alive},
        {"IP header with options", WithIpHeader(Icmp(0), 6), true, kTarget, V::Alive},
        {"other identifier", WithIpHeader(Icmp(0, 0x35, 0x12)), true, kTarget, V::Ignore},
        {"identifier bytes swapped", WithIpHeader(Icmp(0, 0x12, 0x34)), true, kTarget, V::Ignore},
        {"from another address", WithIpHeader(Icmp(0)), true, kOther, V::Ignore},
        {"sequence not 0", WithIpHeader(Icmp(0, 0x34, 0x12, 0, 1)), true, kTarget, V::Ignore},
        {"time exceeded", WithIpHeader(Icmp(11, 0, 0)), true, kTarget, V::Ignore},
        {"destination unreachable", WithIpHeader(Icmp(3, 0, 0)), true, kTarget, V::NotAlive},
        {"unreachable from a router", WithIpHeader(Icmp(3, 0, 0)), true, kOther, V::Ignore},
        {"unreachable with bytes 6, 7 set", WithIpHeader(Icmp(3, 0, 0, 0x05, 0xDC)), true, kTarget,
         V::Ignore},
        {"echo request from the target", WithIpHeader(Icmp(8)), true, kTarget, V::NotAlive},
        {"parameter problem", Icmp(12, 0x14, 0), false, kTarget, V::NotAlive},
        // Too short: fewer than H + 8 bytes from the target end the probe.
        {"too short, raw", cut(WithIpHeader(Icmp(0)), 27), true, kTarget, V::NotAlive},
        {"too short, options", cut(WithIpHeader(Icmp(0), 6), 31), true, kTarget, V::NotAlive},
        {"too short, datagram", cut(Icmp(0), 7), false, kTarget, V::NotAlive},
        {"empty", {}, true, kTarget, V::NotAlive},
        {"too short from elsewhere", cut(Icmp(0), 4), false, kOther, V::Ignore},
        // An echo reply must return the request's cookie; the filler after it may differ.
        {"header only", cut(WithIpHeader(Icmp(0)), 28), true, kTarget, V::Ignore},
        {"cookie cut short", cut(Icmp(0), 15), false, kTarget, V::Ignore},
        {"just the cookie", cut(Icmp(0), 16), false, kTarget, V::Alive},
        {"first cookie byte wrong", WithData(Icmp(0), 0, 0xC1), false, kTarget, V::Ignore},
        {"last cookie byte wrong", WithData(Icmp(0), 7, 0x45), false, kTarget, V::Ignore},
        {"filler changed", WithData(Icmp(0), 8, 0x00), false, kTarget, V::Alive},
        {"data all 0xCC", OldFixedData(), false, kTarget, V::Ignore},
        {"unreachable without a cookie", cut(Icmp(3, 0, 0), 8), false, kTarget, V::NotAlive},
    };
    // The source differs per case, but the expected address and the tag are always kTarget and
    // kTag.
    for (const Case& c : cases) {
        EXPECT_EQ(ICMP_FilterReply(c.datagram, c.ipHeader, c.source, kTarget, kTag), c.verdict)
            << c.what;
    }
}

