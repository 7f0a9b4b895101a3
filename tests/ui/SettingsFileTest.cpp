// The window and its settings file: files written on Windows shown and written back in their
// own form, and saves that fail or change the file's encoding said to the user.
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <cstdlib>
#include <filesystem>

#include "core/SettingsLoad.h"
#include "res/CommandIds.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "tests/support/Subprocess.h"
#include "tests/ui/UiTest.h"
#include "ui/window/NudgerDlgTestAccess.h"

namespace {

using SettingsFile = DlgTest;

// utf8 in the encoding named as iconv names it.
std::string Iconv(const std::string& to, const std::string& utf8) {
    const ProcessResult result = RunProcess({"iconv", "-f", "UTF-8", "-t", to}, utf8);
    EXPECT_EQ(result.exitCode, 0) << "iconv to " << to << ": " << result.output;
    return result.output;
}

// Windows line ends, no pass at start, no timer; addresses that are never probed.
std::string JapaneseSettings() {
    return "[SETTING]\r\nPORT_NO=9\r\nINIT_REFRESH=0\r\nAUTO_REFRESH=0\r\n"
           "[HOST_0]\r\nHOST_NAME=ファイルサーバー\r\nCOMMENT=会議室の棚\r\n"
           "IP_ADDR=10.0.0.255\r\nNET_MASK=255.255.255.0\r\nMAC_ADDR=00:11:22:33:44:55\r\n"
           "[HOST_1]\r\nHOST_NAME=テスト\r\nCOMMENT=①番\r\n"
           "IP_ADDR=10.0.1.255\r\nNET_MASK=255.255.255.0\r\nMAC_ADDR=00:11:22:33:44:56\r\n";
}

std::string Notice(int id, const std::string& a, const std::string& b) {
    return res::Format(id, {QString::fromStdString(a), QString::fromStdString(b)}).toStdString();
}

// File access as the user nobody on the calling thread only (the file-system user id is per
// thread), without the capabilities that let root write anywhere.
class FileAccessAsNobody {
  public:
    FileAccessAsNobody() {
        ::setfsgid(65534);
        ::setfsuid(65534);
        active_ = ::setfsuid(static_cast<uid_t>(-1)) == 65534;
    }
    ~FileAccessAsNobody() {
        ::setfsuid(0);
        ::setfsgid(0);
    }
    FileAccessAsNobody(const FileAccessAsNobody&) = delete;
    FileAccessAsNobody& operator=(const FileAccessAsNobody&) = delete;
    bool Active() const { return active_; }

  private:
    bool active_ = false;
};

}  // namespace

