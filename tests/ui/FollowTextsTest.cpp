// The words of the status bar, the waking mark, the notifications and the tray, in both
// languages, with their numbers in place.
#include <gtest/gtest.h>

#include "core/HostInfo.h"
#include "res/Resources.h"
#include "tests/ui/UiTest.h"
#include "ui/window/FollowTexts.h"

namespace {

using namespace std::chrono_literals;

// Checks that each status, notification and tray text builder gives the expected English and
// Japanese string for fixed inputs, and that CountStates tallies hosts by their bActive flag.
// SetUp makes the test application before any case runs. TearDown puts the language back to
// English, so a case that stops midway does not leave later tests in Japanese. Each case holds a
// lambda rather than a string, so the same call is made once per language after res::SetLanguage
// switches.
class FollowTexts : public ::testing::Test {
  protected:
    void SetUp() override { TestApp(); }
    void TearDown() override { res::SetLanguage(res::Language::English); }
};

TEST_F(FollowTexts, EveryTextInBothLanguages) {
    // The named host is shown by its name; the unnamed one falls back to its IP address, as the
    // expected texts show.
    const tHostInfo named = MakeHostInfo("pc-07", "", "10.0.0.7", "255.255.255.0", "");
    const tHostInfo unnamed = MakeHostInfo("", "", "10.0.0.8", "255.255.255.0", "");
    engine::HostWake local;
    local.destination = 0x0A0000FF;
    local.port = 7;
    engine::HostWake relayed;
    relayed.relay = "admin@relay-a";
    StateCounts counts;
    counts.up = 12;
    counts.silent = 3;
    counts.down = 40;
    // The plain counts produce no "other" part in PassText, while withOther does. The tray tooltip
    // also shows the waking count, placed second.
    StateCounts withOther = counts;
    withOther.other = 2;
    withOther.waking = 1;
    const QTime at(14, 2, 11);

    struct Case {
        std::function<QString()> text;
        const char* english;
        const char* japanese;
    };
    // The durations are cut down, not rounded: 12900 ms shows as 12 s and 23400 ms as 23 s.
    const Case cases[] = {
        {[&] { return WokenText(named, local); }, "Magic packet sent to pc-07 (10.0.0.255:7)",
         "pc-07 にマジック パケットを送信しました (10.0.0.255:7)"},
        {[&] { return WokenText(unnamed, relayed); },
         "Magic packet sent to 10.0.0.8 through admin@relay-a",
         "10.0.0.8 に admin@relay-a 経由でマジック パケットを送信しました"},
        {[&] { return PassText(counts, at); }, "12 up, 3 silent, 40 down - checked 14:02:11",
         "稼働中 12、無応答 3、停止中 40 - 14:02:11 に確認"},
        {[&] { return PassText(withOther, at); },
         "12 up, 3 silent, 40 down, 2 other - checked 14:02:11",
         "稼働中 12、無応答 3、停止中 40、別のマシン 2 - 14:02:11 に確認"},
        {[] { return SweepText(5, 3, 2); }, "Sweep: 5 found, 3 added, 2 skipped as duplicates",
         "収集: 5 台見つかり、3 台追加、2 台は登録済みのため省略"},
        {[] { return WakingMarkText(12900ms); }, "waking 12 s", "起動中 12 秒"},
        {[&] { return FollowUpText(named, 23400ms); }, "pc-07 is up after 23 s",
         "pc-07 は 23 秒後に起動しました"},
        {[&] { return FollowNotUpText(named, 180, PresenceState::Silent); },
         "pc-07 did not come up within 180 s (its network card answers, nothing else does)",
         "pc-07 は 180 秒以内に起動しませんでした (ネットワーク カードだけが応答しています)"},
        {[&] { return FollowNotUpText(named, 180, PresenceState::Down); },
         "pc-07 did not come up within 180 s (nothing answered)",
         "pc-07 は 180 秒以内に起動しませんでした (応答はありませんでした)"},
        {[&] { return FollowNotUpText(named, 180, PresenceState::Other); },
         "pc-07 did not come up within 180 s (another machine holds its address)",
         "pc-07 は 180 秒以内に起動しませんでした (別のマシンがそのアドレスを使っています)"},
        {[&] { return TrayToolTip(withOther); }, "Nudger: 12 up, 1 waking, 3 silent, 40 down, 2 other",
         "Nudger: 稼働中 12、起動中 1、無応答 3、停止中 40、別のマシン 2"},
    };
    for (const Case& c : cases) {
        // The language is set before each call because the text is built when the lambda runs.
        res::SetLanguage(res::Language::English);
        EXPECT_EQ(c.text().toStdString(), c.english);
        res::SetLanguage(res::Language::Japanese);
        EXPECT_EQ(c.text().toStdString(), c.japanese);
    }
}

// The counts follow the flags: up, silent, down, other, and a flag no probe wrote.
TEST_F(FollowTexts, CountsFollowTheFlags) {
    std::vector<tHostInfo> hosts(6);
    // Two hosts with flag 1 count as up. The flag -1 is the one no probe wrote and counts as
    // unknown. Each of the other three lands in its own bucket.
    const int32_t flags[] = {1, 1, 2, 0, 3, -1};
    for (std::size_t i = 0; i < hosts.size(); ++i)
        hosts[i].bActive = flags[i];
    const StateCounts counts = CountStates(hosts);
    EXPECT_EQ(counts.up, 2);
    EXPECT_EQ(counts.silent, 1);
    EXPECT_EQ(counts.down, 1);
    EXPECT_EQ(counts.other, 1);
    EXPECT_EQ(counts.unknown, 1);
    // None of these flags counts as waking.
    EXPECT_EQ(counts.waking, 0);
}

}  // namespace
