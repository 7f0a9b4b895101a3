#include "core/ClipText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

const char kMac[] = "00:11:22:33:44:55";

std::string Escaped(std::string_view text) {
    std::string out;
    for (const char ch : text.substr(0, 80)) {
        if (ch == '\n')
            out += "\\n";
        else if (ch == '\r')
            out += "\\r";
        else if (ch == '\0')
            out += "\\0";
        else
            out += ch;
    }
    return text.size() > 80 ? out + "..." : out;
}

// Records are taken exactly as they stand, one line feed apart: written again, the records
// read must be the start of the text.
void ExpectReadAsWritten(std::string_view text, const ClipParseResult& result) {
    text = text.substr(0, text.find('\0'));
    const std::string written = CLIP_FormatHosts(result.hosts);
    ASSERT_LE(written.size(), text.size()) << Escaped(text);
    EXPECT_EQ(text.substr(0, written.size()), written) << Escaped(text);
    if (!result.malformed) {
        const std::string_view rest = text.substr(written.size());
        EXPECT_TRUE(rest.empty() || (rest == "\n" && !result.hosts.empty())) << Escaped(text);
    }
    for (const tHostInfo& host : result.hosts) {
        EXPECT_EQ(host.bActive, 0);
        EXPECT_LT(strnlen(host.szHostName, sizeof host.szHostName), sizeof host.szHostName);
        EXPECT_LT(strnlen(host.szComment, sizeof host.szComment), sizeof host.szComment);
        EXPECT_LT(strnlen(host.szIpAddr, sizeof host.szIpAddr), sizeof host.szIpAddr);
        EXPECT_LT(strnlen(host.szNetMask, sizeof host.szNetMask), sizeof host.szNetMask);
        EXPECT_LT(strnlen(host.szMacAddr, sizeof host.szMacAddr), sizeof host.szMacAddr);
    }
}

TEST(ClipText, FormatsRecordsJoinedByLineFeeds) {
    const tHostInfo office =
        MakeHostInfo("office", "main PC", "192.168.1.10", "255.255.255.0", "00:1A:2B:3C:4D:5E", 1);
    const tHostInfo bare = MakeHostInfo("nas", "", "10.0.0.5", "", "");
    EXPECT_EQ(CLIP_FormatHost(office),
              "office,main PC,192.168.1.10,255.255.255.0,00:1A:2B:3C:4D:5E");
    EXPECT_EQ(CLIP_FormatHost(bare), "nas,,10.0.0.5,,");
    EXPECT_EQ(CLIP_FormatHosts({}), "");
    EXPECT_EQ(CLIP_FormatHosts({bare}), "nas,,10.0.0.5,,");
    EXPECT_EQ(CLIP_FormatHosts({office, bare}),
              "office,main PC,192.168.1.10,255.255.255.0,00:1A:2B:3C:4D:5E\nnas,,10.0.0.5,,");
}

TEST(ClipText, RoundTripKeepsEveryByte) {
    const std::string japanese = "\xE4\xBA\x8B\xE5\x8B\x99\xE6\x89\x80";  // three characters
    std::vector<tHostInfo> hosts = {
        MakeHostInfo("office", "main PC", "192.168.1.10", "255.255.255.0", "00:1A:2B:3C:4D:5E"),
        MakeHostInfo(japanese, " blanks stay ", "10.1", "255.0.0.0", "00-11-22-33-44-55"),
        MakeHostInfo(std::string(127, 'n'), std::string(127, 'c'), "1.2.3.4" + std::string(24, ' '),
                     "0x0a.0.0.1", std::string(kMac) + std::string(14, ' ')),  // every field full
        MakeHostInfo("\xFF\xFE not UTF-8 \xC3", "", "", "", "001122334455"),
        MakeHostInfo("last", "", "", "", ""),  // empty MAC: allowed as the last record only
    };
    const std::string text = CLIP_FormatHosts(hosts);
    const ClipParseResult result = CLIP_ParseHosts(text);
    EXPECT_FALSE(result.malformed);
    EXPECT_EQ(result.hosts, hosts);
    EXPECT_EQ(std::string(result.hosts[1].szIpAddr), "10.1");  // kept in its short form

    hosts.push_back(hosts[0]);  // now the empty MAC is followed by a line feed
    const ClipParseResult cut = CLIP_ParseHosts(CLIP_FormatHosts(hosts));
    EXPECT_TRUE(cut.malformed);
    EXPECT_EQ(cut.hosts.size(), 4u);
}

