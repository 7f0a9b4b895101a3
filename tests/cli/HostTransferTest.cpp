// list, import and export of the real nudgerctl on a settings file: the clipboard text
// form in and out, the paste rules, and how the file is changed.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/SettingsLoad.h"
#include "core/TextEncoding.h"
#include "tests/cli/CliRunner.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

class HostTransfer : public ::testing::Test {
  protected:
    CtlResult Ctl(std::vector<std::string> args, const std::string& input = {}) {
        args.insert(args.begin(), {"--settings", settings_});
        return RunCtl({args, input});
    }
    std::string File() const { return TempDir::ReadFile(settings_); }
    void SetFile(const std::string& text) const { TempDir::WriteFile(settings_, text); }

    TempDir dir_;
    const std::string settings_ = dir_.File("nudger.ini");
};

const std::string kTwoHosts =
    "alpha,first one,10.1.1.10,255.255.255.0,02:4E:55:00:00:0A\n"
    "b\xC3\xA9ta,,10.1.1.11,,02-4e-55-00-00-0b";

}  // namespace

// What goes in by import comes out of export unchanged, in order, and list shows it.
TEST_F(HostTransfer, ImportThenExportGivesTheSameText) {
    const CtlResult imported = Ctl({"import"}, kTwoHosts);
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.err, "");
    EXPECT_EQ(imported.out, "added 0  alpha (10.1.1.10)\nadded 1  b\xC3\xA9ta (10.1.1.11)\n");

    const CtlResult exported = Ctl({"export"});
    EXPECT_EQ(exported.exitCode, 0);
    EXPECT_EQ(exported.out, kTwoHosts + "\n");

    // The exported text (with its final line feed) imports again: the paste rules accept it.
    ASSERT_EQ(Ctl({"import"}, exported.out).exitCode, 0);
    EXPECT_EQ(Ctl({"export"}).out, kTwoHosts + "\n" + kTwoHosts + "\n");
    EXPECT_EQ(Ctl({"list", "--format", "clip"}).out, kTwoHosts + "\n" + kTwoHosts + "\n");

    const std::vector<std::string> rows = Lines(Ctl({"list"}).out);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], "0  alpha  first one  10.1.1.10  255.255.255.0  02:4E:55:00:00:0A");
    EXPECT_EQ(rows[1], "1  b\xC3\xA9ta   -          10.1.1.11  -              02-4e-55-00-00-0b");
}

// Japanese names take two terminal columns a character: the columns after them still line up.
TEST_F(HostTransfer, ListLinesUpWideCharactersByTheirDisplayWidth) {
    const std::string hosts =
        "\xE3\x83\x9B\xE3\x82\xB9\xE3\x83\x88,c,10.1.1.10,,02:00:00:00:00:01\n"  // ホスト: 6
                                                                                 // columns
        "abcdef,c,10.1.1.11,,02:00:00:00:00:02\n"
        "e\xCC\x81,c,10.1.1.12,,02:00:00:00:00:03";  // e and a combining accent: 1 column
    const CtlResult imported = Ctl({"import"}, hosts);
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    const std::vector<std::string> rows = Lines(Ctl({"list"}).out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0],
              "0  \xE3\x83\x9B\xE3\x82\xB9\xE3\x83\x88  c  10.1.1.10  -  02:00:00:00:00:01");
    EXPECT_EQ(rows[1], "1  abcdef  c  10.1.1.11  -  02:00:00:00:00:02");
    EXPECT_EQ(rows[2], "2  e\xCC\x81       c  10.1.1.12  -  02:00:00:00:00:03");
}

