// Filling the engine's English texts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Texts.h"

namespace {

// Each %n is replaced from the argument list by its index, in any order. A missing argument
// becomes empty and extra ones are dropped. Argument text is not scanned again. %0, %s and a lone
// % stay as written.
TEST(EngineTexts, FormatsFillEachPlaceholderWithItsArgumentAsItStands) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* filled;
    };
    const Case cases[] = {
        {"sendto(): %1", {"Network is unreachable"}, "sendto(): Network is unreachable"},
        {"%1(%2) is away", {"pc01", "10.0.0.5"}, "pc01(10.0.0.5) is away"},
        {"%2 の %1", {"pc01", "10.0.0.5"}, "10.0.0.5 の pc01"},  // in the language's order
        {"%1(%2)%3", {"pc01"}, "pc01()"},                        // missing arguments are empty
        {"Host %1 is alive.", {"a", "b"}, "Host a is alive."},   // extra ones are dropped
        {"%1 %2", {"100%2", "x"}, "100%2 x"},  // an argument is never read as a placeholder
        {"50% done %0 %s %", {}, "50% done %0 %s %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(engine::FillFormat(c.format, c.args), c.filled);
    }
}

// No id appears twice in kEnglishTexts, and English(id) returns that entry's own text. Id 0 has no
// text, and a message with id 0 becomes an empty string.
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