// A Windows user's file in each form: the Japanese names are in the list, and the close
// writes the file back in the form it came in.
TEST_F(SettingsFile, JapaneseNamesOfWindowsFilesAreShownAndTheFormIsKept) {
    struct Case {
        const char* what;
        const char* iconvName;
        bool bom;
    };
    const Case cases[] = {
        {"CP932", "CP932", false},
        {"UTF-16LE with BOM", "UTF-16LE", true},
        {"UTF-8 with BOM", "UTF-8", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string utf8 = JapaneseSettings();
        TempDir::WriteFile(SettingsPath(), Iconv(c.iconvName, (c.bom ? "\uFEFF" : "") + utf8));
        Start();
        HostListView& list = dlg->HostList();
        ASSERT_EQ(list.RowCount(), 2);
        EXPECT_EQ(list.Rows().Text(0, 1), QStringLiteral("ファイルサーバー"));
        EXPECT_EQ(list.Rows().Text(0, 2), QStringLiteral("会議室の棚"));
        EXPECT_EQ(list.Rows().Text(1, 1), QStringLiteral("テスト"));
        EXPECT_EQ(list.Rows().Text(1, 2), QStringLiteral("①番"));
        Close();
        dlg.reset();
        EXPECT_THAT(answers.Messages(), ::testing::IsEmpty());

        // Read back through iconv: the same form, with the window's keys added in CR LF lines.
        const std::string written = TempDir::ReadFile(SettingsPath());
        const ProcessResult back = RunProcess({"iconv", "-f", c.iconvName, "-t", "UTF-8"}, written);
        ASSERT_EQ(back.exitCode, 0);
        const std::string text = c.bom ? back.output.substr(3) : back.output;
        if (c.bom) {
            EXPECT_EQ(back.output.substr(0, 3), "\uFEFF");
        }
        EXPECT_EQ(Iconv(c.iconvName, (c.bom ? "\uFEFF" : "") + text), written);
        EXPECT_NE(text.find("HOST_NAME=ファイルサーバー\r\nCOMMENT=会議室の棚\r\n"),
                  std::string::npos);
        EXPECT_NE(text.find("\r\nDEFAULT_HOST=-1\r\n"), std::string::npos) << text;
        for (std::size_t at = text.find('\n'); at != std::string::npos;
             at = text.find('\n', at + 1)) {
            ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << "a line without CR at " << at;
        }
    }
}

// A name the file's code page cannot hold: the close writes UTF-8, keeps the original beside
// it and says so once.
TEST_F(SettingsFile, NameOutsideTheCodePageIsSavedAsUtf8AfterKeepingTheOriginal) {
    const std::string original = Iconv("CP932", JapaneseSettings());
    TempDir::WriteFile(SettingsPath(), original);
    Start();
    QApplication::clipboard()->setText(QStringLiteral("😀 Ωmega,,10.0.2.255,,"));
    dlg->RunCommand(res::ID_EDIT_PASTE);
    ASSERT_EQ(dlg->HostList().RowCount(), 3);
    answers.AnswerMessage(MsgAnswer::Ok);
    Close();
    dlg.reset();
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(
        answers.Messages()[0].text.toStdString(),
        Notice(res::IDS_FMT_SETTINGS_WRITTEN_AS_UTF8, SettingsPath(), SettingsPath() + ".orig"));
    EXPECT_EQ(TempDir::ReadFile(SettingsPath() + ".orig"), original);
    const std::string written = TempDir::ReadFile(SettingsPath());
    EXPECT_NE(written.find("HOST_NAME=😀 Ωmega\r\n"), std::string::npos);
    EXPECT_NE(written.find("HOST_NAME=ファイルサーバー\r\n"), std::string::npos);

    // The next run reads UTF-8 and says nothing more.
    Start();
    EXPECT_EQ(dlg->HostList().Rows().Text(2, 1), QStringLiteral("😀 Ωmega"));
    Close();
    dlg.reset();
    EXPECT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(TempDir::ReadFile(SettingsPath() + ".orig"), original);
}

// The settings file in a folder of root's (mode 755), the window's file access that of the
// user nobody: a writable file is saved in place without a word; a read-only one makes the
// DEFAULT_HOST write after a wake and the save at close each say why they failed.
TEST_F(SettingsFile, SavesInAFolderTheUserMayNotChange) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as another user";
    }
    struct Case {
        mode_t fileMode;
        bool saves;
    };
    for (const Case c : {Case{0666, true}, Case{0644, false}}) {
        SCOPED_TRACE(c.fileMode);
        ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
        const std::string settings = HostsSettings(2);
        TempDir::WriteFile(SettingsPath(), settings);
        ASSERT_EQ(::chmod(SettingsPath().c_str(), c.fileMode), 0);
        struct stat before;
        ASSERT_EQ(::stat(SettingsPath().c_str(), &before), 0);
        const std::size_t boxes = answers.Messages().size();

        FileAccessAsNobody asNobody;
        if (!asNobody.Active()) {
            GTEST_SKIP() << "cannot change the file-system user";
        }
        Start();
        // The wake itself fails (no route in the test's namespace); DEFAULT_HOST is written
        // all the same.
        dlg->HostList().SetSelected(0, true);
        answers.AnswerMessage(MsgAnswer::Ok);
        if (!c.saves) {
            answers.AnswerMessage(MsgAnswer::Ok);
            answers.AnswerMessage(MsgAnswer::Ok);
        }
        dlg->RunCommand(res::ID_WAKEUP);
        Close();
        dlg.reset();

        const auto& messages = answers.Messages();
        ASSERT_EQ(messages.size(), boxes + (c.saves ? 1 : 3));
        EXPECT_TRUE(
            messages[boxes].text.startsWith(QStringLiteral("Could not send the magic packet: ")));
        struct stat after;
        ASSERT_EQ(::stat(SettingsPath().c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        if (c.saves) {
            EXPECT_NE(ReadSettings().find("DEFAULT_HOST=0\n"), std::string::npos);
            EXPECT_NE(ReadSettings().find("WINDOW_WIDTH="), std::string::npos);
            continue;
        }
        const std::string notSaved =
            Notice(res::IDS_FMT_SETTINGS_NOT_SAVED, SettingsPath(), "Permission denied");
        EXPECT_EQ(messages[boxes + 1].text.toStdString(), notSaved);
        EXPECT_EQ(messages[boxes + 2].text.toStdString(), notSaved);
        EXPECT_EQ(ReadSettings(), settings);
    }
}

// A file the window could not read at start is not replaced at close, and the user is told
// that this session's settings are not kept.
TEST_F(SettingsFile, FileTheWindowCouldNotReadIsLeftAloneAndTheUserIsTold) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as another user";
    }
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string settings = HostsSettings(2);
    TempDir::WriteFile(SettingsPath(), settings);
    ASSERT_EQ(::chmod(SettingsPath().c_str(), 0600), 0);

    {
        FileAccessAsNobody asNobody;
        if (!asNobody.Active()) {
            GTEST_SKIP() << "cannot change the file-system user";
        }
        Start();
        EXPECT_EQ(dlg->HostList().RowCount(), 0);
        answers.AnswerMessage(MsgAnswer::Ok);
        Close();
        dlg.reset();
    }
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].text.toStdString(),
              Notice(res::IDS_FMT_SETTINGS_NOT_SAVED, SettingsPath(), "Permission denied"));
    EXPECT_EQ(ReadSettings(), settings);
}

