// The clipboard reader fed any text, as a paste from another program may bring.
//
// Checked besides the sanitizers: every delivered field fits its record; the delivered
// hosts, written back in the clipboard form, are exactly the start of the text (so nothing
// was invented, dropped or reordered); the rest of the text is empty, a single line feed,
// or the malformed record that stopped the reading; and the written form reads back as
// the same hosts without complaint.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/ClipText.h"

namespace {

void Fail(const char* what, std::string_view detail = {}) {
    std::fprintf(stderr, "clipboard invariant broken: %s [%.*s]\n", what,
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

template <std::size_t N>
void CheckField(const char (&field)[N]) {
    if (strnlen(field, N) >= N)
        Fail("field not terminated within its record");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const ClipParseResult result = CLIP_ParseHosts(input);
    const std::string_view text = input.substr(0, input.find('\0'));

    for (const tHostInfo& host : result.hosts) {
        CheckField(host.szHostName);
        CheckField(host.szComment);
        CheckField(host.szIpAddr);
        CheckField(host.szNetMask);
        CheckField(host.szMacAddr);
        if (host.bActive != 0)
            Fail("pasted host marked active");
    }

    const std::string written = CLIP_FormatHosts(result.hosts);
    if (text.substr(0, written.size()) != written)
        Fail("delivered hosts are not the start of the text", written);
    const std::string_view rest = text.substr(written.size());
    if (!result.malformed && !rest.empty() && rest != "\n")
        Fail("text left over without the malformed flag", rest);
    if (result.malformed && (rest.empty() || (!result.hosts.empty() && rest == "\n")))
        Fail("malformed flag without a malformed record", rest);

    const ClipParseResult again = CLIP_ParseHosts(written);
    if (again.malformed || again.hosts.size() != result.hosts.size())
        Fail("written hosts do not read back", written);
    for (std::size_t i = 0; i < again.hosts.size(); ++i)
        if (!(again.hosts[i] == result.hosts[i]))
            Fail("a host changed on the way back", written);
    return 0;
}
