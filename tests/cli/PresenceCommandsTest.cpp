// nudgerctl check and collect tell the six kinds of host apart: the state words, the JSON
// lines of check and collect, and the exit status.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/cli/CliLan.h"
#include "tests/support/PresenceLan.h"

namespace {

std::string JsonText(const std::string& text) {
    return text.empty() ? "null" : "\"" + text + "\"";
}

}  // namespace

class CliPresence : public CliLan {
  protected:
    void SetUp() override {
        if (const std::string reason = PresenceLan::SkipReason(); !reason.empty())
            GTEST_SKIP() << reason;
        CliLan::SetUp();
        presence_ = std::make_unique<PresenceLan>(Lan());
    }

    const std::vector<PresenceKind>& Kinds() const { return presence_->Kinds(); }

    std::string SixHosts() const {
        std::string hosts;
        for (std::size_t i = 0; i < Kinds().size(); ++i)
            hosts += Host(static_cast<int>(i), Kinds()[i].name, Kinds()[i].address,
                          TestLan::kNetmask, Kinds()[i].mac);
        return hosts;
    }

  private:
    std::unique_ptr<PresenceLan> presence_;
};

// Both probe methods, many in flight or one at a time: each host's state word, and its
// JSON line with what answered and the MAC seen.
TEST_F(CliPresence, CheckTellsTheSixKindsApart) {
    for (const char* method : {"1", "0"}) {
        SCOPED_TRACE(std::string("NO_EXTERNAL_COMMAND=") + method);
        SetFile(std::string("[SETTING]\nNO_EXTERNAL_COMMAND=") + method + "\n" + SixHosts());
        for (const std::string parallel : {"64", "1"}) {
            SCOPED_TRACE("parallel " + parallel);
            const CtlResult text = Ctl({"check", "--parallel", parallel});
            EXPECT_EQ(text.exitCode, 1);  // not every host is up
            std::string expected;
            for (std::size_t i = 0; i < Kinds().size(); ++i) {
                const PresenceKind& kind = Kinds()[i];
                expected += std::to_string(i) + "  " + kind.name + " (" + kind.address + ")  " +
                            kind.state;
                if (kind.state == "other")
                    expected += " (" + kind.macSeen + " answers at this address)";
                expected += "\n";
            }
            EXPECT_EQ(text.out, expected);

            const CtlResult json = Ctl({"check", "--parallel", parallel, "--format", "json"});
            EXPECT_EQ(json.exitCode, 1);
            const std::vector<std::string> lines = Lines(json.out);
            ASSERT_EQ(lines.size(), Kinds().size()) << json.out;
            for (std::size_t i = 0; i < Kinds().size(); ++i) {
                const PresenceKind& kind = Kinds()[i];
                std::string head = "{\"address\":\"" + kind.address + "\",\"name\":\"" +
                                   kind.name + "\",\"state\":\"" + kind.state + "\",\"by\":";
                head += kind.by == "tcp:" ? "\"tcp:" : JsonText(kind.by);
                const std::string tail = ",\"mac\":" + JsonText(kind.macSeen) + "}";
                if (kind.by == "tcp:") {  // whichever port resets first
                    EXPECT_TRUE(lines[i].starts_with(head)) << lines[i];
                } else {
                    EXPECT_EQ(lines[i], head + tail);
                }
                EXPECT_TRUE(lines[i].ends_with(tail)) << lines[i];
            }
        }
    }
    // Only hosts that are up: the exit status says all is well.
    const CtlResult up = Ctl({"check", "A", "B", "F"});
    EXPECT_EQ(up.exitCode, 0) << up.out << up.err;
}

// A sweep finds every machine present: the one that answers echo, the ones that answer a
// TCP connect, and the silent one that answers only ARP; the JSON says which is which.
TEST_F(CliPresence, CollectFindsWhatAnswersAnything) {
    SetFile("[SETTING]\nNO_EXTERNAL_COMMAND=1\nCOLLECT_HOST_ICMP_TIME_OUT=100\n");
    const CtlResult result = Ctl({"collect", "10.1.1.9", "10.1.1.40", "--format", "json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> hosts;
    for (const std::string& line : Lines(result.out))
        if (line.find("\"type\":\"host\"") != std::string::npos)
            hosts.push_back(line);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {Lan().Alpha().address, "up"},
        {Lan().Beta().address, "up"},
        {PresenceLan::kSilentAddress, "silent"},
        {Lan().Mute().address, "up"},
    };
    ASSERT_EQ(hosts.size(), expected.size()) << result.out;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NE(hosts[i].find("\"address\":\"" + expected[i].first + "\""), std::string::npos)
            << hosts[i];
        EXPECT_TRUE(hosts[i].ends_with(",\"state\":\"" + expected[i].second + "\"}")) << hosts[i];
    }
}
