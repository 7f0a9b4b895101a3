// Settings files written on Windows: UTF-8 or UTF-16LE with a byte-order mark, or the ANSI
// code page (CP932, Windows-1252), and lines ended by LF, CR LF, a lone CR or CR CR LF.
// The files are made by the iconv program from UTF-8 text, as another program would.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/HostArray.h"
#include "core/IniFile.h"
#include "core/Settings.h"
#include "core/TextEncoding.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kBom = "\xEF\xBB\xBF";  // U+FEFF in UTF-8: iconv turns it into the BOM

// utf8 in the encoding named as iconv names it.
std::string Iconv(const std::string& to, const std::string& utf8) {
    const ProcessResult result = RunProcess({"iconv", "-f", "UTF-8", "-t", to}, utf8);
    EXPECT_EQ(result.exitCode, 0) << "iconv to " << to << ": " << result.output;
    return result.output;
}

// Empty where the C library converts CP932 (the iconv program and the program's own reading
// use the same converters), else the line that says it cannot: some installations leave
// that converter out.
std::string WithoutCp932() {
    const ProcessResult result = RunProcess({"iconv", "-f", "UTF-8", "-t", "CP932"}, "テスト");
    if (result.exitCode == 0)
        return {};
    return "iconv here cannot write CP932: " + result.output.substr(0, result.output.find('\n'));
}

struct Form {
    const char* what;
    const char* iconvName;
    bool bom;
    TextEncoding expected;
    TextEncoding ansiCodePage;  // the user's language
    const char* name;           // a host name in the code page
    const char* newName;        // another one, written by the test
};

const char* const kJapaneseName = "サーバー室のＰＣ①";
const char* const kWesternName = "Café Müller – “Büro”";

const Form kForms[] = {
    {"UTF-8", "UTF-8", false, TextEncoding::Utf8, TextEncoding::Windows1252, kJapaneseName,
     "ノートＰＣ"},
    {"UTF-8 with BOM", "UTF-8", true, TextEncoding::Utf8Bom, TextEncoding::Windows1252,
     kJapaneseName, "ノートＰＣ"},
    {"UTF-16LE with BOM", "UTF-16LE", true, TextEncoding::Utf16LeBom, TextEncoding::Windows1252,
     kJapaneseName, "😀 𠮷野家"},
    {"CP932 for a Japanese user", "CP932", false, TextEncoding::Cp932, TextEncoding::Cp932,
     kJapaneseName, "ノートＰＣ"},
    {"CP932 for a Western user", "CP932", false, TextEncoding::Cp932, TextEncoding::Windows1252,
     kJapaneseName, "テスト"},
    {"Windows-1252 for a Western user", "WINDOWS-1252", false, TextEncoding::Windows1252,
     TextEncoding::Windows1252, "Größe Bärbel", "résumé à la carte"},
    {"Windows-1252 for a Japanese user", "WINDOWS-1252", false, TextEncoding::Windows1252,
     TextEncoding::Cp932, kWesternName, "naïve"},
};

// A settings file as a Windows user keeps it, CR LF throughout.
std::string SettingsText(const std::string& name) {
    return "[SETTING]\r\n"
           "PORT_NO=9\r\n"
           "ACTIVE_MARK_TEXT=\"[+]\"\r\n"
           "[HOST_0]\r\n"
           "HOST_NAME=" +
           name +
           "\r\n"
           "COMMENT=\r\n"
           "IP_ADDR=10.0.0.1\r\n"
           "NET_MASK=255.255.255.0\r\n"
           "MAC_ADDR=00:11:22:33:44:55\r\n";
}

std::string FileBytes(const Form& form, const std::string& utf8) {
    return Iconv(form.iconvName, (form.bom ? kBom : "") + utf8);
}

std::string HostName(const IniFile& ini) {
    return ini.Read("HOST_0", "HOST_NAME", "", 256);
}

}  // namespace