TEST_F(HostTransfer, ExportOfNamedHostsInListOrder) {
    ASSERT_EQ(Ctl({"import"}, kTwoHosts + "\ngamma,,10.1.1.12,,02:4E:55:00:00:0C").exitCode, 0);
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> hostNames;
    };
    const Case cases[] = {
        {{"2", "0"}, {"alpha", "gamma"}},          // indices, given out of order
        {{"ALPHA"}, {"alpha"}},                    // names without regard to case
        {{"10.1.1.012"}, {"alpha"}},               // the same address, octal part
        {{"02:4e:55:00:00:0b"}, {"b\xC3\xA9ta"}},  // the same MAC, other form
        {{"gamma", "10.1.1.12", "2"}, {"gamma"}},  // one host, named three ways
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"export"};
        args.insert(args.end(), c.names.begin(), c.names.end());
        const CtlResult result = Ctl(args);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        std::vector<std::string> names;
        for (const std::string& line : Lines(result.out))
            names.push_back(line.substr(0, line.find(',')));
        EXPECT_EQ(names, c.hostNames) << c.names[0];
    }
    const CtlResult missing = Ctl({"export", "alpha", "delta", "7"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "nudgerctl: no host matches 'delta'\nnudgerctl: no host matches '7'\n");
}

// A name that is not UTF-8 comes from a file written on Windows: read in its code page.
TEST_F(HostTransfer, JsonIsOneValidObjectPerHost) {
    SetFile(
        "[HOST_0]\nHOST_NAME=quote\"back\\slash\nCOMMENT=tab\there\nIP_ADDR=10.1.1.10\n"
        "[HOST_1]\nHOST_NAME=latin1 \xE9t\xE9\nIP_ADDR=10.1.1.11\nMAC_ADDR=02:4E:55:00:00:0B\n");
    const CtlResult result = Ctl({"list", "--format", "json"});
    ASSERT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out,
              "{\"index\":0,\"name\":\"quote\\\"back\\\\slash\",\"comment\":\"tab\\there\","
              "\"ip\":\"10.1.1.10\",\"netmask\":\"\",\"mac\":\"\"}\n"
              "{\"index\":1,\"name\":\"latin1 \xC3\xA9t\xC3\xA9\",\"comment\":\"\","
              "\"ip\":\"10.1.1.11\",\"netmask\":\"\",\"mac\":\"02:4E:55:00:00:0B\"}\n");
}

// The paste rules: well-formed records before a malformed one are stored, the message of
// the window's Paste goes to standard error, and the status says it went wrong.
TEST_F(HostTransfer, MalformedRecordStopsTheImportAfterTheGoodOnes) {
    const CtlResult result =
        Ctl({"import"}, "alpha,,10.1.1.10,,02:4E:55:00:00:0A\nbeta,,10.1.1.11\ngamma,,10.1.1.12,,");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
              "nudgerctl: The text is not in the host format (name,comment,IP address,netmask,MAC "
              "address on each line).\n");
    EXPECT_EQ(Ctl({"export"}).out, "alpha,,10.1.1.10,,02:4E:55:00:00:0A\n");
}

TEST_F(HostTransfer, EmptyInputStoresNothingAndSaysNothing) {
    const CtlResult result = Ctl({"import"}, "");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out + result.err, "");
    EXPECT_FALSE(std::filesystem::exists(settings_));
}

// A host without an address would never be loaded again (the window skips such sections),
// so it is refused and said so; the others are stored.
TEST_F(HostTransfer, HostWithoutAddressIsRefused) {
    const CtlResult result =
        Ctl({"import"}, "noaddr,,,,02:4E:55:00:00:01\nalpha,,10.1.1.10,,02:4E:55:00:00:0A");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
              "nudgerctl: noaddr: The IP address is not set. The host is not stored.\n");
    EXPECT_EQ(Ctl({"export"}).out, "alpha,,10.1.1.10,,02:4E:55:00:00:0A\n");
}

