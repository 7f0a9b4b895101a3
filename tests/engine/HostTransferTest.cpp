// Hosts in and out as text: the records, the rules for hosts without an address, and how
// many hosts a list takes under MAX_HOST_NUM.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/HostTransfer.h"

namespace {

using engine::ImportLimit;

TEST(EngineHostTransfer, HowManyNewHostsAListTakes) {
    struct Case {
        long long listed;
        std::size_t adding;
        long long maxHosts;
        std::size_t upToTheLimit;
        std::size_t allOrNothing;
    };
    const Case cases[] = {
        {0, 3, 100, 3, 3},   {97, 3, 100, 3, 3},  // exactly to the limit
        {98, 3, 100, 2, 0},  {100, 1, 100, 0, 0},
        {120, 2, 100, 0, 0},  // a file that already holds more than the limit
        {5, 0, 5, 0, 0},     {0, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.listed) + " + " + std::to_string(c.adding) + " under " +
                     std::to_string(c.maxHosts));
        EXPECT_EQ(engine::HostsThatFit(c.listed, c.adding, c.maxHosts, ImportLimit::UpToTheLimit),
                  c.upToTheLimit);
        EXPECT_EQ(engine::HostsThatFit(c.listed, c.adding, c.maxHosts, ImportLimit::AllOrNothing),
                  c.allOrNothing);
    }
}

TEST(EngineHostTransfer, ImportKeepsOrderClearsTheActiveFlagAndRefusesOnlyByRule) {
    const std::string text =
        "a,,10.0.0.1,255.0.0.0,00:11:22:33:44:55\n"
        "noip,c,,,00:11:22:33:44:56\n"
        "b,x,10.0.0.2,,00:11:22:33:44:57\n"
        "broken line\n"
        "c,,10.0.0.3,,\n";
    const engine::ImportedHosts window = engine::ReadImportText(text, engine::ImportRules{});
    ASSERT_EQ(window.hosts.size(), 3u);
    EXPECT_EQ(std::string(window.hosts[0].szHostName), "a");
    EXPECT_EQ(std::string(window.hosts[1].szHostName), "noip");
    EXPECT_EQ(std::string(window.hosts[2].szHostName), "b");
    EXPECT_TRUE(window.withoutAddress.empty());
    EXPECT_TRUE(window.malformed);
    for (const tHostInfo& host : window.hosts) {
        EXPECT_EQ(host.bActive, 0);
    }

    engine::ImportRules script;
    script.refuseHostsWithoutAddress = true;
    const engine::ImportedHosts refused = engine::ReadImportText(text, script);
    ASSERT_EQ(refused.hosts.size(), 2u);
    EXPECT_EQ(std::string(refused.hosts[1].szHostName), "b");
    ASSERT_EQ(refused.withoutAddress.size(), 1u);
    EXPECT_EQ(std::string(refused.withoutAddress[0].szHostName), "noip");
}

TEST(EngineHostTransfer, ExportedTextReadsBackToTheSameHosts) {
    const std::vector<tHostInfo> hosts = {
        MakeHostInfo("ホスト", "コメント", "10.0.0.1", "255.0.0.0", "00:11:22:33:44:55"),
        MakeHostInfo("b", "", "10.0.0.2", "", "00-11-22-33-44-66"),
    };
    EXPECT_EQ(
        engine::ExportHosts(hosts, engine::ExportEnd::None),
        "ホスト,コメント,10.0.0.1,255.0.0.0,00:11:22:33:44:55\nb,,10.0.0.2,,00-11-22-33-44-66");
    EXPECT_EQ(engine::ExportHosts({}, engine::ExportEnd::LineFeed), "");
    for (const engine::ExportEnd end : {engine::ExportEnd::None, engine::ExportEnd::LineFeed}) {
        const engine::ImportedHosts back =
            engine::ReadImportText(engine::ExportHosts(hosts, end), engine::ImportRules{});
        EXPECT_FALSE(back.malformed);
        EXPECT_EQ(back.hosts, hosts);
    }
}

TEST(EngineHostTransfer, MessagesOfAnImportInTheOrderTheyAreShown) {
    const auto ids = [](bool overLimit, bool malformed) {
        std::vector<int> result;
        for (const engine::Message& message : engine::ImportMessages(overLimit, malformed)) {
            result.push_back(message.id);
        }
        return result;
    };
    EXPECT_EQ(ids(false, false), std::vector<int>{});
    EXPECT_EQ(ids(true, true),
              (std::vector<int>{engine::IDS_MAX_HOSTS_EXCEEDED, engine::IDS_PASTE_FORMAT_ERROR}));
    EXPECT_EQ(ids(false, true), std::vector<int>{engine::IDS_PASTE_FORMAT_ERROR});
}

}  // namespace
