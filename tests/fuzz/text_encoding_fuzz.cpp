// The reading of settings files written on Windows: any bytes in any of the code pages.
//
// Checked besides the sanitizers: the text read from a Windows code page or UTF-16 is valid
// UTF-8; a file read as UTF-8 (with or without its byte-order mark) or Windows-1252 is
// written back byte for byte; a text that can be written in a form reads back as itself.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/TextEncoding.h"

namespace {

void Fail(const char* what, std::string_view detail = {}) {
    std::fprintf(stderr, "text encoding invariant broken: %s [%.*s]\n", what,
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const TextEncoding ansi = data[0] & 1 ? TextEncoding::Cp932 : TextEncoding::Windows1252;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    const DecodedText decoded = DecodeText(bytes, ansi);
    const bool converted =
        decoded.encoding != TextEncoding::Utf8 && decoded.encoding != TextEncoding::Utf8Bom;
    if (converted && !IsValidUtf8(decoded.utf8))
        Fail("converted text is not UTF-8", decoded.utf8);
    if (decoded.encoding != TextEncoding::Cp932 && decoded.encoding != TextEncoding::Utf16LeBom) {
        if (EncodeText(decoded.utf8, decoded.encoding) != std::string(bytes))
            Fail("unchanged text is not written back byte for byte", bytes);
    }

    // The text, taken as the program's own, in every form it fits.
    const std::string_view text = bytes;
    for (const TextEncoding form : {TextEncoding::Utf8Bom, TextEncoding::Utf16LeBom,
                                    TextEncoding::Cp932, TextEncoding::Windows1252}) {
        const auto encoded = EncodeText(text, form);
        if (!encoded)
            continue;
        const DecodedText back = DecodeText(*encoded, ansi);
        if (form == TextEncoding::Utf8Bom || form == TextEncoding::Utf16LeBom) {
            if (back.encoding != form || back.utf8 != text)
                Fail("a text does not read back from the form it was written in", text);
        } else if (back.utf8 != text && back.encoding == form) {
            Fail("a text does not read back from its code page", text);
        }
    }
    return 0;
}
