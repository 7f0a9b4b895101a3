/*
 * Gives every UI test one shared QApplication and a scripted main window on a temporary settings
 * file. TestApp builds the application once, the first time any test calls it. DlgTest::SetUp
 * calls TestApp, Start builds and shows the window with its seams pointed at the temporary
 * directory, and TearDown closes the window and then checks the script's problems. The window's
 * onStep seam appends to steps, which Count reads.
 */
#include "tests/ui/UiTest.h"

#include <QTest>
#include <algorithm>

#include "res/Resources.h"
#include "tests/ui/UnansweredModalGuard.h"

QApplication& TestApp() {
    static int argc = 1;
    static char name[] = "Nudger";
    static char* argv[] = {name, nullptr};
    // The lambda runs only on the first call, because a function-local static is initialised once;
    // argc and argv are static because QApplication keeps references to them for its whole life.
    static QApplication* app = [] {
        // A desktop-sized screen, which holds the window at its default size; the offscreen
        // platform's own screen is 800 pixels square.
        if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
            // This has to happen before the QApplication is built, since the platform is chosen
            // while it is constructed.
            qputenv("QT_QPA_PLATFORM",
                    "offscreen:configfile=" NUDGER_SOURCE_DIR "/tests/ui/offscreen-screen.json");
        }
        auto* created = new QApplication(argc, argv);
        QApplication::setApplicationName("Nudger");
        // The guard is parented to the application, so it lives as long as the application and
        // sees the Show event of every object.
        created->installEventFilter(new UnansweredModalGuard(created));
        res::SetLanguage(res::Language::English);
        return created;
    }();
    return *app;
}

void DlgTest::SetUp() {
    TestApp();
}

void DlgTest::TearDown() {
    if (dlg) {
        // Closing before the reset runs the window's own close path while the script is still in
        // place, so any box it shows at close is answered and checked.
        Close();
        dlg.reset();
    }
    EXPECT_THAT(answers.Problems(), ::testing::IsEmpty());
}

CNudgerDlg& DlgTest::Start(const std::string& settings) {
    if (!settings.empty()) {
        TempDir::WriteFile(SettingsPath(), settings);
    }
    dlg = std::make_unique<CNudgerDlg>();
    CNudgerDlg::Seams seams;
    seams.settingsPath = SettingsPath();
    seams.exeDirectory = dir.Path() + "/";
    // A wait of 0 ms at shutdown keeps each test from waiting when its window closes.
    seams.shutdownWaitMs = 0;
    seams.onStep = [this](std::string_view step) { steps.emplace_back(step); };
    dlg->SetSeams(std::move(seams));
    // The seams are set first, so start-up already reads the settings in the temporary directory.
    dlg->OnInitDialog();
    dlg->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    return *dlg;
}

void DlgTest::Close() {
    // Only a visible window is closed, so a test that already called Close is not closed a second
    // time by TearDown.
    if (dlg && dlg->isVisible()) {
        dlg->close();
    }
}

int DlgTest::Count(const std::string& step) const {
    return static_cast<int>(std::count(steps.begin(), steps.end(), step));
}

std::string HostsSettings(int n, const std::string& extraSetting) {
    // No pass at start and no timer; every address has all host bits set under its netmask,
    // so no probe is ever sent to it.
    std::string text = "[SETTING]\nMAX_HOST_NUM=" + std::to_string(std::max(n, 100)) +
                       "\nINIT_REFRESH=0\nAUTO_REFRESH=0\n" + extraSetting;
    for (int i = 0; i < n; ++i) {
        text += "[HOST_" + std::to_string(i) + "]\nHOST_NAME=host" + std::to_string(i) +
                "\nCOMMENT=comment " + std::to_string(i) + "\nIP_ADDR=10." +
                std::to_string(i / 250) + "." + std::to_string(i % 250 + 1) +
                ".255\nNET_MASK=255.255.255.0\nMAC_ADDR=00:00:00:00:" +
                QString::asprintf("%02X:%02X", (i >> 8) & 0xFF, i & 0xFF).toStdString() + "\n";
    }
    return text;
}
