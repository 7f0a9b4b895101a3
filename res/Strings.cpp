#include "res/Resources.h"

#include <atomic>

#include "core/Language.h"
#include "res/StringTable.h"

namespace res {
namespace {

// -1 until the first use takes the language from the environment.
std::atomic<int> g_language{-1};

}  // namespace

Language LanguageFromEnvironment() {
    return MessageLanguageIsJapanese() ? Language::Japanese : Language::English;
}

void SetLanguage(Language language) {
    g_language.store(static_cast<int>(language));
}

Language CurrentLanguage() {
    int language = g_language.load();
    if (language < 0) {
        int expected = -1;
        g_language.compare_exchange_strong(expected, static_cast<int>(LanguageFromEnvironment()));
        language = g_language.load();
    }
    return static_cast<Language>(language);
}

QString String(int id, Language language) {
    const StringEntry* entry = FindString(id);
    if (entry == nullptr) {
        return {};
    }
    return QString::fromUtf8(language == Language::Japanese ? entry->japanese : entry->english);
}

QString String(int id) {
    return String(id, CurrentLanguage());
}

}  // namespace res