// MAX_HOST_NUM: an import that would pass it stores nothing.
TEST_F(HostTransfer, ImportBeyondMaxHostNumStoresNothing) {
    SetFile("[SETTING]\nMAX_HOST_NUM=3\n[HOST_0]\nIP_ADDR=10.1.1.1\n[HOST_1]\nIP_ADDR=10.1.1.2\n");
    const std::string before = File();
    const CtlResult result =
        Ctl({"import"}, "a,,10.1.1.3,,02:4E:55:00:00:03\nb,,10.1.1.4,,02:4E:55:00:00:04");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "nudgerctl: The maximum number of hosts has been reached.\n");
    EXPECT_EQ(File(), before);
    // Up to the limit it is accepted.
    EXPECT_EQ(Ctl({"import"}, "a,,10.1.1.3,,").exitCode, 0);
    EXPECT_EQ(Lines(Ctl({"export"}).out).size(), 3u);
}

// New hosts become new sections after the last host; every other line of the file stays
// as it was, byte for byte.
TEST_F(HostTransfer, ImportAddsSectionsAndKeepsEveryOtherLine) {
    const std::string original =
        "; kept comment\r\n"
        "[SETTING]\r\nPORT_NO = 9\r\nDEFAULT_HOST=1\r\nUNKNOWN_KEY=stays\r\n"
        "[WINDOW]\r\nWINDOW_X=10\r\n"
        "[HOST_0]\r\nHOST_NAME = \"  padded  \"\r\nIP_ADDR=10.1.1.10\r\nEXTRA=kept\r\n"
        "[HOST_1]\r\nHOST_NAME=beta\r\nIP_ADDR=10.1.1.11\r\n"
        "[Other]\r\nx=y\r\n";
    SetFile(original);
    ASSERT_EQ(Ctl({"import"}, "gamma,,10.1.1.12,,02:4E:55:00:00:0C").exitCode, 0);
    const std::string now = File();
    ASSERT_EQ(now.rfind(original, 0), 0u) << now;
    EXPECT_EQ(now.substr(original.size()),
              "[HOST_2]\r\nHOST_NAME=gamma\r\nCOMMENT=\r\nIP_ADDR=10.1.1.12\r\nNET_MASK=\r\n"
              "MAC_ADDR=02:4E:55:00:00:0C\r\n");
    EXPECT_EQ(Lines(Ctl({"list"}).out).size(), 3u);
}