TEST(WindowsFileForms, DetectionOfEachForm) {
    if (const std::string missing = WithoutCp932(); !missing.empty())
        GTEST_SKIP() << missing;
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.what);
        const std::string text = SettingsText(form.name);
        const DecodedText decoded = DecodeText(FileBytes(form, text), form.ansiCodePage);
        EXPECT_EQ(decoded.encoding, form.expected);
        EXPECT_EQ(decoded.utf8, text);
    }
}

// Western text that happens to be valid CP932 stays Western for a Western user, and a file
// that is not CP932 is read as Windows-1252 whatever the language.
TEST(WindowsFileForms, WesternTextIsNotTakenForJapanese) {
    const char* const texts[] = {"résumé",       "don’t",    "Größe",
                                 "Crème brûlée", "“quoted”", "naïve café"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const std::string bytes = Iconv("WINDOWS-1252", std::string("COMMENT=") + text + "\n");
        const DecodedText decoded = DecodeText(bytes, TextEncoding::Windows1252);
        EXPECT_EQ(decoded.encoding, TextEncoding::Windows1252);
        EXPECT_EQ(decoded.utf8, std::string("COMMENT=") + text + "\n");
    }
}

TEST(WindowsFileForms, EveryWindows1252ByteRoundTrips) {
    std::string bytes;
    for (int b = 1; b < 256; ++b)
        bytes += static_cast<char>(b);
    bytes = "\xFF" + bytes;  // not valid UTF-8 from the first byte on
    const DecodedText decoded = DecodeText(bytes, TextEncoding::Windows1252);
    ASSERT_EQ(decoded.encoding, TextEncoding::Windows1252);
    EXPECT_TRUE(IsValidUtf8(decoded.utf8));
    EXPECT_EQ(EncodeText(decoded.utf8, TextEncoding::Windows1252), bytes);
}

TEST(WindowsFileForms, CharactersOutsideTheCodePageCannotBeEncoded) {
    if (const std::string missing = WithoutCp932(); !missing.empty())
        GTEST_SKIP() << missing;
    struct Case {
        const char* text;
        TextEncoding encoding;
        bool encodable;
    };
    const Case cases[] = {
        {"Café €", TextEncoding::Windows1252, true},
        {"サーバー", TextEncoding::Windows1252, false},
        {"サーバー①", TextEncoding::Cp932, true},
        {"😀", TextEncoding::Cp932, false},
        {"Größe", TextEncoding::Cp932, false},
        // Written as look-alikes that read back as other characters ("\\", "－").
        {"¥100", TextEncoding::Cp932, false},
        {"a − b", TextEncoding::Cp932, false},
        {"ａ－ｂ〜", TextEncoding::Cp932, false},
        {"ａ－ｂ～", TextEncoding::Cp932, true},
        {"😀", TextEncoding::Utf16LeBom, true},
        {"\xFF invalid", TextEncoding::Cp932, false},
        {"\xFF invalid", TextEncoding::Utf8, true},
        {"\xFF invalid", TextEncoding::Utf16LeBom, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EncodeText(c.text, c.encoding).has_value(), c.encodable);
    }
}

// Each form read from a real file, saved unchanged (the same bytes), then changed and saved
// (the same form: encoding, byte-order mark and CR LF line ends, as iconv makes it).
TEST(WindowsFileForms, EachFormIsReadAndWrittenBackInItsForm) {
    if (const std::string missing = WithoutCp932(); !missing.empty())
        GTEST_SKIP() << missing;
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.what);
        TempDir dir;
        const std::string path = dir.File("nudger.ini");
        const std::string original = FileBytes(form, SettingsText(form.name));
        TempDir::WriteFile(path, original);

        IniFile ini = IniFile::Load(path, form.ansiCodePage);
        EXPECT_EQ(ini.Read("SETTING", "PORT_NO", "", 64), "9");
        EXPECT_EQ(ini.Read("SETTING", "ACTIVE_MARK_TEXT", "", 64), "[+]");
        EXPECT_EQ(HostName(ini), form.name);
        Options options;
        ColumnWidths widths{};
        LoadSettings(ini, options, widths);
        EXPECT_EQ(options.PORT_NO, 9) << "the first section was missed";

        std::string copy;
        ASSERT_TRUE(ini.Save(path, nullptr, &copy));
        EXPECT_EQ(TempDir::ReadFile(path), original);
        EXPECT_EQ(copy, "");

        ini.Write("HOST_0", "HOST_NAME", form.newName);
        ini.Write("HOST_1", "HOST_NAME", form.name);
        ini.Write("SETTING", "DEFAULT_HOST", "0");
        ASSERT_TRUE(ini.Save(path, nullptr, &copy));
        EXPECT_EQ(copy, "");
        EXPECT_EQ(TempDir::ReadFile(path), FileBytes(form, ini.Text()));
        EXPECT_NE(ini.Text().find("DEFAULT_HOST=0\r\n[HOST_0]\r\n"), std::string::npos);
        EXPECT_FALSE(fs::exists(path + ".orig"));

        const IniFile again = IniFile::Load(path, form.ansiCodePage);
        EXPECT_EQ(HostName(again), form.newName);
        EXPECT_EQ(again.Read("HOST_1", "HOST_NAME", "", 256), form.name);
    }
}