TEST(ClipText, RecordsAndFlagTable) {
    const std::string ok = std::string("pc,note,10.0.0.1,255.0.0.0,") + kMac;
    struct Case {
        std::string text;
        std::size_t hosts;
        bool malformed;
    };
    const Case cases[] = {
        {"", 0, false},
        {std::string(1, '\0'), 0, false},  // the text of a single NUL
        {ok, 1, false},
        {ok + "\n", 1, false},
        {ok + "\n\n", 1, true},  // the empty last line has no comma
        {ok + "\n" + ok + "\n" + ok, 3, false},
        {ok + "\r\n" + ok + "\r\n", 2, false},
        {ok + "\r", 1, false},  // the carriage return of a last line without its line feed
        {ok + std::string("\n\0garbage,,,,", 13), 1, false},  // the text ends at the NUL
        // Empty MAC address: only when the text ends right after the fourth comma.
        {"pc,,10.0.0.1,,", 1, false},
        {"pc,,10.0.0.1,,\n" + ok, 0, true},
        {ok + "\npc,,10.0.0.1,,\r\n" + ok, 1, true},
        {ok + "\npc,,,,\n", 1, true},
        // Too few fields, and texts that end right after a comma.
        {"pc", 0, true},
        {"pc,", 0, true},
        {"pc,note,", 0, true},
        {"pc,note,10.0.0.1,", 0, true},
        {"pc,note,10.0.0.1,255.0.0.0", 0, true},
        {ok + "\npc,note", 1, true},
        // Addresses: empty or parsed, never all ones, at most 31 bytes.
        {"pc,,255.255.255.255,,", 0, true},
        {"pc,,,255.255.255.255,", 0, true},
        {"pc,,10.0.0.300,,", 0, true},
        {"pc,,host.example,,", 0, true},
        {"pc,,010.0.0.1,0xffffff00,", 1, false},
        {"pc,,10.0.0.1" + std::string(23, ' ') + ",,", 1, false},  // 31 bytes
        {"pc,,10.0.0.1" + std::string(24, ' ') + ",,", 0, true},   // 32 bytes
        {"pc,,," + std::string(23, ' ') + ",", 0, true},           // blanks are no address
        // The MAC field: six byte pairs in whatever it holds, at most 31 bytes.
        {"pc,,,,00:11:22:33:44", 0, true},
        {"pc,,,,00:11:22:33:44:55:66", 0, true},
        {"pc,,,,00:11:22:33:44:555", 1, false},
        {"pc,,,," + std::string(kMac) + std::string(14, ' '), 1, false},  // 31 bytes
        {"pc,,,," + std::string(kMac) + std::string(15, ' '), 0, true},   // 32 bytes
        {"pc,,,,\r\n" + ok, 0, true},
        // Host name and comment: at most 127 bytes.
        {std::string(127, 'n') + ",,,," + kMac, 1, false},
        {std::string(128, 'n') + ",,,," + kMac, 0, true},
        {"pc," + std::string(127, 'c') + ",,," + kMac, 1, false},
        {"pc," + std::string(128, 'c') + ",,," + kMac, 0, true},
        // A comment with a comma shifts the fields; the record stands only if they still pass.
        {"pc,my,comment,10.0.0.1,,00:11:22:33:44:55", 0, true},
        {"pc,a,10.0.0.1,10.0.0.1,,00:11:22:33:44:55", 1, false},
    };
    for (const Case& c : cases) {
        const ClipParseResult result = CLIP_ParseHosts(c.text);
        EXPECT_EQ(result.hosts.size(), c.hosts) << Escaped(c.text);
        EXPECT_EQ(result.malformed, c.malformed) << Escaped(c.text);
        ExpectReadAsWritten(c.text, result);
    }
}