// Where the window loads the hosts from: sections in number order, gaps closed. New hosts
// follow the last host; only when that would pass MAX_HOST_NUM are the hosts renumbered,
// packed in their order, as the window's own save stores them.
TEST_F(HostTransfer, NewHostsFollowTheLastHostWhateverTheGaps) {
    struct Case {
        std::string name;
        std::string file;
        std::vector<std::string> sectionsAfter;  // sections holding an address, in order
    };
    const Case cases[] = {
        {"packed",
         "[HOST_0]\nIP_ADDR=10.0.0.1\n[HOST_1]\nIP_ADDR=10.0.0.2\n",
         {"HOST_0", "HOST_1", "HOST_2", "HOST_3"}},
        {"gap with room",
         "[HOST_0]\nIP_ADDR=10.0.0.1\n[HOST_4]\nIP_ADDR=10.0.0.2\n",
         {"HOST_0", "HOST_4", "HOST_5", "HOST_6"}},
        {"gap without room",
         "[SETTING]\nMAX_HOST_NUM=6\n[HOST_1]\nIP_ADDR=10.0.0.1\n[HOST_5]\nIP_ADDR=10.0.0.2\n",
         {"HOST_0", "HOST_1", "HOST_2", "HOST_3"}},
        // A section without an address is not a host; the one a new host takes is cleared.
        {"leftover section",
         "[HOST_0]\nIP_ADDR=10.0.0.1\n[HOST_1]\nHOST_NAME=old\nCOMMENT=c\n",
         {"HOST_0", "HOST_1", "HOST_2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFile(c.file);
        const std::size_t before = Lines(Ctl({"export"}).out).size();
        ASSERT_EQ(Ctl({"import"}, "new1,,10.0.0.8,,02:4E:55:00:00:08\nnew2,,10.0.0.9,,").exitCode,
                  0);
        const std::vector<std::string> rows = Lines(Ctl({"export"}).out);
        ASSERT_EQ(rows.size(), before + 2);
        EXPECT_EQ(rows[before], "new1,,10.0.0.8,,02:4E:55:00:00:08");
        EXPECT_EQ(rows[before + 1], "new2,,10.0.0.9,,");
        for (std::size_t i = 0; i < before; ++i)
            EXPECT_EQ(rows[i].substr(0, 2), ",,") << rows[i];  // the old hosts first

        std::vector<std::string> sections;
        std::string current;
        for (const std::string& line : Lines(File())) {
            if (line.starts_with("["))
                current = line.substr(1, line.find(']') - 1);
            else if (line.starts_with("IP_ADDR=") && line.size() > 8)
                sections.push_back(current);
        }
        EXPECT_EQ(sections, c.sectionsAfter);
        EXPECT_EQ(File().find("old"), std::string::npos);
    }
}

// A window that uses the same file writes all of it when it closes and would undo the
// change: nudgerctl refuses while one runs. The stand-in is any program started from the
// path the window would be: "<dir>/nudger" uses "<dir>/nudger.ini".
TEST_F(HostTransfer, ChangeIsRefusedWhileTheWindowUsesTheFile) {
    const std::string window = dir_.File("nudger");
    std::filesystem::copy_file("/bin/sleep", window);
    SetFile("[HOST_0]\nIP_ADDR=10.0.0.1\n");
    const std::string before = File();

    pid_t pid = -1;
    std::string program = window;
    std::string seconds = "30";
    char* argv[] = {program.data(), seconds.data(), nullptr};
    ASSERT_EQ(posix_spawn(&pid, window.c_str(), nullptr, nullptr, argv, environ), 0);
    // Wait until the process runs the program (not the test's own image any more).
    for (int i = 0; i < 200; ++i) {
        std::error_code error;
        if (std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error) == window)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const CtlResult refused = Ctl({"import"}, "new,,10.0.0.2,,");
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);

    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("in use by a running window (process " + std::to_string(pid) + ")"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(Lines(refused.err).size(), 1u);
    EXPECT_EQ(File(), before);
    // Reading is fine while it runs; once it has gone, the change goes through.
    EXPECT_EQ(Ctl({"import"}, "new,,10.0.0.2,,").exitCode, 0);
    EXPECT_EQ(Lines(Ctl({"export"}).out).size(), 2u);
}

// Without --settings: the file of the window installed beside nudgerctl, found the way the
// window finds it (from its real path, so through a link to it).
TEST(CliSettingsPath, TheWindowsFileBesideNudgerctl) {
    TempDir install, real;
    const std::string ctl = install.File("nudgerctl");
    std::filesystem::copy_file(NudgerctlPath(), ctl);
    struct Case {
        std::string name;
        std::function<void()> setUp;
        std::string expectedHost;
    };
    const Case cases[] = {
        {"executable beside",
         [&] {
             std::filesystem::copy_file("/bin/true", install.File("nudger"));
             TempDir::WriteFile(install.File("nudger.ini"),
                                "[HOST_0]\nHOST_NAME=beside\nIP_ADDR=10.0.0.1\n");
         },
         "beside"},
        {"link beside",
         [&] {
             std::filesystem::remove(install.File("nudger"));
             std::filesystem::copy_file("/bin/true", real.File("nudger"));
             std::filesystem::create_symlink(real.File("nudger"), install.File("nudger"));
             TempDir::WriteFile(real.File("nudger.ini"),
                                "[HOST_0]\nHOST_NAME=linked\nIP_ADDR=10.0.0.1\n");
         },
         "linked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        // The copy, not the build's nudgerctl (output and errors together).
        const ProcessResult result = RunProcess({ctl, "export"});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.output, c.expectedHost + ",,10.0.0.1,,\n");
    }
}

// Something at the settings path that cannot be read as a file is reported, and a change
// never replaces it with what little could be made of it.
TEST_F(HostTransfer, UnreadableFileIsNeitherUsedNorReplaced) {
    std::filesystem::create_directory(settings_);
    const std::string message =
        "nudgerctl: cannot read the settings file " + settings_ + ": Is a directory\n";
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"list"}, {"export"}, {"wake", "0"}, {"check"}}) {
        const CtlResult result = Ctl(args);
        EXPECT_EQ(result.exitCode, 1) << args[0];
        EXPECT_EQ(result.err, message) << args[0];
    }
    const CtlResult imported = Ctl({"import"}, "new,,10.0.0.2,,");
    EXPECT_EQ(imported.exitCode, 1);
    EXPECT_EQ(imported.err, message);
    EXPECT_TRUE(std::filesystem::is_directory(settings_));
}

