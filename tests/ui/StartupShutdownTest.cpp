// Start-up and shut-down of the main window, and the application's start.
#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/Settings.h"
#include "res/CommandIds.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "tests/ui/UiTest.h"
#include "ui/window/NudgerApp.h"
#include "ui/window/NudgerDlgTestAccess.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using StartupShutdown = DlgTest;

// Switches INIT_REFRESH on by replacing its 14 characters in place; if HostsSettings held no
// "INIT_REFRESH=0", find would return npos and replace would throw std::out_of_range.
TEST_F(StartupShutdown, StepsRunInTheirOrderAndSettingsAreWrittenOnce) {
    std::string settings = HostsSettings(3, "DEFAULT_HOST=1\n");
    settings.replace(settings.find("INIT_REFRESH=0"), 14, "INIT_REFRESH=1");
    Start(settings);
    // Start-up leaves no temporary settings file behind.
    EXPECT_FALSE(std::filesystem::exists(SettingsPath() + ".tmp"));
    Close();
    dlg.reset();  // destruction after a close writes nothing more
    // Settings are saved once, as the last step, after the auto-refresh timer is stopped and the
    // status worker has ended; InitRefresh appears only because it was switched on above.
    EXPECT_THAT(
        steps, ElementsAre("Menu", "ToolBar", "Paths", "LoadSettings", "InitHostList", "Layout",
                           "LoadHosts", "RebuildHostList", "DefaultHost", "UpdateToolbarState",
                           "StartStatusWorker", "InitRefresh", "SetAutoRefresh", "Ready", "Destroy",
                           "StopAutoRefreshTimer", "Wait", "StopStatusWorker", "SaveSettings"));
}

// HostsSettings leaves INIT_REFRESH at 0, so no refresh is requested and no timer runs, though the
// status worker is still started once.
TEST_F(StartupShutdown, NoRefreshIsRequestedWithoutInitRefresh) {
    Start(HostsSettings(1));
    EXPECT_EQ(Count("InitRefresh"), 0);
    EXPECT_FALSE(dlg->IsAutoRefreshRunning());
    EXPECT_EQ(Count("StartStatusWorker"), 1);
}

// With no settings file, Start writes nothing; the close writes the defaults, the mark text quoted
// because it has spaces at both ends.
TEST_F(StartupShutdown, FileIsCreatedOnlyWhenTheWindowCloses) {
    Start();
    EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
    Close();
    EXPECT_EQ(Count("SaveSettings"), 1);
    const std::string text = ReadSettings();
    EXPECT_THAT(text, ::testing::HasSubstr("PORT_NO=7\n"));
    EXPECT_THAT(text, ::testing::HasSubstr("ACTIVE_MARK_TEXT=\" * \"\n"));
    EXPECT_THAT(text, ::testing::HasSubstr("DEFAULT_HOST=-1\n"));
}

// The window is hidden rather than closed, so the single save comes from the destructor.
TEST_F(StartupShutdown, DestroyingAWindowThatNeverClosedStillSavesOnce) {
    Start(HostsSettings(2));
    dlg->hide();
    dlg.reset();
    EXPECT_EQ(Count("SaveSettings"), 1);
    EXPECT_THAT(ReadSettings(), ::testing::HasSubstr("HOST_NAME=host1\n"));
}

// The close button ends the modal run as accepted (1), Exit as cancelled (2); both write the
// same settings, and Exit keeps the selection that Escape would clear.
TEST_F(StartupShutdown, CloseAndExitLeadToTheSameShutdown) {
    std::string files[2];
    // Way 0 stands for the close button; the other way runs the Exit command.
    const int ways[2] = {0, res::ID_APP_EXIT};
    for (int i = 0; i < 2; ++i) {
        const std::string settings = HostsSettings(4, "DEFAULT_HOST=2\n");
        TempDir::WriteFile(SettingsPath(), settings);
        steps.clear();
        // The window is built by hand instead of through Start, because the close must happen
        // inside DoModal's own loop.
        dlg = std::make_unique<CNudgerDlg>();
        CNudgerDlg::Seams seams;
        seams.settingsPath = SettingsPath();
        seams.exeDirectory = dir.Path() + "/";
        seams.shutdownWaitMs = 0;
        seams.onStep = [this](std::string_view step) { steps.emplace_back(step); };
        dlg->SetSeams(seams);
        CNudgerDlg* window = dlg.get();
        // A zero-delay single shot fires only once DoModal's event loop is running, so the close
        // or Exit ends that loop.
        QTimer::singleShot(0, window, [window, way = ways[i]] {
            if (way == 0) {
                window->close();
            } else {
                window->RunCommand(way);
            }
        });
        EXPECT_EQ(window->DoModal(), i == 0 ? 1 : 2);
        EXPECT_EQ(Count("SaveSettings"), 1);
        files[i] = ReadSettings();
        dlg.reset();
    }
    // Both ways write the same file, and DEFAULT_HOST stays 2, so the selection survives the Exit.
    EXPECT_EQ(files[0], files[1]);
    EXPECT_THAT(files[1], ::testing::HasSubstr("DEFAULT_HOST=2\n"));
}

