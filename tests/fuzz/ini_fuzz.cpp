// The INI layer fed any file text and any batch of writes, removals and reads.
//
// Checked besides the sanitizers: an untouched file comes back byte for byte; a read right
// after a write gives the written value as the profile functions return it; a short read
// is the long read cut on a character boundary; and what the object holds in memory is
// exactly what its text says, read again from scratch.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/IniFile.h"
#include "core/Utf8.h"

namespace {

// Names the program itself uses, in the spellings a hand-edited file might have.
const char* const kSections[] = {"SETTING", "setting", "WINDOW", "HOST_0", "host_1",
                                 "HOST_2",  "HOST_10", "Extra",  "",       "a"};
const char* const kKeys[] = {"PORT_NO",  "port_no",  "HOST_NAME", "IP_ADDR", "MAC_ADR",
                             "MAC_ADDR", "WINDOW_X", "k",         "",        "DEFAULT_HOST"};

void Fail(const char* what, std::string_view detail = {}) {
    std::fprintf(stderr, "ini invariant broken: %s [%.*s]\n", what, static_cast<int>(detail.size()),
                 detail.data());
    std::abort();
}

// Section and key names as the program writes them: no blanks, brackets, '=' or breaks,
// which would make the line read back as something else.
std::string Name(FuzzedDataProvider& fdp, const char* const (&known)[10]) {
    if (fdp.ConsumeBool())
        return known[fdp.ConsumeIntegralInRange<std::size_t>(0, 9)];
    std::string name;
    for (char c : fdp.ConsumeRandomLengthString(16)) {
        const auto u = static_cast<unsigned char>(c);
        if (u > ' ' && c != '[' && c != ']' && c != '=' && c != ';')
            name += c;
    }
    return name;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// What a read gives back for a value written through Write.
std::string Expected(std::string_view value) {
    const std::size_t end = value.find_first_of(std::string_view("\n\r\0", 3));
    value = value.substr(0, end);
    while (!value.empty() && IsBlank(value.front()))
        value.remove_prefix(1);
    while (!value.empty() && IsBlank(value.back()))
        value.remove_suffix(1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

constexpr std::size_t kLargeBuffer = 1 << 20;
constexpr const char* kAbsent =
    "\x01"
    "absent";

void CheckShortRead(const IniFile& ini, const std::string& section, const std::string& key,
                    std::size_t buffer) {
    const std::string full = ini.Read(section, key, kAbsent, kLargeBuffer);
    const std::string cut = ini.Read(section, key, kAbsent, buffer);
    const std::size_t limit = buffer == 0 ? 0 : buffer - 1;
    if (cut.size() > limit || full.compare(0, cut.size(), cut) != 0)
        Fail("short read is not a prefix within the buffer", cut);
    if (cut != std::string(Utf8Cut(full, limit)))
        Fail("short read is not cut on a character boundary", cut);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider fdp(data, size);
    const std::string text = fdp.ConsumeRandomLengthString(size);

    IniFile ini = IniFile::FromText(text);
    if (ini.Text() != text)
        Fail("untouched file did not come back byte for byte");

    std::vector<std::pair<std::string, std::string>> touched;
    for (int op = 0; op < 24 && fdp.remaining_bytes() > 0; ++op) {
        const std::string section = Name(fdp, kSections);
        const std::string key = Name(fdp, kKeys);
        touched.emplace_back(section, key);
        switch (fdp.ConsumeIntegralInRange(0, 3)) {
            case 0: {
                const std::string value = fdp.ConsumeRandomLengthString(64);
                ini.Write(section, key, value);
                if (ini.Read(section, key, kAbsent, kLargeBuffer) != Expected(value))
                    Fail("read after write", value);
                break;
            }
            case 1:
                ini.RemoveSection(section);
                break;
            case 2:
                CheckShortRead(ini, section, key, fdp.ConsumeIntegralInRange<std::size_t>(0, 40));
                break;
            default:
                // A key is only ever found inside a section that is there.
                if (ini.Read(section, key, kAbsent, kLargeBuffer) != kAbsent &&
                    !ini.HasSection(section))
                    Fail("key found without its section", section);
                break;
        }
    }

    // The text is the whole truth: a fresh parse of it answers every question the same way.
    const std::string written = ini.Text();
    const IniFile again = IniFile::FromText(written);
    if (again.Text() != written)
        Fail("written text does not parse back to itself");
    if (again.SectionNames() != ini.SectionNames())
        Fail("sections differ after a reparse");
    for (const auto& [section, key] : touched) {
        if (again.HasSection(section) != ini.HasSection(section))
            Fail("section presence differs after a reparse", section);
        if (again.Read(section, key, kAbsent, kLargeBuffer) !=
            ini.Read(section, key, kAbsent, kLargeBuffer))
            Fail("value differs after a reparse", key);
    }
    return 0;
}
