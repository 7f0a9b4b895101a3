// Filling the engine's English texts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Texts.h"

namespace {

TEST(EngineTexts, FormatsFillEachConversionOnceWithTheArgumentAsItStands) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* filled;
    };
    const Case cases[] = {
        {"sendto(): %s", {"Network is unreachable"}, "sendto(): Network is unreachable"},
        {"%s(%s)%s", {"pc01", "10.0.0.5", "?"}, "pc01(10.0.0.5)?"},
        {"%s(%s)%s", {"pc01"}, "pc01()"},                       // missing arguments are empty
        {"Host %s is alive.", {"a", "b"}, "Host a is alive."},  // extra ones are dropped
        {"%s", {"100%s"}, "100%s"},  // an argument is never read as a format
        {"50% done %", {}, "50% done %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(engine::FillFormat(c.format, c.args), c.filled);
    }
}

TEST(EngineTexts, EveryIdHasOneText) {
    std::set<int> ids;
    for (const engine::EnglishText& entry : engine::kEnglishTexts) {
        EXPECT_TRUE(ids.insert(entry.id).second) << entry.id;
        EXPECT_STREQ(engine::English(entry.id), entry.text);
    }
    EXPECT_EQ(engine::English(0), nullptr);
    EXPECT_EQ(engine::EnglishMessage({0, {}}), "");
    EXPECT_EQ(engine::EnglishMessage({engine::IDS_FMT_SENDTO_ERROR, {"x"}}),
              "Could not send the magic packet: x");
}

}  // namespace