TEST_F(StartupShutdown, DefaultHostIsSelectedWithoutFocusOrScrolling) {
    // Row 250 of 300 lies far below the visible rows, so a scroll would show in the scroll bar's
    // value.
    Start(HostsSettings(300, "DEFAULT_HOST=250\n"));
    HostListView& list = dlg->HostList();
    EXPECT_EQ(list.SelectedRows(), std::vector<int>{250});
    EXPECT_EQ(list.currentIndex().row(), 250);  // the keyboard starts from the selected row
    EXPECT_EQ(list.verticalScrollBar()->value(), 0);
    EXPECT_EQ(Inside(*dlg).CurHostName(), "host250");
    EXPECT_EQ(Inside(*dlg).CurComment(), "comment 250");
    EXPECT_EQ(Inside(*dlg).CurIpAddr(), "10.1.1.255");
    EXPECT_EQ(Inside(*dlg).CurNetMask(), "255.255.255.0");
    EXPECT_EQ(Inside(*dlg).CurMacAddr(), "00:00:00:00:00:FA");
    // The selection enables the buttons that need one.
    EXPECT_TRUE(dlg->ToolbarButton(res::ID_WAKEUP)->isEnabled());
}

TEST_F(StartupShutdown, DefaultHostOutsideTheListSelectsNothing) {
    // Each value selects nothing: -1; 3, one past the last of rows 0 to 2; a non-number; and an
    // empty value.
    for (const char* value : {"-1", "3", "abc", ""}) {
        SCOPED_TRACE(value);
        Start(HostsSettings(3, std::string("DEFAULT_HOST=") + value + "\n"));
        EXPECT_EQ(dlg->HostList().SelectedCount(), 0);
        EXPECT_EQ(Inside(*dlg).CurHostName(), "");
        EXPECT_FALSE(dlg->ToolbarButton(res::ID_WAKEUP)->isEnabled());
        Close();
        dlg.reset();
    }
}

TEST_F(StartupShutdown, WithoutSettingsColumnsAreComputedAndFitTheWindow) {
    Start();
    HostListView& list = dlg->HostList();
    const QFontMetrics metrics(list.font());
    const QString samples[] = {QStringLiteral(" %1 ").arg(res::String(res::IDS_COLUMN_ACTIVE)),
                               "AAAAAAAAAABBBBBBBBBBCCCCCCCC",
                               "AAAAAAAAAABBBBBBBBBBCCCCCCCC",
                               "255.255.255.255 ",
                               "255.255.255.255 ",
                               "DD:DD:DD:DD:DD:DD "};
    for (int column = 0; column < kColumnCount; ++column) {
        // Width is 1.15 times the sample's pixel advance, cut toward zero by the cast: an advance
        // of 101 gives 116.15, so 116.
        const int expected = static_cast<int>(1.15 * metrics.horizontalAdvance(samples[column]));
        EXPECT_EQ(list.columnWidth(column), expected) << column;
        EXPECT_EQ(Inside(*dlg).GetColumnWidths()[static_cast<size_t>(column)], expected) << column;
    }
    // Columns 3 and 4 share the address sample, so their widths are equal.
    EXPECT_EQ(list.columnWidth(4), list.columnWidth(3));
    // The default width just holds the six columns: nothing to scroll sideways.
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(list.RowHeight(), 20);
}

TEST_F(StartupShutdown, StoredWidthsAndRowHeightAreTaken) {
    // Only columns 0, 1 and 4 have stored widths; column 3 is computed and so differs from 77.
    Start(
        "[SETTING]\nLIST_ROW_HEIGHT=33\n[WINDOW]\nITEM_WIDTH_BOOT=40\nITEM_WIDTH_HOST_NAME=101\n"
        "ITEM_WIDTH_NET_MASK=77\n");
    HostListView& list = dlg->HostList();
    EXPECT_EQ(list.columnWidth(0), 40);
    EXPECT_EQ(list.columnWidth(1), 101);
    EXPECT_EQ(list.columnWidth(4), 77);
    EXPECT_NE(list.columnWidth(3), 77);
    EXPECT_EQ(list.RowHeight(), 33);
    Close();
    const std::string text = ReadSettings();
    // The stored widths and row height are written back unchanged at close.
    EXPECT_THAT(text, ::testing::HasSubstr("ITEM_WIDTH_BOOT=40\n"));
    EXPECT_THAT(text, ::testing::HasSubstr("ITEM_WIDTH_NET_MASK=77\n"));
    EXPECT_THAT(text, ::testing::HasSubstr("LIST_ROW_HEIGHT=33\n"));
}

