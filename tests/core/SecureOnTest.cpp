#include "core/base/SecureOn.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

TEST(SecureOn, BothWrittenFormsAndNothingElse) {
    using Bytes = std::vector<std::uint8_t>;
    struct Case {
        std::string text;
        std::optional<Bytes> bytes;
    };
    const Case cases[] = {
        {"", Bytes{}},  // no password
        {"00:11:22:aa:BB:ff", Bytes{0x00, 0x11, 0x22, 0xAA, 0xBB, 0xFF}},
        {"0:1:2:a:b:f", Bytes{0, 1, 2, 10, 11, 15}},  // one digit a byte, as etherwake reads it
        {"192.168.1.254", Bytes{192, 168, 1, 254}},
        {"0.0.0.0", Bytes{0, 0, 0, 0}},
        {"010.1.1.1", Bytes{10, 1, 1, 1}},  // decimal, not octal
        // Wrong lengths.
        {"00:11:22:33:44", std::nullopt},
        {"00:11:22:33:44:55:66", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1.2.3.4.5", std::nullopt},
        {"aa:bb:cc:dd", std::nullopt},  // four bytes only in the dotted form
        // Bytes out of range or malformed.
        {"1.2.3.256", std::nullopt},
        {"1.2.3.0004", std::nullopt},
        {"001:11:22:33:44:55", std::nullopt},
        {"00:11:22:33:44:5g", std::nullopt},
        {"00-11-22-33-44-55", std::nullopt},
        {"001122334455", std::nullopt},
        {"1.2.3.4 ", std::nullopt},
        {"1..2.3", std::nullopt},
        {"00:11:22:33:44:55:", std::nullopt},
        {"-1.2.3.4", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NET_ParseSecureOn(c.text), c.bytes) << "'" << c.text << "'";
    }
}
