#include <QApplication>

#include "core/Settings.h"
#include "res/Resources.h"
#include "ui/NudgerApp.h"
#include "ui/QtTranslations.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Message boxes, the About line and the settings file all use the executable's name.
    QApplication::setApplicationName(QString::fromStdString(ProgramName(GetExecutablePath())));
    QApplication::setQuitOnLastWindowClosed(false);
    ApplyLanguage(res::LanguageFromEnvironment());

    CNudgerApp app;
    app.InitInstance();
    return 0;
}
