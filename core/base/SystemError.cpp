#include "core/base/SystemError.h"

#include <netdb.h>

#include <cstring>

namespace {

constexpr std::size_t kMaxText = 4095;

std::string Cut(std::string text) {
    if (text.size() > kMaxText)
        text.resize(kMaxText);
    return text;
}

}  // namespace

std::string GetSystemErrorText(int code) {
    if (code < 0) {
        // gai_strerror answers "Unknown error" for codes it does not know; those have no text.
        const char* text = gai_strerror(code);
        if (!text || std::strcmp(text, "Unknown error") == 0)
            return {};
        return Cut(text);
    }
    // strerrordesc_np tells known codes from unknown ones (strerror_r would invent
    // "Unknown error N"); strerror_r gives the text in the user's language.
    if (!strerrordesc_np(code))
        return {};
    char buffer[kMaxText + 1];
    return Cut(strerror_r(code, buffer, sizeof buffer));
}