// The relays are the user's lines: the window writes hosts and options around them, and a
// save that removed a host keeps the section, its comments and its bad lines as they were.
TEST_F(SettingsFile, RelaySectionSurvivesTheWindowsSave) {
    const std::string relays =
        "[RELAY]\n; the lab behind the second router\n"
        "10.20.0.0/16=admin@relay-a\n10.20.5.0/24=ops@relay-b:2222\n"
        "not a relay line\n";
    TempDir::WriteFile(SettingsPath(), "[SETTING]\nINIT_REFRESH=0\nAUTO_REFRESH=0\n" + relays +
                                           "[HOST_0]\nHOST_NAME=a\nIP_ADDR=10.0.0.255\n"
                                           "[HOST_1]\nHOST_NAME=b\nIP_ADDR=10.0.1.255\n");
    Start();
    ASSERT_EQ(dlg->HostList().RowCount(), 2);
    dlg->HostList().SetSelected(1, true);
    answers.AnswerMessage(MsgAnswer::Yes);  // the delete's question
    dlg->RunCommand(res::ID_REMOVE);
    ASSERT_EQ(dlg->HostList().RowCount(), 1);
    Close();
    dlg.reset();
    const std::string written = TempDir::ReadFile(SettingsPath());
    EXPECT_NE(written.find(relays), std::string::npos) << written;
    EXPECT_EQ(written.find("HOST_NAME=b"), std::string::npos) << written;
}

// The file beside the program is there but cannot be read: the window keeps its settings in
// the per-user file, and says at start which one it uses and why, rather than open an empty
// list as if the user's hosts were lost.
TEST_F(SettingsFile, AFileBesideTheProgramThatCannotBeReadIsNamedAtStart) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as another user";
    }
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string beside = dir.File("nudger.ini");
    TempDir::WriteFile(beside, HostsSettings(2));
    ASSERT_EQ(::chmod(beside.c_str(), 0600), 0);
    TempDir config;
    ASSERT_EQ(::chown(config.Path().c_str(), 65534, 65534), 0);
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string restore = oldConfig ? oldConfig : "";

    {
        FileAccessAsNobody asNobody;
        if (!asNobody.Active()) {
            GTEST_SKIP() << "cannot change the file-system user";
        }
        ::setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
        dlg = std::make_unique<CNudgerDlg>();
        CNudgerDlg::Seams seams;
        seams.executablePath = dir.File("nudger");
        seams.exeDirectory = dir.Path() + "/";
        seams.shutdownWaitMs = 0;
        dlg->SetSeams(std::move(seams));
        answers.AnswerMessage(MsgAnswer::Ok);
        dlg->OnInitDialog();
        EXPECT_EQ(dlg->HostList().RowCount(), 0);
        dlg.reset();
        if (oldConfig) {
            ::setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
    }
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].text,
              res::Format(res::IDS_FMT_SETTINGS_FILE_PASSED_OVER,
                          {QString::fromStdString(beside), QStringLiteral("Permission denied"),
                           QString::fromStdString(config.Path() + "/nudger/nudger.ini")}));
    EXPECT_EQ(TempDir::ReadFile(beside), HostsSettings(2));
}

// The window reads a file as nudgerctl does (SettingsLoad): from Windows in UTF-16 with CR
// LF, keys in any case, a section without an address skipped, only the sections numbered
// under the file's own MAX_HOST_NUM, and the same options.
TEST_F(SettingsFile, TheWindowLoadsTheHostsAndOptionsNudgerctlLoadsFromTheSameFile) {
    const std::string text =
        "[setting]\r\nmax_host_num=3\r\ninit_refresh=0\r\nAuto_Refresh=0\r\nport_no=7\r\n"
        "[HOST_0]\r\nHOST_NAME=ホスト\r\nIP_ADDR=10.0.0.1\r\n"
        "[HOST_1]\r\nHOST_NAME=no address\r\nIP_ADDR=\"\"\r\nMAC_ADDR=02:00:00:00:00:01\r\n"
        "[host_2]\r\nhost_name=lower\r\nip_addr=10.0.0.2\r\nnet_mask=255.0.0.0\r\n"
        "[HOST_3]\r\nHOST_NAME=over the limit\r\nIP_ADDR=10.0.0.3\r\n";
    TempDir::WriteFile(SettingsPath(), Iconv("UTF-16LE", "\uFEFF" + text));
    const SettingsLoad load = SettingsLoad::Read(SettingsPath());
    const std::vector<tHostInfo> expected = load.Hosts();
    ASSERT_EQ(expected.size(), 2u);
    EXPECT_STREQ(expected[1].szHostName, "lower");
    EXPECT_STREQ(expected[1].szNetMask, "255.0.0.0");

    Start();
    EXPECT_EQ(Inside(*dlg).Hosts().Snapshot(), expected);
    EXPECT_EQ(Inside(*dlg).GetOptions(), load.GetOptions());
    EXPECT_EQ(Inside(*dlg).GetOptions().PORT_NO, 7);
    ASSERT_EQ(dlg->HostList().RowCount(), 2);
    EXPECT_EQ(dlg->HostList().Rows().Text(0, 1), QStringLiteral("ホスト"));
    EXPECT_EQ(dlg->HostList().Rows().Text(1, 1), QStringLiteral("lower"));
    Close();
}
