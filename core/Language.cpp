/*
 * Picks the user's language from the environment. MessagesLocale takes the first set, non-empty
 * variable of LC_ALL, LC_MESSAGES and LANG. EnvironmentLanguageIsJapanese tests that locale for
 * "ja". MessageLanguage matches the offered tags first against the entries of LANGUAGE, then
 * against the locale.
 */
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

std::string_view MessageLanguage(std::span<const std::string_view> offered) {
    const auto fitting = [offered](std::string_view entry) {
        std::string_view best;
        for (std::string_view tag : offered) {
            // A tag fits by prefix, so "ja_JP.UTF-8" fits "ja". With "pt" and "pt_BR" offered,
            // "pt_BR" wins as the longer tag.
            if (!tag.empty() && entry.starts_with(tag) && tag.size() > best.size()) {
                best = tag;
            }
        }
        return best;
    };
    const std::string_view locale = MessagesLocale();
    const char* language = std::getenv("LANGUAGE");
    // LANGUAGE is skipped under an empty locale, "C", "POSIX" or "C.UTF-8".
    if (language != nullptr && !IsCLocale(locale)) {
        std::string_view list(language);
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            if (const std::string_view tag = fitting(list.substr(0, colon)); !tag.empty()) {
                return tag;
            }
            // The last entry has no colon, so the rest is dropped and the loop ends.
            list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
        }
    }
    return fitting(locale);
}
