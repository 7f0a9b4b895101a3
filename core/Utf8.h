#pragma once

#include <cstddef>
#include <string_view>

// The longest prefix of text that is at most maxBytes long and does not end inside a
// UTF-8 multi-byte sequence. Bytes that are not UTF-8 are treated as single characters.
std::size_t Utf8CutLength(std::string_view text, std::size_t maxBytes);

inline std::string_view Utf8Cut(std::string_view text, std::size_t maxBytes) {
    return text.substr(0, Utf8CutLength(text, maxBytes));
}
