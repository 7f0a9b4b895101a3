/*
 * Parses a SecureOn password text into its bytes, choosing the form by whether the text holds a
 * colon. ParseGroups does the work for both forms: it reads a fixed number of groups in a fixed
 * base, each group followed by one separator except the last, and accepts only when it has
 * consumed the whole text.
 */
#include "core/base/SecureOn.h"

#include "core/base/Address.h"

namespace {

// Groups of digits joined by one separator, each group read in the given base with at
// most maxDigits digits and a value of at most 255.
std::optional<std::vector<std::uint8_t>> ParseGroups(std::string_view text, char separator,
                                                     int base, std::size_t maxDigits,
                                                     std::size_t count) {
    std::vector<std::uint8_t> bytes;
    std::size_t pos = 0;
    while (bytes.size() < count) {
        unsigned value = 0;
        std::size_t digits = 0;
        // The loop may read one digit past maxDigits, so a group that is too long is caught below
        // instead of being split. The bound also keeps value small: at most four decimal or three
        // hex digits, far from overflow.
        for (; pos < text.size() && digits <= maxDigits; ++pos, ++digits) {
            const int digit = base == 16 ? HexDigitValue(text[pos])
                                         : (text[pos] >= '0' && text[pos] <= '9' ? text[pos] - '0'
                                                                                 : -1);
            if (digit < 0)
                break;
            value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        }
        if (digits == 0 || digits > maxDigits || value > 255)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(value));
        // Stopping before the separator check means a trailing separator, as in "1.2.3.4.", is
        // left unread and rejected by the end-of-text test.
        if (bytes.size() == count)
            break;
        if (pos >= text.size() || text[pos] != separator)
            return std::nullopt;
        ++pos;
    }
    // Rejects trailing text after the last group, such as a fifth group.
    if (pos != text.size())
        return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> NET_ParseSecureOn(std::string_view text) {
    if (text.empty())
        return std::vector<std::uint8_t>{};
    // Any colon selects the six-byte hexadecimal form. A text with both colons and dots then fails
    // in ParseGroups.
    if (text.find(':') != std::string_view::npos)
        return ParseGroups(text, ':', 16, 2, 6);
    return ParseGroups(text, '.', 10, 3, 4);
}
