#include "core/HostInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/Utf8.h"

TEST(HostInfo, FieldsCutOnCharacterBoundaries) {
    const std::string a127(127, 'a');
    tHostInfo host = MakeHostInfo(a127, a127 + "b", "", "", "");
    EXPECT_EQ(std::strlen(host.szHostName), 127u);  // 127 bytes fit whole
    EXPECT_EQ(std::string(host.szComment), a127);   // the 128th byte is cut

    // "é" is two bytes: 126 ASCII bytes and one "é" need 128, so the "é" goes whole.
    const std::string split = std::string(126, 'x') + "\xC3\xA9";
    host = MakeHostInfo(split, "", "", "", "");
    EXPECT_EQ(std::string(host.szHostName), std::string(126, 'x'));
}

TEST(Utf8, CutLengthTable) {
    struct Case {
        std::string text;
        std::size_t max;
        std::size_t expected;
    };
    const Case cases[] = {
        {"abc", 5, 3},
        {"abc", 2, 2},
        {"a\xC3\xA9", 2, 1},                 // two-byte character split
        {"a\xC3\xA9", 3, 3},                 // fits
        {"\xE3\x81\x82\xE3\x81\x84", 4, 3},  // Japanese: one whole character
        {"\xE3\x81\x82\xE3\x81\x84", 5, 3},
        {"\xF0\x9F\x98\x80z", 3, 0},  // four-byte character split at every place
        {"\xF0\x9F\x98\x80z", 4, 4},
        {"\x80\x80\x80\x80\x80", 2, 2},  // stray continuation bytes count as characters
        {"\xFF\xFE\xFD", 1, 1},          // invalid bytes too
        {"", 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8CutLength(c.text, c.max), c.expected) << c.text.size() << " / " << c.max;
}