TEST(ClipText, LineBreaksNeverEnterAField) {
    const std::string ok = std::string("pc,,,,") + kMac;
    const std::string cases[] = {
        // An empty line between records: the next host name would begin with a line feed.
        ok + "\n\n" + ok,
        // A short line takes its missing fields from the next line; inet_addr would accept
        // "255.0.0.0\nnext" as a netmask.
        "pc,note,10.0.0.1,255.0.0.0\nnext,,,," + std::string(kMac),
        "pc,note\n,10.0.0.1,,,00:11:22:33:44:55", "pc\r,,,," + std::string(kMac),
        "pc,no\rte,,," + std::string(kMac), "pc,,10.0.0.1\r,," + std::string(kMac),
        "pc,,,255.0.0.0\r," + std::string(kMac),
        "pc,,,,00:11:22\r33:44:55",               // a CR inside the MAC field
        "pc,,,," + std::string(kMac) + "\r\r\n",  // only one CR may end it
    };
    for (const std::string& text : cases) {
        const ClipParseResult result = CLIP_ParseHosts(text);
        EXPECT_TRUE(result.malformed) << Escaped(text);
        for (const tHostInfo& host : result.hosts) {
            for (const char* field :
                 {host.szHostName, host.szComment, host.szIpAddr, host.szNetMask})
                EXPECT_EQ(std::strpbrk(field, "\r\n"), nullptr) << Escaped(text);
        }
        ExpectReadAsWritten(text, result);
    }
}

TEST(ClipText, FieldsStayAsTheyStand) {
    // CRLF: the carriage return stays at the end of the MAC field.
    ClipParseResult result =
        CLIP_ParseHosts("a, x ,10.0.0.1,,00-11-22-33-44-55\r\nb,,,,001122334455");
    ASSERT_FALSE(result.malformed);
    ASSERT_EQ(result.hosts.size(), 2u);
    EXPECT_EQ(result.hosts[0], MakeHostInfo("a", " x ", "10.0.0.1", "", "00-11-22-33-44-55\r"));
    EXPECT_EQ(result.hosts[1], MakeHostInfo("b", "", "", "", "001122334455"));

    // Six fields: the fifth comma and the sixth field belong to the MAC address.
    result = CLIP_ParseHosts("pc,,10.0.0.1,,00:11:22:33:44:55,comment");
    ASSERT_FALSE(result.malformed);
    ASSERT_EQ(result.hosts.size(), 1u);
    EXPECT_STREQ(result.hosts[0].szMacAddr, "00:11:22:33:44:55,comment");
}

TEST(ClipText, GarbageNeverBreaksTheReader) {
    std::mt19937 random(20240601);
    // Texts from characters that matter to the reader, and from any byte at all.
    const std::string alphabet = std::string(",,,,\n\n\r0a1F:.- \xFF\xC3", 17) + '\0';
    for (int i = 0; i < 3000; ++i) {
        std::string text(random() % 160, ' ');
        for (char& ch : text)
            ch = i % 2 ? alphabet[random() % alphabet.size()] : static_cast<char>(random());
        ExpectReadAsWritten(text, CLIP_ParseHosts(text));
        if (HasFailure())
            return;
    }
}

TEST(ClipText, HugeTextsEndQuickly) {
    const std::size_t big = 10u << 20;
    const std::string mac(big, 'a');
    struct Case {
        std::string text;
        std::size_t hosts;
    };
    const Case cases[] = {
        {"pc,,,," + mac, 0},          // a 10 MB MAC field
        {std::string(big, ','), 0},   // a 10 MB MAC field of commas
        {std::string(big, '\n'), 0},  // ten million empty lines
        {std::string(big, 'x'), 0},   // one line without a comma
        {"pc,,,," + std::string(kMac) + "\n" + std::string(big, ' ') + ",,,,", 1},
    };
    for (const Case& c : cases) {
        const ClipParseResult result = CLIP_ParseHosts(c.text);
        EXPECT_TRUE(result.malformed);
        EXPECT_EQ(result.hosts.size(), c.hosts);
    }

    // Many records whose MAC fields are short and valid.
    std::string many;
    for (int i = 0; i < 200000; ++i)
        many += ",,,,001122334455\n";
    const ClipParseResult result = CLIP_ParseHosts(many);
    EXPECT_FALSE(result.malformed);
    EXPECT_EQ(result.hosts.size(), 200000u);
}

}  // namespace
