#include "core/Utf8.h"

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the sequence that a lead byte announces; 1 for anything that is no lead byte.
std::size_t SequenceLength(unsigned char c) {
    if (c >= 0xF0 && c <= 0xF4)
        return 4;
    if (c >= 0xE0)
        return c <= 0xEF ? 3 : 1;
    if (c >= 0xC2)
        return 2;
    return 1;
}

}  // namespace

std::size_t Utf8CutLength(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text.size();
    // Back up over at most three continuation bytes to the start of the character that
    // the cut would split; keep it only when it ends at or before the cut.
    std::size_t cut = maxBytes;
    std::size_t start = cut;
    while (start > 0 && cut - start < 3 && IsContinuation(static_cast<unsigned char>(text[start])))
        --start;
    if (start == cut)
        return cut;  // the cut falls between characters
    const unsigned char lead = static_cast<unsigned char>(text[start]);
    if (IsContinuation(lead))
        return cut;  // not UTF-8 here: bytes count as characters
    return start + SequenceLength(lead) <= cut ? cut : start;
}
