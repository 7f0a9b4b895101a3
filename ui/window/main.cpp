#include <QApplication>

#include <cstdio>
#include <string>

#include "core/Settings.h"
#include "core/base/SystemError.h"
#include "net/ProcessPrivileges.h"
#include "res/Resources.h"
#include "ui/window/NudgerApp.h"
#include "ui/window/QtTranslations.h"

namespace {

// Says on standard error what giving up the capabilities did; false when it failed.
bool ReportPrivilegeChange(const PrivilegeChange& change, const std::string& program) {
    switch (change.outcome) {
        case PrivilegeChange::Outcome::Kept:
            return true;
        case PrivilegeChange::Outcome::Narrowed:
            std::fprintf(stderr,
                         "%s: started with capabilities; gave them all up (the window holds no "
                         "privilege: see the README on ICMP probes)\n",
                         program.c_str());
            return true;
        case PrivilegeChange::Outcome::Failed:
            break;
    }
    std::fprintf(stderr, "%s: cannot give up the capabilities it was started with: %s\n",
                 program.c_str(), GetSystemErrorText(change.error).c_str());
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Qt loads platform, style, theme and input-method plugins from places the user's
    // environment names; a process holding a capability would hand it to them. So the
    // window holds none: a capability given to the program file (setcap) or by a wrapper
    // goes before Qt starts, and probes fall back as they do for any user.
    const PrivilegeChange change = RestrictCapabilities(0);
    const std::string program = ProgramName(GetExecutablePath());
    if (!ReportPrivilegeChange(change, program))
        return 1;

    QApplication application(argc, argv);
    // Message boxes, the About line and the settings file all use the executable's name.
    QApplication::setApplicationName(QString::fromStdString(program));
    QApplication::setQuitOnLastWindowClosed(false);
    ApplyLanguage(res::LanguageFromEnvironment());

    CNudgerApp app;
    app.InitInstance();
    return 0;
}
