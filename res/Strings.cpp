#include "res/Resources.h"

#include <QDir>
#include <QTranslator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/Language.h"
#include "res/StringTable.h"

namespace res {
namespace {

// Where the build puts the compiled translations (res/CMakeLists.txt): nudger_<tag>.qm.
constexpr const char* kTranslationsDir = ":/nudger/translations";

// Every translation compiled in, by tag, loaded at the first use. Never deleted, so that no
// text looked up while the program ends outlives it.
const std::map<std::string, std::unique_ptr<QTranslator>>& Translators() {
    static const auto* translators = [] {
        auto* loaded = new std::map<std::string, std::unique_ptr<QTranslator>>;
        const QDir dir(QString::fromLatin1(kTranslationsDir));
        for (const QString& name :
             dir.entryList({QStringLiteral("nudger_*.qm")}, QDir::Files, QDir::Name)) {
            auto translator = std::make_unique<QTranslator>();
            if (translator->load(dir.filePath(name))) {
                const QString tag = name.mid(7, name.size() - 7 - 3);  // nudger_<tag>.qm
                loaded->emplace(tag.toStdString(), std::move(translator));
            }
        }
        return loaded;
    }();
    return *translators;
}

std::mutex g_languageMutex;
std::optional<Language> g_language;  // unset until the first use asks the environment

}  // namespace

const std::vector<Language>& OfferedLanguages() {
    static const std::vector<Language> offered = [] {
        std::vector<Language> languages{Language::English};
        for (const auto& [tag, translator] : Translators()) {
            languages.emplace_back(tag);
        }
        return languages;
    }();
    return offered;
}

Language LanguageFromEnvironment() {
    std::vector<std::string_view> tags;
    for (const Language& language : OfferedLanguages()) {
        tags.push_back(language.Tag());
    }
    const std::string_view chosen = MessageLanguage(tags);
    return chosen.empty() ? Language::English : Language(chosen);
}

void SetLanguage(Language language) {
    const std::lock_guard lock(g_languageMutex);
    g_language = language;
}

Language CurrentLanguage() {
    const std::lock_guard lock(g_languageMutex);
    if (!g_language) {
        g_language = LanguageFromEnvironment();
    }
    return *g_language;
}

QString String(int id, Language language) {
    const StringEntry* entry = FindString(id);
    if (entry == nullptr) {
        return {};
    }
    if (language != Language::English) {
        const auto& translators = Translators();
        if (auto it = translators.find(std::string(language.Tag())); it != translators.end()) {
            // As qtTrId looks a text up: by its id, in no context.
            QString text = it->second->translate(nullptr, QByteArray::number(id).constData());
            if (!text.isEmpty()) {
                return text;
            }
        }
    }
    return QString::fromUtf8(entry->english);
}

QString String(int id) {
    return String(id, CurrentLanguage());
}

}  // namespace res
