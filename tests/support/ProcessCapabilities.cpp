/*
 * Reads a process's capability sets and thread count from the text of /proc/<pid>/status. Field
 * finds a "Name:" line and trims its value, HexField parses that value as a whole hexadecimal
 * number, and ParseStatusCapabilities needs all four Cap lines before it returns anything.
 * Describe formats the sets for failure messages, and ReadThreadCount reads the Threads line.
 */
#include "tests/support/ProcessCapabilities.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sstream>

#include "tests/support/TempDir.h"

namespace {

// The value of a "Name:\t<value>" line of a status text.
std::optional<std::string> Field(const std::string& text, const std::string& name) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // The colon keeps a prefix name such as "Cap" from matching "CapInh"; the first matching
        // line wins.
        if (line.starts_with(name + ":")) {
            std::string value = line.substr(name.size() + 1);
            // A value made only of spaces and tabs gets npos here and is erased whole, becoming
            // empty.
            value.erase(0, value.find_first_not_of(" \t"));
            return value;
        }
    }
    return std::nullopt;
}

std::optional<std::uint64_t> HexField(const std::string& text, const std::string& name) {
    const auto value = Field(text, name);
    if (!value || value->empty())
        return std::nullopt;
    try {
        std::size_t used = 0;
        // stoull throws on text with no digits or on values beyond 64 bits; the catch below turns
        // either case into nullopt.
        const std::uint64_t number = std::stoull(*value, &used, 16);
        // A value is accepted only if every character was parsed: "000001ffffffffff" passes, "1f
        // x" does not.
        if (used != value->size())
            return std::nullopt;
        return number;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string StatusOf(pid_t pid) {
    return TempDir::ReadFile("/proc/" + std::to_string(pid) + "/status");
}

}  // namespace

std::optional<StatusCapabilities> ParseStatusCapabilities(const std::string& statusText) {
    const auto inheritable = HexField(statusText, "CapInh");
    const auto permitted = HexField(statusText, "CapPrm");
    const auto effective = HexField(statusText, "CapEff");
    const auto ambient = HexField(statusText, "CapAmb");
    // If any one of the four lines is missing or unparsable, the result is nullopt rather than a
    // partial set.
    if (!inheritable || !permitted || !effective || !ambient)
        return std::nullopt;
    return StatusCapabilities{*inheritable, *permitted, *effective, *ambient};
}

std::optional<StatusCapabilities> ReadStatusCapabilities(pid_t pid) {
    return ParseStatusCapabilities(StatusOf(pid));
}

std::string Describe(const StatusCapabilities& sets) {
    // Four 16-digit fields and their labels come to about 95 characters, well within the buffer.
    char text[160];
    std::snprintf(text, sizeof text, "CapInh=%016llx CapPrm=%016llx CapEff=%016llx CapAmb=%016llx",
                  static_cast<unsigned long long>(sets.inheritable),
                  static_cast<unsigned long long>(sets.permitted),
                  static_cast<unsigned long long>(sets.effective),
                  static_cast<unsigned long long>(sets.ambient));
    return text;
}

int ReadThreadCount(pid_t pid) {
    const auto value = Field(StatusOf(pid), "Threads");
    // Both a missing line and a non-numeric value give 0.
    return value ? std::atoi(value->c_str()) : 0;
}
