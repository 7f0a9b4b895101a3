// The address parser fed any text.
//
// Checked besides the sanitizers: the result is what the C library's inet_aton gives for
// the same text ended at its first NUL (all ones where it refuses), the rules inet_addr
// follows; and an accepted address written in dotted form parses back to itself.
#include <arpa/inet.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/base/Address.h"

namespace {

void Fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "address invariant broken: %s [%.*s]\n", what,
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::uint32_t parsed = NET_ParseIPv4(input);

    const std::string cString(input.substr(0, input.find('\0')));
    in_addr reference{};
    const std::uint32_t expected =
        inet_aton(cString.c_str(), &reference) != 0 ? ntohl(reference.s_addr) : kAddressNone;
    if (parsed != expected)
        Fail("differs from inet_aton", cString);

    const std::string dotted = NET_FormatIPv4(parsed);
    if (dotted.size() > 15 || NET_ParseIPv4(dotted) != parsed)
        Fail("dotted form does not parse back", dotted);
    return 0;
}
