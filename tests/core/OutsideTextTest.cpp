/*
 * Tests RepairOutsideText and RepairOutsideHost against expected outputs. The cases cover broken
 * UTF-8 becoming U+FFFD, whole or byte by byte, and C0, C1 and DEL controls being dropped. Callers
 * can name controls to keep. A host record has each text field repaired and its name cut again to
 * fit kHostNameMax.
 */
#include "core/OutsideText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// UTF-8 bytes of U+FFFD, the replacement character; each rejected sequence or byte grows to these
// three bytes.
const std::string kFffd = "\xEF\xBF\xBD";

struct Case {
    const char* what;
    std::string in;
    std::string out;
};

TEST(OutsideText, RepairsBrokenUtf8AndRemovesControls) {
    const Case cases[] = {
        {"plain ASCII", "pc-01 office", "pc-01 office"},
        {"valid multi-byte text", "\xE6\x97\xA5\xE6\x9C\xAC caf\xC3\xA9 \xF0\x9F\x92\xBB",
         "\xE6\x97\xA5\xE6\x9C\xAC caf\xC3\xA9 \xF0\x9F\x92\xBB"},
        {"a Latin-1 byte", "caf\xE9", "caf" + kFffd},
        {"a Latin-1 byte before ASCII", "caf\xE9,x", "caf" + kFffd + ",x"},
        {"a lone continuation byte", "a\x80z", "a" + kFffd + "z"},
        {"a cut three-byte sequence is one U+FFFD", "a\xE6\x97z", "a" + kFffd + "z"},
        {"a cut sequence at the end", "a\xF0\x9F\x92", "a" + kFffd},
        {"overlong form, byte by byte", "\xC0\xAF", kFffd + kFffd},
        {"overlong three-byte form", "\xE0\x80\xAF", kFffd + kFffd + kFffd},
        {"a UTF-16 surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd},
        {"past U+10FFFF", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
        {"bytes that lead nothing", "\xFE\xFF", kFffd + kFffd},
        {"escape sequences lose their ESC and BEL",
         "\x1B]0;OWNED\x07\x1B[31mred", "]0;OWNED[31mred"},
        {"line breaks and tabs go", "a\r\nfake line:\tb", "afake line:b"},
        {"NUL and DEL go", std::string("a\0b\x7F" "c", 5), "abc"},
        {"C1 controls go (CSI, NEL)", "a\xC2\x9B" "31mb\xC2\x85" "c", "a31mbc"},
        {"U+00A0 just above C1 stays", "a\xC2\xA0" "b", "a\xC2\xA0" "b"},
        {"a raw C1 byte is broken UTF-8", "a\x9B" "b", "a" + kFffd + "b"},
        {"empty", "", ""},
    };
    // Streaming the case's description makes a failure name the case.
    for (const Case& c : cases)
        EXPECT_EQ(RepairOutsideText(c.in), c.out) << c.what;
}

TEST(OutsideText, KeepsTheControlsAskedFor) {
    // The second argument lists controls to keep: the newlines survive while CR and ESC are still
    // removed.
    EXPECT_EQ(RepairOutsideText("a\nb\r\x1B" "c\n", "\n"), "a\nbc\n");
    // Only tab is kept here, so the trailing newline goes.
    EXPECT_EQ(RepairOutsideText("a\tb\n", "\t"), "a\tb");
}

TEST(OutsideText, RepairsEveryFieldOfAHostAndCutsItAgain) {
    // 127 Latin-1 bytes grow to three bytes each: the name is cut on a character boundary.
    const std::string latin1(127, '\xE9');
    // The final 1 is bActive, checked below to pass through repair unchanged.
    const tHostInfo raw = MakeHostInfo(latin1, "c\x1B[2Jomment", "10.0.0.\x01" "1",
                                       "255.255.255.0\r", "00:11:22:33:44:55\x7F", 1);
    const tHostInfo repaired = RepairOutsideHost(raw);
    std::string expectedName;
    // Adds whole replacement characters while they still fit in kHostNameMax bytes, so the
    // expected name never ends in a partial sequence.
    while (expectedName.size() + kFffd.size() <= kHostNameMax)
        expectedName += kFffd;
    EXPECT_EQ(std::string(repaired.szHostName), expectedName);
    EXPECT_STREQ(repaired.szComment, "c[2Jomment");
    EXPECT_STREQ(repaired.szIpAddr, "10.0.0.1");
    EXPECT_STREQ(repaired.szNetMask, "255.255.255.0");
    EXPECT_STREQ(repaired.szMacAddr, "00:11:22:33:44:55");
    EXPECT_EQ(repaired.bActive, 1);
}

}  // namespace
