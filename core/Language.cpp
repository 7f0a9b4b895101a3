#include "core/Language.h"

#include <cstdlib>
#include <string_view>

namespace {

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty.
std::string_view MessagesLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

bool IsCLocale(std::string_view locale) {
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

}  // namespace

bool EnvironmentLanguageIsJapanese() {
    return MessagesLocale().starts_with("ja");
}

bool MessageLanguageIsJapanese() {
    const std::string_view locale = MessagesLocale();
    const char* language = std::getenv("LANGUAGE");
    if (language != nullptr && !IsCLocale(locale)) {
        std::string_view list(language);
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            const std::string_view entry = list.substr(0, colon);
            if (entry.starts_with("ja")) {
                return true;
            }
            if (entry.starts_with("en")) {
                return false;
            }
            list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
        }
    }
    return locale.starts_with("ja");
}