// A name the file's code page cannot hold: the file becomes UTF-8, the original bytes are
// kept beside it once, and that copy is never replaced.
TEST(WindowsFileForms, TextOutsideTheCodePageTurnsTheFileIntoUtf8AndKeepsTheOriginal) {
    if (const std::string missing = WithoutCp932(); !missing.empty())
        GTEST_SKIP() << missing;
    for (const Form& form : kForms) {
        if (form.expected != TextEncoding::Cp932 && form.expected != TextEncoding::Windows1252)
            continue;
        SCOPED_TRACE(form.what);
        TempDir dir;
        const std::string path = dir.File("nudger.ini");
        const std::string original = FileBytes(form, SettingsText(form.name));
        TempDir::WriteFile(path, original);
        ASSERT_EQ(::chmod(path.c_str(), 0600), 0);

        IniFile ini = IniFile::Load(path, form.ansiCodePage);
        ini.Write("HOST_0", "HOST_NAME", "😀 Ωmega");
        std::string copy;
        ASSERT_TRUE(ini.Save(path, nullptr, &copy));
        EXPECT_EQ(copy, path + ".orig");
        EXPECT_EQ(TempDir::ReadFile(path), ini.Text());
        EXPECT_EQ(TempDir::ReadFile(path + ".orig"), original);
        struct stat st;
        ASSERT_EQ(::stat((path + ".orig").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);

        // The same object saves again as UTF-8, and says nothing more.
        ini.Write("HOST_0", "COMMENT", "again");
        copy.clear();
        ASSERT_TRUE(ini.Save(path, nullptr, &copy));
        EXPECT_EQ(copy, "");
        EXPECT_EQ(TempDir::ReadFile(path), ini.Text());

        // The next start reads UTF-8 and keeps it so.
        IniFile next = IniFile::Load(path, form.ansiCodePage);
        EXPECT_EQ(HostName(next), "😀 Ωmega");
        next.Write("HOST_0", "COMMENT", "next");
        ASSERT_TRUE(next.Save(path, nullptr, &copy));
        EXPECT_EQ(copy, "");
        EXPECT_EQ(TempDir::ReadFile(path + ".orig"), original);

        // A file in the code page again (put back by hand) that needs the change once more:
        // the copy made first stays as it was.
        const std::string restored = FileBytes(form, SettingsText(form.newName));
        TempDir::WriteFile(path, restored);
        IniFile back = IniFile::Load(path, form.ansiCodePage);
        back.Write("HOST_0", "HOST_NAME", "😀");
        ASSERT_TRUE(back.Save(path, nullptr, &copy));
        EXPECT_EQ(copy, path + ".orig");
        EXPECT_EQ(TempDir::ReadFile(path + ".orig"), original);
        EXPECT_EQ(TempDir::ReadFile(path), back.Text());
    }
}

// CP932 gives some characters two codes (NEC's row 13 and IBM's rows FA..FC); a file that
// is only read and saved keeps the codes it had.
TEST(WindowsFileForms, UnchangedCp932FileKeepsItsDuplicateCodes) {
    if (const std::string missing = WithoutCp932(); !missing.empty())
        GTEST_SKIP() << missing;
    TempDir dir;
    const std::string path = dir.File("nudger.ini");
    const std::string original = "[HOST_0]\r\nCOMMENT=\xFA\x54\x87\x9A\x82\xA0\r\n";  // ¬ ∵ あ
    TempDir::WriteFile(path, original);
    IniFile ini = IniFile::Load(path, TextEncoding::Cp932);
    EXPECT_EQ(ini.Read("HOST_0", "COMMENT", "", 64), "￢∵あ");
    ini.Write("HOST_0", "COMMENT", "￢∵あ");  // the same value: no change
    ASSERT_TRUE(ini.Save(path));
    EXPECT_EQ(TempDir::ReadFile(path), original);
}

// Every kind of line end: each value is read whole with its quotes removed, and a save writes
// new lines with the file's own line end and leaves the other lines as they were.
TEST(WindowsFileForms, EveryLineEndReadsAndIsKept) {
    const char* const breaks[] = {"\n", "\r\n", "\r", "\r\r\n"};
    for (const std::string brk : breaks) {
        SCOPED_TRACE(testing::PrintToString(brk));
        const auto lines = [&](std::initializer_list<std::string> items) {
            std::string text;
            for (const std::string& item : items)
                text += item + brk;
            return text;
        };
        TempDir dir;
        const std::string path = dir.File("nudger.ini");
        TempDir::WriteFile(
            path, lines({"[SETTING]", "PORT_NO=9", "ACTIVE_MARK_TEXT=\"[+]\"", "; note", "[HOST_0]",
                         "HOST_NAME='name one'", "IP_ADDR=10.0.0.1"}));
        IniFile ini = IniFile::Load(path);
        EXPECT_EQ(ini.Read("SETTING", "PORT_NO", "", 64), "9");
        EXPECT_EQ(ini.Read("SETTING", "ACTIVE_MARK_TEXT", "", 64), "[+]");
        EXPECT_EQ(ini.Read("HOST_0", "HOST_NAME", "", 64), "name one");
        EXPECT_EQ(ini.Read("HOST_0", "IP_ADDR", "", 64), "10.0.0.1");
        EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"SETTING", "HOST_0"}));

        // What the window does at close, twice: the mark keeps one pair of quotes.
        for (int save = 0; save < 2; ++save) {
            IniFile atClose = IniFile::Load(path);
            Options options;
            ColumnWidths widths{};
            LoadSettings(atClose, options, widths);
            HostArray hosts;
            LoadHosts(atClose, options, hosts);
            SaveSettings(atClose, options, 0, WindowRect{1, 2, 3, 4}, widths, hosts.Snapshot());
            ASSERT_TRUE(atClose.Save(path));
        }
        const std::string saved = TempDir::ReadFile(path);
        EXPECT_NE(saved.find(lines({"[SETTING]", "PORT_NO=9", "ACTIVE_MARK_TEXT=\"[+]\""})),
                  std::string::npos)
            << saved;
        EXPECT_NE(saved.find(lines({"ACTIVE_MARK_TYPE=0", "PARALLEL_PROBES=512",
                                    "ACTIVE_IMG_MASK_COLOR=#0000FF"})),
                  std::string::npos)
            << saved;
        EXPECT_NE(saved.find(lines({"; note", "[HOST_0]", "HOST_NAME=name one", "IP_ADDR=10.0.0.1",
                                    "COMMENT="})),
                  std::string::npos)
            << saved;
        EXPECT_EQ(IniFile::FromText(saved).Text(), saved);
        EXPECT_EQ(IniFile::Load(path).Read("SETTING", "ACTIVE_MARK_TEXT", "", 64), "[+]");
    }
}