TEST_F(StartupShutdown, ApplicationWithoutSocketsShowsMessage103AndEndsAtOnce) {
    TestApp();
    // Notes whether a settings file sits beside the test program, so the test can check that the
    // failed start neither creates nor removes one.
    const std::string besideTests = SettingsPathForExecutable(GetExecutablePath());
    const bool existed = std::filesystem::exists(besideTests);
    answers.AnswerMessage(MsgAnswer::Ok);
    // The lambda stands in for the socket start-up and fails, so InitInstance returns false after
    // one Ok box titled "Nudger".
    CNudgerApp app([] { return false; });
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].text, res::String(res::IDS_SOCKETS_INIT_FAILED));
    EXPECT_EQ(answers.Messages()[0].title, "Nudger");
    EXPECT_EQ(answers.Messages()[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(app.MainWindow(), nullptr);
    // No CNudgerDlg may exist among the top-level widgets after the failed start.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        EXPECT_EQ(qobject_cast<CNudgerDlg*>(widget), nullptr);
    }
    EXPECT_EQ(std::filesystem::exists(besideTests), existed);
}

TEST_F(StartupShutdown, TextsComeFromTheTableInTheCurrentLanguage) {
    // Texts are read while the language is Japanese, and English is restored before any check, so
    // a failing check cannot leave later tests in Japanese.
    res::SetLanguage(res::Language::Japanese);
    Start(HostsSettings(1));
    const QString header =
        dlg->HostList().Rows().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString();
    const QString menu = dlg->MainMenuItem(res::ID_WAKEUP)->text();
    const QString tip = dlg->ToolbarButton(res::ID_WAKEUP)->toolTip();
    res::SetLanguage(res::Language::English);
    EXPECT_EQ(header, res::String(res::IDS_COLUMN_HOST_NAME, res::Language::Japanese));
    EXPECT_NE(header, res::String(res::IDS_COLUMN_HOST_NAME, res::Language::English));
    EXPECT_EQ(menu, res::String(res::IDS_MENU_WAKEUP, res::Language::Japanese));
    // The tooltip's string id is the command id ID_WAKEUP itself.
    EXPECT_EQ(tip, res::String(res::ID_WAKEUP, res::Language::Japanese));
}

// The program runs as "nudger": the window shows its template's caption, while message boxes
// keep the program's name.
TEST_F(StartupShutdown, WindowShowsItsCaptionAndMessageBoxesTheProgramName) {
    const QString testName = QApplication::applicationName();
    // The application name is set for this test and restored before the checks; answering No to
    // the remove question keeps the host list as it was.
    QApplication::setApplicationName("nudger");
    Start(HostsSettings(2));
    dlg->HostList().SetSelected(0, true);
    answers.AnswerMessage(MsgAnswer::No);
    dlg->RunCommand(res::ID_REMOVE);
    QApplication::setApplicationName(testName);
    EXPECT_EQ(dlg->windowTitle(), "Nudger");
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].title, "nudger");
}

TEST_F(StartupShutdown, BusyCursorWhileCollecting) {
    Start(HostsSettings(1));
    // A non-zero value gives the wait cursor to both the window and the list's viewport; zero
    // gives the arrow back to both.
    dlg->SetCollecting(1);
    EXPECT_EQ(dlg->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(dlg->HostList().viewport()->cursor().shape(), Qt::WaitCursor);
    dlg->SetCollecting(0);
    EXPECT_EQ(dlg->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(dlg->HostList().viewport()->cursor().shape(), Qt::ArrowCursor);
}

// The check opens a real IPv4 socket: it holds here, and fails in a process that may open
// no descriptor at all.
TEST(Application, SocketsCanBeStartedWhereTheSystemOffersThem) {
    EXPECT_TRUE(CNudgerApp::StartSockets());
    // The child lowers RLIMIT_NOFILE to zero and exits with 2 if setrlimit fails, 1 if
    // StartSockets still succeeds and 0 if it fails; _exit skips the child's exit handlers.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit none{0, 0};
        ::_exit(::setrlimit(RLIMIT_NOFILE, &none) != 0 ? 2 : CNudgerApp::StartSockets() ? 1 : 0);
    }
    int status = 0;
    // The parent requires a normal exit with status 0, i.e. StartSockets failed when no descriptor
    // could be opened.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the check passed without a socket";
}

}  // namespace