// A settings file the user may write in a folder the user may not change (root's, mode 755):
// nudgerctl, run as nobody, imports into it in place; with the file read-only too, it says
// why it could not.
TEST_F(HostTransfer, ImportIntoAWritableFileOfAFolderTheUserMayNotChange) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the folder to another user";
    ASSERT_EQ(::chmod(dir_.Path().c_str(), 0755), 0);
    SetFile("[SETTING]\r\nPORT_NO=9\r\n[HOST_0]\r\nHOST_NAME=first\r\nIP_ADDR=10.1.1.1\r\n");
    CtlRun run({"--settings", settings_, "import"}, "second,,10.1.1.2,,02:4E:55:00:00:02");
    run.wrapper = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};

    ASSERT_EQ(::chmod(settings_.c_str(), 0644), 0);
    const std::string before = File();
    const CtlResult refused = RunCtl(run);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err,
              "nudgerctl: cannot write the settings file " + settings_ + ": Permission denied\n");
    EXPECT_EQ(File(), before);

    ASSERT_EQ(::chmod(settings_.c_str(), 0666), 0);
    const CtlResult imported = RunCtl(run);
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.out, "added 1  second (10.1.1.2)\n");
    EXPECT_EQ(File(), before +
                          "[HOST_1]\r\nHOST_NAME=second\r\nCOMMENT=\r\nIP_ADDR=10.1.1.2\r\n"
                          "NET_MASK=\r\nMAC_ADDR=02:4E:55:00:00:02\r\n");
}

// A file in Windows-1252: imported names it can hold keep it in Windows-1252; a name it cannot
// hold turns it into UTF-8, keeps the original beside it and says so once on standard error.
TEST_F(HostTransfer, ImportKeepsAWindowsFilesCodePageOrSaysItChanged) {
    const std::string original = "[HOST_0]\r\nHOST_NAME=caf\xE9\r\nIP_ADDR=10.1.1.1\r\n";
    SetFile(original);
    ASSERT_EQ(Ctl({"import"}, "na\xC3\xAFve,,10.1.1.2,,").exitCode, 0);
    const std::string western = File();
    EXPECT_EQ(western, original +
                           "[HOST_1]\r\nHOST_NAME=na\xEFve\r\nCOMMENT=\r\nIP_ADDR=10.1.1.2\r\n"
                           "NET_MASK=\r\nMAC_ADDR=\r\n");

    const CtlResult changed = Ctl({"import"}, "\xE3\x82\xB5,,10.1.1.3,,");
    EXPECT_EQ(changed.exitCode, 0);
    EXPECT_EQ(changed.err,
              "nudgerctl: some text cannot be written in the code page of the "
              "settings file " +
                  settings_ +
                  ", so the file is now written as UTF-8; the original file was "
                  "kept as " +
                  settings_ + ".orig\n");
    EXPECT_EQ(TempDir::ReadFile(settings_ + ".orig"), western);
    EXPECT_EQ(Ctl({"export"}).out,
              "caf\xC3\xA9,,10.1.1.1,,\nna\xC3\xAFve,,10.1.1.2,,\n\xE3\x82\xB5,,10.1.1.3,,\n");

    const CtlResult after = Ctl({"import"}, "d,,10.1.1.4,,");
    EXPECT_EQ(after.exitCode, 0);
    EXPECT_EQ(after.err, "");
    EXPECT_EQ(TempDir::ReadFile(settings_ + ".orig"), western);
}