// A last line without a break gets the file's own break when a line follows it.
TEST(WindowsFileForms, LastLineWithoutBreakGetsTheFilesBreak) {
    for (const std::string brk : {"\n", "\r\n", "\r", "\r\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(brk));
        IniFile ini = IniFile::FromText("[A]" + brk + "K=1");
        ini.Write("B", "L", "2");
        EXPECT_EQ(ini.Text(), "[A]" + brk + "K=1" + brk + "[B]" + brk + "L=2" + brk);
    }
}

// A UTF-16 file with an unpaired surrogate (a D800 put into a comment by hand) reads it as
// U+FFFD: the file cannot be written back as it was, so its next save keeps the original
// beside it and writes UTF-8, as for text outside a code page, and says so once.
TEST(WindowsFileForms, LossyUtf16ReadKeepsTheOriginalAtTheNextSave) {
    TempDir dir;
    const std::string path = dir.File("nudger.ini");
    const std::string before = Iconv("UTF-16LE", std::string(kBom) + SettingsText("pc") +
                                                     "[NOTES]\r\nNOTE=a");
    const std::string after = Iconv("UTF-16LE", "b\r\n");
    const std::string original = before + std::string("\x00\xD8", 2) + after;
    TempDir::WriteFile(path, original);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    IniFile ini = IniFile::Load(path, TextEncoding::Windows1252);
    EXPECT_EQ(ini.Read("NOTES", "NOTE", "", 64), "a\xEF\xBF\xBD" "b");
    ini.Write("HOST_0", "HOST_NAME", "pc2");
    std::string copy;
    ASSERT_TRUE(ini.Save(path, nullptr, &copy));
    EXPECT_EQ(copy, path + ".orig");
    EXPECT_EQ(TempDir::ReadFile(path + ".orig"), original);
    struct stat st;
    ASSERT_EQ(::stat((path + ".orig").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(TempDir::ReadFile(path), ini.Text());

    copy.clear();
    ini.Write("HOST_0", "COMMENT", "again");
    ASSERT_TRUE(ini.Save(path, nullptr, &copy));
    EXPECT_EQ(copy, "");
    EXPECT_EQ(TempDir::ReadFile(path + ".orig"), original);
}

// The copy of the original is a regular file holding its bytes with its mode. A name that
// something else has taken (a dangling link, a directory, a link to another file) is left as
// it is and the copy takes the next free name, which the save gives.
TEST(WindowsFileForms, CopyOfTheOriginalIsARegularFileUnderAFreeName) {
    struct Taken {
        std::string name;    // after the settings file's own
        std::string target;  // of a link; empty: a directory
    };
    struct Case {
        const char* what;
        std::vector<Taken> taken;
        std::string copyName;
    };
    const Case cases[] = {
        {"nothing there", {}, ".orig"},
        {"a dangling link", {{".orig", "nowhere"}}, ".orig.1"},
        {"a directory", {{".orig", ""}}, ".orig.1"},
        {"a link to another file", {{".orig", "other.txt"}}, ".orig.1"},
        {"a directory, then a dangling link", {{".orig", ""}, {".orig.1", "nowhere"}}, ".orig.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.File("nudger.ini");
        const std::string original = Iconv("WINDOWS-1252", SettingsText("Caf\xC3\xA9"));
        TempDir::WriteFile(path, original);
        TempDir::WriteFile(dir.File("other.txt"), "other");
        ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
        for (const Taken& taken : c.taken) {
            if (taken.target.empty())
                fs::create_directory(path + taken.name);
            else
                fs::create_symlink(taken.target, path + taken.name);
        }

        IniFile ini = IniFile::Load(path, TextEncoding::Windows1252);
        ini.Write("HOST_0", "HOST_NAME", "\xE3\x82\xB5");  // no form in Windows-1252
        std::string copy;
        ASSERT_TRUE(ini.Save(path, nullptr, &copy));
        EXPECT_EQ(copy, path + c.copyName);
        struct stat st;
        ASSERT_EQ(::lstat(copy.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        EXPECT_EQ(TempDir::ReadFile(copy), original);
        EXPECT_EQ(TempDir::ReadFile(dir.File("other.txt")), "other");
        EXPECT_FALSE(fs::exists(dir.File("nowhere")));
        EXPECT_EQ(TempDir::ReadFile(path), ini.Text());
    }
}
