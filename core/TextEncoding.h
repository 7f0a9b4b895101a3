#pragma once

#include <optional>
#include <string>
#include <string_view>

// The forms a text file written on Windows comes in, and the conversions between them and
// the UTF-8 the program works in. Pure functions over bytes.
enum class TextEncoding {
    Utf8,         // no byte-order mark: the program's own form
    Utf8Bom,      // UTF-8 after EF BB BF
    Utf16LeBom,   // UTF-16LE after FF FE (Notepad's "Unicode")
    Cp932,        // Shift-JIS as Windows has it, the ANSI code page of a Japanese system
    Windows1252,  // the ANSI code page of a Western system
};

// The ANSI code page a file that is not UTF-8 is taken to be in, when it says nothing else:
// CP932 when the user's language is Japanese, Windows-1252 otherwise.
TextEncoding EnvironmentAnsiCodePage();

struct DecodedText {
    std::string utf8;
    TextEncoding encoding = TextEncoding::Utf8;
    bool lossy = false;  // some bytes were no character and became U+FFFD
};

// Reads bytes by their byte-order mark; without one, UTF-8 when they are valid UTF-8, else
// in the ANSI code page. A file in CP932 read with Windows-1252 as the ANSI code page is
// still recognised when it is CP932 throughout (with a double-byte character that Western
// text hardly forms, and none of the user-defined rows); a file that is not CP932 falls back to
// Windows-1252, which gives every byte a character. Never fails: broken UTF-16 gives U+FFFD, and the
// result says it is lossy.
DecodedText DecodeText(std::string_view bytes, TextEncoding ansiCodePage);

// The bytes of utf8 in encoding, with its byte-order mark; nullopt when some character has
// no form in that encoding (or utf8 is not valid UTF-8 where it must be converted).
std::optional<std::string> EncodeText(std::string_view utf8, TextEncoding encoding);

bool IsValidUtf8(std::string_view text);
// What DecodeText takes as it is: valid UTF-8 without a byte-order mark.
bool IsPlainUtf8(std::string_view bytes);
