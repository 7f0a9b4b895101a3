// The MAC address parser fed any text.
//
// Checked besides the sanitizers: success exactly when the text holds six complete pairs
// of hexadecimal digits (a pair is two digits in a row; a lone digit before another
// character, or at the end, is dropped), with those bytes; nothing written on failure;
// and the canonical form of the bytes parses back to them.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Address.h"

namespace {

void Fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "MAC invariant broken: %s [%.*s]\n", what, static_cast<int>(detail.size()),
                 detail.data());
    std::abort();
}

int Hex(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Every complete pair, split from the left of each run of digits.
std::vector<std::uint8_t> Pairs(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t run = i;
        while (run < text.size() && Hex(text[run]) >= 0)
            ++run;
        for (std::size_t p = i; p + 1 < run; p += 2)
            bytes.push_back(static_cast<std::uint8_t>(Hex(text[p]) * 16 + Hex(text[p + 1])));
        i = run == i ? i + 1 : run;
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const MacBytes untouched{0xDE, 0xAD, 0xBE, 0xEF, 0x00, 0x01};
    MacBytes mac = untouched;
    const int result = NET_ParseMacText(text, mac);

    const std::vector<std::uint8_t> pairs = Pairs(text);
    if ((result == 0) != (pairs.size() == 6))
        Fail("success does not match the number of pairs", text);
    if (result != 0) {
        if (mac != untouched)
            Fail("failed parse wrote bytes", text);
        return 0;
    }
    if (!std::equal(mac.begin(), mac.end(), pairs.begin()))
        Fail("bytes differ from the pairs", text);

    const std::string canonical = NET_FormatMac(mac);
    MacBytes again{};
    if (canonical.size() != 17 || NET_ParseMacText(canonical, again) != 0 || again != mac)
        Fail("canonical form does not parse back", canonical);
    return 0;
}