// One stray byte that is not UTF-8 becomes U+FFFD on import, so a UTF-8 file stays UTF-8
// whatever comes in after it; control characters in imported texts never reach the file,
// and what a hand-edited file holds reaches the terminal without them, error lines too.
TEST_F(HostTransfer, OutsideTextIsRepairedOnItsWayInAndOut) {
    const std::string japanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE3\x82\xB5\xE3\x83\xBC\xE3\x83\x90";
    SetFile("[HOST_0]\r\nHOST_NAME=" + japanese + "\r\nIP_ADDR=10.1.1.1\r\n");
    const CtlResult latin1 = Ctl({"import"}, "caf\xE9,x,10.88.0.55,,");
    ASSERT_EQ(latin1.exitCode, 0) << latin1.err;
    const CtlResult more = Ctl({"import"}, "\xE3\x82\xB5,,10.88.0.56,,");
    ASSERT_EQ(more.exitCode, 0) << more.err;
    EXPECT_EQ(more.err, "");  // no change of encoding to speak of
    EXPECT_FALSE(std::filesystem::exists(settings_ + ".orig"));
    EXPECT_EQ(Ctl({"export"}).out, japanese + ",,10.1.1.1,,\ncaf\xEF\xBF\xBD,x,10.88.0.55,,\n" +
                                       "\xE3\x82\xB5,,10.88.0.56,,\n");

    const CtlResult forged =
        Ctl({"import"}, "\x1B]0;OWNED\x07\x1B[31mevil\x7F,\xC2\x9B" "2Jc,10.88.0.57,,");
    ASSERT_EQ(forged.exitCode, 0) << forged.err;
    EXPECT_EQ(forged.out, "added 3  ]0;OWNED[31mevil (10.88.0.57)\n");
    EXPECT_NE(File().find("HOST_NAME=]0;OWNED[31mevil\r\nCOMMENT=2Jc\r\n"), std::string::npos)
        << File();

    SetFile("[HOST_0]\nHOST_NAME=a\x1B[2Jb\x07\nCOMMENT=c\xC2\x85" "d\nIP_ADDR=10.1.1.1\n");
    EXPECT_EQ(Ctl({"list"}).out, "0  a[2Jb  cd  10.1.1.1  -  -\n");
    EXPECT_EQ(Ctl({"export"}).out, "a[2Jb,cd,10.1.1.1,,\n");
    const CtlResult unmatched = Ctl({"wake", "x\x1B[31m\r\x1B]0;t\x07"});
    EXPECT_EQ(unmatched.exitCode, 1);
    EXPECT_EQ(unmatched.err, "nudgerctl: no host matches 'x[31m ]0;t'\n");
}

