#include "core/TextEncoding.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "core/Language.h"

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252's bytes 0x80..0x9F. The five bytes Windows leaves unassigned map to the C1
// controls of the same number, as Windows itself converts them, so every byte round-trips.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code point at text[pos], advancing pos; nullopt for a byte that starts no valid
// UTF-8 character (overlong forms and surrogates included).
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() - pos < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80)
            return std::nullopt;
        c = (c << 6) | (byte(pos + i) & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    pos += length;
    return c;
}

std::string DecodeUtf16Le(std::string_view bytes, bool& lossy) {
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    const auto unit = [&](std::size_t i) -> char16_t {
        return static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                     static_cast<unsigned char>(bytes[i + 1]) << 8);
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char16_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const char16_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((char32_t{u} - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        const bool unpaired = u >= 0xD800 && u <= 0xDFFF;
        lossy = lossy || unpaired;
        AppendUtf8(out, unpaired ? kReplacement : char32_t{u});
    }
    if (i < bytes.size()) {  // half a unit at the end
        lossy = true;
        AppendUtf8(out, kReplacement);
    }
    return out;
}

std::optional<std::string> EncodeUtf16Le(std::string_view utf8) {
    std::string out(kUtf16LeBom);
    out.reserve(kUtf16LeBom.size() + utf8.size() * 2);
    const auto append = [&](char32_t u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    };
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::optional<char32_t> c = NextCodePoint(utf8, pos);
        if (!c)
            return std::nullopt;
        if (*c >= 0x10000) {
            append(0xD800 + ((*c - 0x10000) >> 10));
            append(0xDC00 + ((*c - 0x10000) & 0x3FF));
        } else {
            append(*c);
        }
    }
    return out;
}

std::string DecodeWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        AppendUtf8(out, u >= 0x80 && u < 0xA0 ? kWindows1252High[u - 0x80] : char32_t{u});
    }
    return out;
}

std::optional<std::string> EncodeWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::optional<char32_t> c = NextCodePoint(utf8, pos);
        if (!c)
            return std::nullopt;
        if (*c < 0x80 || (*c >= 0xA0 && *c <= 0xFF)) {
            out += static_cast<char>(*c);
            continue;
        }
        std::size_t i = 0;
        while (i < kWindows1252High.size() && kWindows1252High[i] != *c)
            ++i;
        if (i == kWindows1252High.size())
            return std::nullopt;
        out += static_cast<char>(0x80 + i);
    }
    return out;
}

// glibc's converter; nullopt when any input has no form in the target.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view in) {
    const iconv_t cd = ::iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string out(in.size() * 2 + 16, '\0');
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    std::size_t done = 0;
    bool ok = true;
    while (inLeft > 0) {
        char* outPtr = out.data() + done;
        std::size_t outLeft = out.size() - done;
        const std::size_t result = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        done = out.size() - outLeft;
        if (result != static_cast<std::size_t>(-1))
            continue;
        if (errno != E2BIG) {
            ok = false;  // EILSEQ, or EINVAL for a character cut off at the end
            break;
        }
        out.resize(out.size() * 2);
    }
    ::iconv_close(cd);
    if (!ok)
        return std::nullopt;
    out.resize(done);
    return out;
}

std::optional<std::string> DecodeCp932(std::string_view bytes) {
    return Convert("UTF-8", "CP932", bytes);
}

// glibc writes some characters CP932 lacks as look-alikes ("¥" as a backslash, "−" as "－"), which
// would come back as other characters: those texts count as not encodable.
std::optional<std::string> EncodeCp932(std::string_view utf8) {
    if (!IsValidUtf8(utf8))
        return std::nullopt;
    std::optional<std::string> bytes = Convert("CP932", "UTF-8", utf8);
    if (!bytes || DecodeCp932(*bytes) != utf8)
        return std::nullopt;
    return bytes;
}

bool IsCp932Lead(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// A Western file may pass as CP932 by chance ("résumé": E9 73 is a kanji; "don’t": 92 74
// is one too), but only with pairs of an accented letter or a quotation mark and an ASCII
// letter. Japanese text has pairs that Western text hardly forms: a trail byte of 0x80 or
// more (all hiragana, most kanji) or a lead byte of the kana and symbol rows 0x81..0x84
// (in Windows-1252 unassigned or the rare "‚", "ƒ" and "„"). Characters of the private use
// area come from the user-defined rows, which an accented capital and a following accented
// letter also form ("Größe": F6 DF).
std::optional<std::string> DecodeLikelyCp932(std::string_view bytes) {
    bool distinctive = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (IsCp932Lead(b) && i + 1 < bytes.size()) {
            distinctive =
                distinctive || b <= 0x84 || static_cast<unsigned char>(bytes[i + 1]) >= 0x80;
            ++i;
        }
    }
    if (!distinctive)
        return std::nullopt;
    std::optional<std::string> text = DecodeCp932(bytes);
    if (!text)
        return std::nullopt;
    for (std::size_t pos = 0; pos < text->size();) {
        const std::optional<char32_t> c = NextCodePoint(*text, pos);
        if (!c || (*c >= 0xE000 && *c <= 0xF8FF))
            return std::nullopt;
    }
    return text;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        // Runs of ASCII, the bulk of a settings file, go 32 bytes at a time.
        std::uint64_t words[4];
        if (text.size() - pos >= sizeof words) {
            std::memcpy(words, text.data() + pos, sizeof words);
            if (((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ull) == 0) {
                pos += sizeof words;
                continue;
            }
        }
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        if (!NextCodePoint(text, pos))
            return false;
    }
    return true;
}

bool IsPlainUtf8(std::string_view bytes) {
    return !bytes.starts_with(kUtf8Bom) && !bytes.starts_with(kUtf16LeBom) && IsValidUtf8(bytes);
}

TextEncoding EnvironmentAnsiCodePage() {
    return EnvironmentLanguageIsJapanese() ? TextEncoding::Cp932 : TextEncoding::Windows1252;
}

DecodedText DecodeText(std::string_view bytes, TextEncoding ansiCodePage) {
    if (bytes.starts_with(kUtf8Bom))
        return {std::string(bytes.substr(kUtf8Bom.size())), TextEncoding::Utf8Bom};
    if (bytes.starts_with(kUtf16LeBom)) {
        DecodedText decoded{{}, TextEncoding::Utf16LeBom};
        decoded.utf8 = DecodeUtf16Le(bytes.substr(kUtf16LeBom.size()), decoded.lossy);
        return decoded;
    }
    if (IsPlainUtf8(bytes))
        return {std::string(bytes), TextEncoding::Utf8};
    std::optional<std::string> cp932 =
        ansiCodePage == TextEncoding::Cp932 ? DecodeCp932(bytes) : DecodeLikelyCp932(bytes);
    if (cp932)
        return {std::move(*cp932), TextEncoding::Cp932};
    return {DecodeWindows1252(bytes), TextEncoding::Windows1252};
}

std::optional<std::string> EncodeText(std::string_view utf8, TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8:
            return std::string(utf8);
        case TextEncoding::Utf8Bom:
            return std::string(kUtf8Bom).append(utf8);
        case TextEncoding::Utf16LeBom:
            return EncodeUtf16Le(utf8);
        case TextEncoding::Cp932:
            return EncodeCp932(utf8);
        case TextEncoding::Windows1252:
            return EncodeWindows1252(utf8);
    }
    return std::nullopt;
}
