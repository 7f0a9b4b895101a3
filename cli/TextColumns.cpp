/*
 * Counts the terminal columns of UTF-8 text. NextCharacter decodes one code point at a time, and
 * each code point is checked first against the zero-width table, then against the wide table, and
 * otherwise counts as one column.
 */
#include "cli/TextColumns.h"

#include <algorithm>
#include <iterator>

namespace cli {
namespace {

// Both ends are inclusive.
struct Range {
    char32_t first;
    char32_t last;
};

// Marks drawn over the character before them.
constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x2064}, {0x20D0, 0x20FF}, {0x3099, 0x309A},
    {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF},
};

// East Asian Wide and Fullwidth blocks.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x2329, 0x232A},   {0x2E80, 0x303E},   {0x3041, 0x33FF},
    {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xA960, 0xA97F},
    {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},
    {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF},
    {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// A linear scan, since the tables are short and unsorted lookups need no order.
template <std::size_t N>
bool In(const Range (&ranges)[N], char32_t c) {
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [c](const Range& r) { return c >= r.first && c <= r.last; });
}

// Decodes the character at text[i] and moves i past it; a byte that starts no valid
// sequence is read as itself.
char32_t NextCharacter(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length: 0xE4 >> 4 is 0xE, so 3. Continuation bytes and 0xF8
    // and above give 0 and are read as single bytes.
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    // A sequence cut short by the end of the text yields its lead byte alone.
    if (length <= 1 || i + length > text.size()) {
        ++i;
        return lead;
    }
    // The mask keeps the lead's payload bits. Tracing E4 B8 AD: 0x4, then 0x138, then 0x4E2D,
    // which is in kWide and takes 2 columns.
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        // Only the lead byte is consumed, so the byte that broke the sequence is decoded afresh on
        // the next call.
        if ((next & 0xC0) != 0x80) {
            ++i;
            return lead;
        }
        c = (c << 6) | (next & 0x3F);
    }
    i += length;
    return c;
}

}  // namespace

std::size_t TerminalColumns(std::string_view text) {
    std::size_t columns = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = NextCharacter(text, i);
        columns += In(kZeroWidth, c) ? 0 : In(kWide, c) ? 2 : 1;
    }
    return columns;
}

}  // namespace cli