// A file named with --settings that is not there is a mistyped path: the commands that only
// read it say so and fail, rather than show an empty list; the ones that add hosts create
// it. A file that cannot be read says why.
TEST_F(HostTransfer, AGivenFileThatIsMissingOrUnreadableIsSaidSo) {
    const std::vector<std::vector<std::string>> readers = {
        {"list"}, {"export"}, {"wake", "pc1"}, {"check"}, {"shutdown", "pc1"}};
    for (const std::string& path : {settings_, dir_.File("no-such-folder/nudger.ini")}) {
        for (std::vector<std::string> args : readers) {
            args.insert(args.begin(), {"--settings", path});
            const CtlResult result = RunCtl({args});
            EXPECT_EQ(result.exitCode, 1) << path << " " << args[2];
            EXPECT_EQ(result.out, "") << args[2];
            EXPECT_EQ(result.err, "nudgerctl: the settings file " + path + " does not exist\n")
                << args[2];
        }
    }
    const CtlResult imported = Ctl({"import"}, "pc1,,10.1.1.1,,");
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(Ctl({"list"}).out, "0  pc1  -  10.1.1.1  -  -\n");

    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to read as another user";
    ASSERT_EQ(::chmod(dir_.Path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(settings_.c_str(), 0600), 0);
    CtlRun run({"--settings", settings_, "list"});
    run.wrapper = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    const CtlResult denied = RunCtl(run);
    EXPECT_EQ(denied.exitCode, 1);
    EXPECT_EQ(denied.err,
              "nudgerctl: cannot read the settings file " + settings_ + ": Permission denied\n");
}

// The window's file beside nudgerctl is there but cannot be read (root's, mode 000): the
// per-user file stands in, and a line on standard error says which file is used and why the
// other is not, since the user's hosts may be in it.
TEST(CliSettingsPath, AWindowsFileThatCannotBeReadIsNamedWithItsReason) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run nudgerctl as another user";
    TempDir install, home;
    ASSERT_EQ(::chmod(install.Path().c_str(), 0755), 0);
    ASSERT_EQ(::chown(home.Path().c_str(), 65534, 65534), 0);
    const std::string ctl = install.File("nudgerctl");
    std::filesystem::copy_file(NudgerctlPath(), ctl);
    std::filesystem::copy_file("/bin/true", install.File("nudger"));
    const std::string beside = install.File("nudger.ini");
    TempDir::WriteFile(beside, "[HOST_0]\nHOST_NAME=mine\nIP_ADDR=10.0.0.1\n");
    ASSERT_EQ(::chmod(beside.c_str(), 0), 0);

    const ProcessResult result =
        RunProcess({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "env",
                    "-u", "XDG_CONFIG_HOME", "HOME=" + home.Path(), ctl, "list"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "nudgerctl: using the settings file " + home.Path() +
                                 "/.config/nudger/nudger.ini, since " +
                                 std::filesystem::canonical(beside).string() +
                                 " cannot be read: Permission denied\n");
}

// nudgerctl reads a file as the window does (SettingsLoad): from Windows in UTF-16 with CR LF,
// names in any case, a section without an address skipped, and only the hosts under the
// file's own MAX_HOST_NUM.
TEST_F(HostTransfer, ListShowsTheHostsTheWindowLoadsFromTheSameFile) {
    const std::string text =
        "[setting]\r\nmax_host_num=3\r\n"
        "[HOST_0]\r\nHOST_NAME=\xE3\x83\x9B\xE3\x82\xB9\xE3\x83\x88\r\nIP_ADDR=10.0.0.1\r\n"
        "[HOST_1]\r\nHOST_NAME=no address\r\nIP_ADDR=\"\"\r\nMAC_ADDR=02:00:00:00:00:01\r\n"
        "[host_2]\r\nhost_name=lower\r\nip_addr=10.0.0.2\r\nnet_mask=255.0.0.0\r\n"
        "[HOST_3]\r\nHOST_NAME=over the limit\r\nIP_ADDR=10.0.0.3\r\n";
    const std::optional<std::string> bytes = EncodeText(text, TextEncoding::Utf16LeBom);
    ASSERT_TRUE(bytes);
    SetFile(*bytes);
    std::string loaded;
    for (const tHostInfo& host : SettingsLoad::Read(settings_).Hosts())
        loaded += std::string(host.szHostName) + "," + host.szComment + "," + host.szIpAddr + "," +
                  host.szNetMask + "," + host.szMacAddr + "\n";
    EXPECT_EQ(loaded,
              "\xE3\x83\x9B\xE3\x82\xB9\xE3\x83\x88,,10.0.0.1,,\nlower,,10.0.0.2,255.0.0.0,\n");
    const CtlResult listed = Ctl({"list", "--format", "clip"});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_EQ(listed.out, loaded);
}
