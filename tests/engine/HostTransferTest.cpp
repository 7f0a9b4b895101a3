// Hosts in and out as text: the records, the rules for hosts without an address, and how
// many hosts a list takes under MAX_HOST_NUM.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/HostTransfer.h"

namespace {

using engine::ImportLimit;

// HostsThatFit takes the hosts already listed, the hosts to add and the limit; UpToTheLimit admits
// as many as there is room for, AllOrNothing admits all or none.
TEST(EngineHostTransfer, HowManyNewHostsAListTakes) {
    struct Case {
        long long listed;
        std::size_t adding;
        long long maxHosts;
        std::size_t upToTheLimit;
        std::size_t allOrNothing;
    };
    // For 98 + 3 under 100 there is room for 2, so UpToTheLimit gives 2 and AllOrNothing 0; with
    // 120 listed the room is below zero and both give 0; a limit of 0 admits nothing.
    const Case cases[] = {
        {0, 3, 100, 3, 3},   {97, 3, 100, 3, 3},  // exactly to the limit
        {98, 3, 100, 2, 0},  {100, 1, 100, 0, 0},
        {120, 2, 100, 0, 0},  // a file that already holds more than the limit
        {5, 0, 5, 0, 0},     {0, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Labels each failure, for example "98 + 3 under 100".
        SCOPED_TRACE(std::to_string(c.listed) + " + " + std::to_string(c.adding) + " under " +
                     std::to_string(c.maxHosts));
        EXPECT_EQ(engine::HostsThatFit(c.listed, c.adding, c.maxHosts, ImportLimit::UpToTheLimit),
                  c.upToTheLimit);
        EXPECT_EQ(engine::HostsThatFit(c.listed, c.adding, c.maxHosts, ImportLimit::AllOrNothing),
                  c.allOrNothing);
    }
}

TEST(EngineHostTransfer, ImportKeepsOrderClearsTheActiveFlagAndRefusesOnlyByRule) {
    // Records are name, comment, IP, netmask, MAC; the fourth line has one field and sets
    // malformed, and the fifth, which has no MAC, is not among the hosts read.
    const std::string text =
        "a,,10.0.0.1,255.0.0.0,00:11:22:33:44:55\n"
        "noip,c,,,00:11:22:33:44:56\n"
        "b,x,10.0.0.2,,00:11:22:33:44:57\n"
        "broken line\n"
        "c,,10.0.0.3,,\n";
    // With the default rules a host without an address stays in hosts, in its place, and
    // withoutAddress stays empty.
    const engine::ImportedHosts window = engine::ReadImportText(text, engine::ImportRules{});
    ASSERT_EQ(window.hosts.size(), 3u);
    EXPECT_EQ(std::string(window.hosts[0].szHostName), "a");
    EXPECT_EQ(std::string(window.hosts[1].szHostName), "noip");
    EXPECT_EQ(std::string(window.hosts[2].szHostName), "b");
    EXPECT_TRUE(window.withoutAddress.empty());
    EXPECT_TRUE(window.malformed);
    for (const tHostInfo& host : window.hosts) {
        // Every imported host comes in with bActive cleared.
        EXPECT_EQ(host.bActive, 0);
    }

    engine::ImportRules script;
    // With refusal, "noip" moves to withoutAddress and the rest keep their order, a then b.
    script.refuseHostsWithoutAddress = true;
    const engine::ImportedHosts refused = engine::ReadImportText(text, script);
    ASSERT_EQ(refused.hosts.size(), 2u);
    EXPECT_EQ(std::string(refused.hosts[1].szHostName), "b");
    ASSERT_EQ(refused.withoutAddress.size(), 1u);
    EXPECT_EQ(std::string(refused.withoutAddress[0].szHostName), "noip");
}

TEST(EngineHostTransfer, ExportedTextReadsBackToTheSameHosts) {
    // Multibyte names and both MAC separators, ':' and '-', must come out exactly as given.
    const std::vector<tHostInfo> hosts = {
        MakeHostInfo("ホスト", "コメント", "10.0.0.1", "255.0.0.0", "00:11:22:33:44:55"),
        MakeHostInfo("b", "", "10.0.0.2", "", "00-11-22-33-44-66"),
    };
    // With ExportEnd::None the records are joined by '\n' with none after the last; an empty list
    // gives "" even with LineFeed.
    EXPECT_EQ(
        engine::ExportHosts(hosts, engine::ExportEnd::None),
        "ホスト,コメント,10.0.0.1,255.0.0.0,00:11:22:33:44:55\nb,,10.0.0.2,,00-11-22-33-44-66");
    EXPECT_EQ(engine::ExportHosts({}, engine::ExportEnd::LineFeed), "");
    // Both endings must read back as well-formed records equal to the originals.
    for (const engine::ExportEnd end : {engine::ExportEnd::None, engine::ExportEnd::LineFeed}) {
        const engine::ImportedHosts back =
            engine::ReadImportText(engine::ExportHosts(hosts, end), engine::ImportRules{});
        EXPECT_FALSE(back.malformed);
        EXPECT_EQ(back.hosts, hosts);
    }
}

TEST(EngineHostTransfer, MessagesOfAnImportInTheOrderTheyAreShown) {
    const auto ids = [](bool overLimit, bool malformed) {
        engine::ImportedHosts imported;
        if (malformed) {
            // A single-field record is the way this test gets malformed set.
            imported = engine::ReadImportText("broken", engine::ImportRules{});
        }
        std::vector<int> result;
        for (const engine::Message& message : engine::ImportMessages(overLimit, imported)) {
            result.push_back(message.id);
        }
        return result;
    };
    EXPECT_EQ(ids(false, false), std::vector<int>{});
    // The limit message comes before the format error.
    EXPECT_EQ(ids(true, true),
              (std::vector<int>{engine::IDS_MAX_HOSTS_EXCEEDED, engine::IDS_PASTE_FORMAT_ERROR}));
    EXPECT_EQ(ids(false, true), std::vector<int>{engine::IDS_PASTE_FORMAT_ERROR});
}

// A record refused for a field too long says which field, on which line, and the limit the
// host record (and so the edit dialog) has for it; a field just at its limit goes in.
TEST(EngineHostTransfer, AFieldTooLongIsNamedWithItsLimit) {
    const std::string ok = "a,,10.0.0.1,,00:11:22:33:44:55\n";
    std::string japanese43;
    for (int i = 0; i < 43; ++i) {
        // 43 characters of 3 bytes each make 129 bytes, over the 127-byte limit, so the limit
        // counts bytes, not characters.
        japanese43 += "名";  // 3 bytes each: 129
    }
    // hosts is how many records were imported before or besides the refused one; message is the
    // single expected message, or empty for none.
    const struct {
        std::string text;
        std::size_t hosts;
        std::string message;
    } cases[] = {
        {ok + japanese43 + ",,10.0.0.2,,", 1, "Line 2: the host name is longer than 127 bytes."},
        {std::string(200, 'n') + ",,10.0.0.2,,", 0,
         "Line 1: the host name is longer than 127 bytes."},
        {ok + ok + "b," + std::string(128, 'c') + ",10.0.0.2,,", 2,
         "Line 3: the comment is longer than 127 bytes."},
        {"b,,10.0.0.2," + std::string(32, '0') + ",", 0,
         "Line 1: the netmask is longer than 31 bytes."},
        {"b,,10.0.0.2,," + std::string(32, 'f'), 0,
         "Line 1: the MAC address is longer than 31 bytes."},
        {std::string(127, 'n') + "," + std::string(127, 'c') + ",10.0.0.2,,", 1, ""},
        {"b,,10.0.0.2,,zz", 0, engine::English(engine::IDS_PASTE_FORMAT_ERROR)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        const engine::ImportedHosts imported =
            engine::ReadImportText(c.text, engine::ImportRules{});
        EXPECT_EQ(imported.hosts.size(), c.hosts);
        const std::vector<engine::Message> messages = engine::ImportMessages(false, imported);
        // An empty message means the import must produce no message at all.
        if (c.message.empty()) {
            EXPECT_TRUE(messages.empty());
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        // EnglishMessage fills the message's arguments, such as the line number and the limit,
        // into its English text.
        EXPECT_EQ(engine::EnglishMessage(messages[0]), c.message);
    }
}

}  // namespace
