// The About box: program name and version from the build, and the copyright line.
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <fstream>
#include <string>

#include "res/CommandIds.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "tests/ui/UiTest.h"
#include "ui/dialogs/AboutDlg.h"

namespace {

// The fixture makes sure the test application exists. It restores the application name after each
// test, because one test renames it and the others expect "Nudger".
class AboutBox : public ::testing::Test {
  protected:
    void SetUp() override { TestApp(); }
    void TearDown() override { QApplication::setApplicationName("Nudger"); }
};

TEST_F(AboutBox, ShowsProgramNameWithTheBuildVersion) {
    CAboutDlg about;
    EXPECT_EQ(about.VersionText(), "Nudger Ver.2.04");
    EXPECT_EQ(about.CopyrightText(), QString::fromStdString(*ProgramVersionRecord().Query(
                                         "\\StringFileInfo\\041104b0\\LegalCopyright")));
    EXPECT_EQ(about.windowTitle(), res::String(res::IDS_ABOUT_CAPTION));
    EXPECT_EQ(about.findChild<QLabel*>("staticVersion")->text(), "Nudger Ver.2.04");
}

// The README's Help row quotes the line the About box shows.
TEST_F(AboutBox, TheReadmeQuotesTheVersionLineItShows) {
    CAboutDlg about;
    // The README is read from the source tree, at the path the build passes in NUDGER_SOURCE_DIR.
    std::ifstream readme(NUDGER_SOURCE_DIR "/README.md");
    ASSERT_TRUE(readme) << "README.md not found";
    std::string line;
    std::string helpRow;
    while (std::getline(readme, line)) {
        // rfind with position 0 only tests whether the line starts with "| Help |". If the README
        // has several such rows, the last one is kept.
        if (line.rfind("| Help |", 0) == 0) {
            helpRow = line;
        }
    }
    ASSERT_FALSE(helpRow.empty()) << "no Help row in the README's menu table";
    // The version line must appear inside backticks, for example `Nudger Ver.2.04`.
    EXPECT_NE(helpRow.find("`" + about.VersionText().toStdString() + "`"), std::string::npos)
        << helpRow;
}

TEST_F(AboutBox, AnotherExecutableNameIsShown) {
    // The name in the version line comes from the application name at the time the dialog is
    // built. TearDown sets it back to "Nudger".
    QApplication::setApplicationName("Wakey");
    CAboutDlg about;
    EXPECT_EQ(about.VersionText(), "Wakey Ver.2.04");
}

// The major number is the high 16 bits of the MS word and the minor number the low 16 bits. The
// minor is zero-padded to at least two digits: 4 gives "04" and 0 gives "00", while 123 is printed
// in full.
TEST_F(AboutBox, MinorVersionHasTwoDigits) {
    const struct {
        std::uint32_t ms;
        const char* line;
    } cases[] = {{(2u << 16) | 4, "N Ver.2.04"},
                 {(2u << 16) | 12, "N Ver.2.12"},
                 {(10u << 16) | 0, "N Ver.10.00"},
                 {(1u << 16) | 123, "N Ver.1.123"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FormatVersionLine("N", c.ms), c.line);
    }
}

TEST_F(AboutBox, MissingPartsOfTheRecordLeaveTheTemplateTexts) {
    const QString version = res::String(res::IDS_ABOUT_FILE_VERSION);
    const QString copyright = res::String(res::IDS_ABOUT_COPYRIGHT);
    CAboutDlg none(nullptr, nullptr);
    EXPECT_EQ(none.VersionText(), version);
    EXPECT_EQ(none.CopyrightText(), copyright);

    VersionRecord fixedOnly;
    // (3 << 16) | 7 gives major 3 and minor 7, which are shown as "Ver.3.07".
    fixedOnly.fixed = VersionRecord::Fixed{(3u << 16) | 7, 0, 0, 0};
    CAboutDlg first(nullptr, &fixedOnly);
    EXPECT_EQ(first.VersionText(), "Nudger Ver.3.07");
    EXPECT_EQ(first.CopyrightText(), copyright);

    VersionRecord otherLanguage = ProgramVersionRecord();
    otherLanguage.fixed.reset();
    otherLanguage.translation = std::make_pair(std::uint16_t{0x0409}, std::uint16_t{0x04B0});
    CAboutDlg second(nullptr, &otherLanguage);
    EXPECT_EQ(second.VersionText(), version);
    EXPECT_EQ(second.CopyrightText(), copyright);  // no string table for that pair
}

TEST(VersionRecordOfTheProgram, HoldsTheBuildVersionAndItsStrings) {
    const VersionRecord& record = ProgramVersionRecord();
    ASSERT_TRUE(record.fixed);
    EXPECT_EQ(record.fixed->fileVersionMS, (2u << 16) | 4u);
    EXPECT_EQ(record.fixed->fileVersionLS, 0u);
    EXPECT_EQ(record.fixed->productVersionMS, (2u << 16) | 4u);
    ASSERT_TRUE(record.translation);
    EXPECT_EQ(record.translation->first, 0x0411);
    EXPECT_EQ(record.translation->second, 0x04B0);
    EXPECT_EQ(record.Query("\\StringFileInfo\\041104b0\\FileVersion"), "2.4.0.0");
    EXPECT_EQ(record.Query("\\StringFileInfo\\041104b0\\ProductName"), "Nudger");
    EXPECT_EQ(record.Query("\\StringFileInfo\\041104b0\\OriginalFilename"), "Nudger.exe");
    EXPECT_EQ(record.Query("\\StringFileInfo\\041104b0\\Missing"), std::nullopt);
}

// Command 16 from the Help pop-up runs the About box modally; OK closes it.
using AboutFromTheWindow = DlgTest;

TEST_F(AboutFromTheWindow, HelpItemRunsTheAboutBox) {
    Start();
    QString line;
    // The About box runs modally through the scripted answers. This callback reads its version
    // line, clicks OK, and returns the dialog's result as the modal return value.
    answers.AnswerDialog([&](QDialog& dialog) {
        auto* about = dynamic_cast<CAboutDlg*>(&dialog);
        EXPECT_NE(about, nullptr);
        if (about != nullptr) {
            line = about->VersionText();
        }
        auto* ok = dialog.findChild<QPushButton*>("okButton");
        EXPECT_NE(ok, nullptr);
        if (ok != nullptr) {
            ok->click();
        }
        return dialog.result();
    });
    dlg->MainMenuItem(res::IDM_ABOUTBOX)->trigger();
    EXPECT_EQ(line, "Nudger Ver.2.04");
}

}  // namespace
