#include "ui/window/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// The installed translator is a child of the application, found again by this name when the
// language changes.
constexpr const char* kTranslatorName = "qtTranslations";

}  // namespace

bool ApplyLanguage(res::Language language) {
    res::SetLanguage(language);
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        return false;
    }
    if (auto* previous =
            app->findChild<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(previous);
        delete previous;
    }
    if (language == res::Language::English) {
        return true;  // Qt's own texts are English
    }
    auto* translator = new QTranslator(app);
    translator->setObjectName(kTranslatorName);
    if (!translator->load(QStringLiteral("qtbase_") + QString::fromUtf8(language.Tag()),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}
