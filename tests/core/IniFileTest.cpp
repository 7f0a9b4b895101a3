/*
 * Tests IniFile, which keeps a settings file as its text and reads, writes and removes sections in
 * place. A randomized test runs the same edits on IniFile and on NaiveIni, a plain list-of-lines
 * model of the rules, and requires equal reads and equal final text. Fixed cases then pin down
 * quoting, trimming, case folding, cutting to a buffer on character boundaries, mixed line breaks,
 * byte-for-byte round trips and very large files. The remaining tests go through the file system:
 * which files load as empty or as unreadable, and how a save treats modes and symlinks, and
 * failures that must leave the old file and the directory as they were.
 */
#include "core/IniFile.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "core/AtomicFile.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// prefix and number; spelled out since GCC 12 misreads "literal" + std::string at -O3.
std::string Numbered(const char* prefix, long number) {
    std::string text(prefix);
    text += std::to_string(number);
    return text;
}

// A settings file as people keep them: comments, blank lines, odd spacing.
const std::string kSample =
    "; Nudger settings\n"
    "\n"
    "[SETTING]\n"
    "PORT_NO = 9 \n"
    "  Icmp_Time_Out\t=\t 500\n"
    "ACTIVE_MARK_TEXT=\" on \"\n"
    "QUOTED_SINGLE='x y'\n"
    "MISMATCHED=\"abc'\n"
    "ONE_QUOTE=\"\n"
    "EMPTY_QUOTES=\"\"\n"
    "EMPTY=\n"
    "EQUALS=a=b\n"
    "PORT_NO=11\n"
    "; keep me\n"
    "\n"
    "[ host_0 ]\n"
    "HOST_NAME=alpha\n"
    "[broken header\n"
    "[SETTING]\n"
    "PORT_NO=13\n"
    "ONLY_HERE=1\n";

// Sorted because directory_iterator gives no fixed order; tests compare the whole list, so any
// file a save leaves behind shows up as an extra entry.
std::vector<std::string> DirectoryEntries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Masking with 07777 keeps the permission, set-id and sticky bits and drops the file type, so the
// result compares directly with 0600 or 0644 & ~umask.
mode_t ModeOf(const std::string& path) {
    struct stat st;
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// umask can only be read by setting it, so this sets 022, puts the old mask straight back and
// returns it.
mode_t CurrentUmask() {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// Gives the test process a mount namespace of its own, so that mounts made by a test are
// seen by nobody else and vanish with the process. False where that is not allowed.
bool PrivateMounts() {
    // Static, so unshare and the remount are tried once per process and later calls return the
    // saved result; making / recursively private stops later mounts from propagating to the
    // namespace this one was copied from.
    static const bool ok = ::unshare(CLONE_NEWNS) == 0 &&
                           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return ok;
}

// The same rules done the slow, obvious way over a list of lines, to check the indexed
// implementation against.
class NaiveIni {
  public:
    // Each line keeps its own '\n', so joining the lines gives the input back; a last line without
    // a break stays as it is.
    explicit NaiveIni(const std::string& text) {
        for (std::size_t pos = 0; pos < text.size();) {
            const std::size_t newline = text.find('\n', pos);
            const std::size_t end = newline == std::string::npos ? text.size() : newline + 1;
            lines_.push_back(text.substr(pos, end - pos));
            pos = end;
        }
        // Lines the model adds end like the first line break: CR LF if the first '\n' follows a
        // '\r', otherwise LF, which is also the choice when the text has no '\n'.
        const std::size_t newline = text.find('\n');
        if (newline != std::string::npos && newline > 0 && text[newline - 1] == '\r')
            eol_ = "\r\n";
    }

    // Only the file's last line can lack a break, and once a write puts a line after it, it gets
    // one here.
    std::string Text() const {
        std::string out;
        for (const std::string& line : lines_) {
            // A line ending in a CR gets only an LF, so the two form one break that Content
            // strips; adding eol_ would give "\r\r\n" and leave a CR in the line's text.
            if (!out.empty() && out.back() != '\n')
                out += out.back() == '\r' ? "\n" : eol_;
            out += line;
        }
        return out;
    }

    // Finds the first key of that name in the first section of that name; later duplicates, in the
    // same section or in a repeated one, are never read.
    std::optional<std::string> Read(const std::string& section, const std::string& key) const {
        const auto [begin, end] = Range(section);
        // With no such section Range gives begin equal to the size, so the loop does not run.
        for (std::size_t i = begin + 1; i < end; ++i)
            if (IsKey(i) && Fold(KeyOf(i)) == Fold(key)) {
                // The value is everything after the first '=', trimmed of blanks and tabs:
                // "EQUALS=a=b" reads "a=b".
                std::string value =
                    Trim(Content(lines_[i]).substr(Content(lines_[i]).find('=') + 1));
                // One pair of matching quotes, double or single, is taken off, so a quoted " on "
                // keeps its blanks, while "abc' with mismatched quotes or a lone quote stays as
                // written.
                if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') &&
                    value.back() == value[0])
                    value = value.substr(1, value.size() - 2);
                return value;
            }
        return std::nullopt;
    }

    // Changes the first matching key in place, or adds the key after the section's last key line,
    // or creates the section at the end of the file.
    void Write(const std::string& section, const std::string& key, const std::string& value) {
        auto [begin, end] = Range(section);
        // For a missing section the header is appended with eol_, spelled as given, and begin and
        // end are set to cover just that header, so the key goes right after it.
        if (begin == end) {
            lines_.push_back("[" + section + "]" + eol_);
            begin = lines_.size() - 1;
            end = lines_.size();
        }
        // last starts at the header, so a section with no keys gets the new key right after its
        // header; otherwise the key follows the last key line, ahead of trailing comments and
        // blank lines.
        std::size_t last = begin;
        for (std::size_t i = begin + 1; i < end; ++i) {
            if (!IsKey(i))
                continue;
            if (Fold(KeyOf(i)) == Fold(key)) {
                const std::string content = Content(lines_[i]);
                // Compares the trimmed raw text, quotes included, so writing a value the line
                // already holds keeps the line byte for byte, odd spacing and all.
                if (Trim(content.substr(content.find('=') + 1)) == value)
                    return;
                // Rebuilt as the trimmed original key spelling, '=', the value and the line's own
                // break: "PORT_NO = 9 \n" written with 7 becomes "PORT_NO=7\n".
                lines_[i] = KeyOf(i) + "=" + value + lines_[i].substr(content.size());
                return;
            }
            last = i;
        }
        lines_.insert(lines_.begin() + static_cast<long>(last) + 1, key + "=" + value + eol_);
    }

    // Erases the header and every line up to the next header; with no such section begin and end
    // both equal the size and nothing is erased.
    void Remove(const std::string& section) {
        const auto [begin, end] = Range(section);
        lines_.erase(lines_.begin() + static_cast<long>(begin),
                     lines_.begin() + static_cast<long>(end));
    }

  private:
    // Folds only ASCII A to Z; bytes of other characters compare as they are.
    static std::string Fold(std::string text) {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return text;
    }
    static std::string Trim(const std::string& text) {
        const std::size_t first = text.find_first_not_of(" \t");
        if (first == std::string::npos)
            return "";
        return text.substr(first, text.find_last_not_of(" \t") - first + 1);
    }
    // Drops one trailing LF and then one CR, so LF and CR LF lines have the same content.
    static std::string Content(std::string line) {
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return line;
    }
    // A header's first non-blank is '[' with a ']' after it; the name is what lies between '[' and
    // the first ']', trimmed, so "[ host_0 ]" names host_0 and "[broken" names nothing. The min
    // keeps substr in range on an all-blank line, where find_first_not_of gives npos.
    std::optional<std::string> HeaderName(std::size_t i) const {
        const std::string lead = Content(lines_[i]).substr(
            std::min(Content(lines_[i]).find_first_not_of(" \t"), Content(lines_[i]).size()));
        if (lead.empty() || lead[0] != '[' || lead.find(']') == std::string::npos)
            return std::nullopt;
        return Trim(lead.substr(1, lead.find(']') - 1));
    }
    // There is no comment rule: any non-header line with an '=' is a key, so "# k=v" is the key "#
    // k", while ";c" or "[broken" without '=' are plain body lines.
    bool IsKey(std::size_t i) const {
        return !HeaderName(i) && Content(lines_[i]).find('=') != std::string::npos;
    }
    // The key can be empty, as in "=x".
    std::string KeyOf(std::size_t i) const {
        const std::string content = Content(lines_[i]);
        return Trim(content.substr(0, content.find('=')));
    }
    // The first section of that name: header index and the index after its last line;
    // both the size of the file when there is none.
    std::pair<std::size_t, std::size_t> Range(const std::string& section) const {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const auto name = HeaderName(i);
            if (!name || Fold(*name) != Fold(section))
                continue;
            std::size_t end = i + 1;
            // The body ends at the next header of any name, so a broken header stays inside the
            // section before it.
            while (end < lines_.size() && !HeaderName(end))
                ++end;
            return {i, end};
        }
        return {lines_.size(), lines_.size()};
    }

    std::vector<std::string> lines_;
    std::string eol_ = "\n";
};

}  // namespace

// Random files and random edits on IniFile and on NaiveIni must give the same reads and, for each
// file, the same final text.
TEST(IniFile, AgreesWithTheObviousImplementation) {
    // " C " appears in files as "[ C ]", whose trimmed name is C; the edits below draw only from
    // the first five.
    const char* const sections[] = {"A", "a", "B", "HOST_1", "host_1", " C "};
    const char* const keys[] = {"k", "K", "x", "Y", "long_key"};
    const char* const values[] = {"", "1", " 2 ", "\"q\"", "'s'", "x=y"};
    // Lines that are neither headers nor keys, except "# k=v", which both implementations read as
    // a key named "# k".
    const char* const other[] = {";c", "", "[broken", "# k=v", "  "};
    std::mt19937 random(12345);
    const auto pick = [&](const auto& list) {
        return std::string(list[random() % std::size(list)]);
    };
    for (int trial = 0; trial < 300; ++trial) {
        // Every third file uses CR LF breaks.
        const bool crlf = trial % 3 == 0;
        std::string text;
        // Every other file has long sections, whose keys are found through the index.
        const int lineCount = static_cast<int>(random() % 120);
        // With 4 kinds a line is a header one time in four; with 24, one time in 24, which makes
        // sections long. Every case past 1 writes a key line.
        const unsigned kinds = trial % 2 ? 4 : 24;
        for (int i = 0; i < lineCount; ++i) {
            switch (random() % kinds) {
                case 0:
                    text += "[" + pick(sections) + "]";
                    break;
                case 1:
                    text += pick(other);
                    break;
                default:
                    text += pick(keys) + (random() % 2 ? "=" : " = ") + pick(values);
            }
            // The last line gets a break only half the time, so writes after a last line without a
            // break are covered.
            if (i + 1 < lineCount || random() % 2)
                text += crlf ? "\r\n" : "\n";
        }
        IniFile ini = IniFile::FromText(text);
        NaiveIni model(text);
        for (int op = 0; op < 120; ++op) {
            const std::string section = std::string(sections[random() % 5]);  // no blanks
            // Now and then a key no file has yet, in either case.
            const std::string key =
                random() % 3 ? pick(keys) : Numbered(random() % 2 ? "n" : "N", random() % 6);
            // Of six cases one removes, one reads and four write.
            switch (random() % 6) {
                case 0:
                    ini.RemoveSection(section);
                    model.Remove(section);
                    break;
                case 1: {
                    const std::optional<std::string> expected = model.Read(section, key);
                    ASSERT_EQ(ini.Read(section, key, "<none>", 1024), expected.value_or("<none>"))
                        << "trial " << trial << " op " << op;
                    break;
                }
                default: {
                    // Sometimes a value the line already has, which must leave it alone.
                    const std::string value =
                        random() % 2 ? pick(values) : "w" + std::to_string(op);
                    ini.Write(section, key, value);
                    model.Write(section, key, value);
                }
            }
        }
        // The whole text is compared, so where lines go and which breaks they get are checked, not
        // only the values.
        ASSERT_EQ(ini.Text(), model.Text()) << "trial " << trial << "\n" << text;
    }
}

// A value comes back as at most buffer minus one bytes, and the default is used only when the key
// is absent, not when its value is empty.
TEST(IniFile, ReadsLikeTheProfileFunctions) {
    const IniFile ini = IniFile::FromText(kSample);
    struct Case {
        const char* section;
        const char* key;
        const char* defaultText;
        std::size_t buffer;
        std::string expected;
    } const cases[] = {
        {"SETTING", "PORT_NO", "d", 1024, "9"},              // first duplicate key wins, trimmed
        {"setting", "port_no", "d", 1024, "9"},              // names without regard to case
        {"SETTING", "ICMP_TIME_OUT", "d", 1024, "500"},      // blanks and tabs around
        {"SETTING", "ACTIVE_MARK_TEXT", "d", 1024, " on "},  // quotes keep inner blanks
        {"SETTING", "QUOTED_SINGLE", "d", 1024, "x y"},
        {"SETTING", "MISMATCHED", "d", 1024, "\"abc'"},  // quotes must match
        {"SETTING", "ONE_QUOTE", "d", 1024, "\""},       // a lone quote is no pair
        {"SETTING", "EMPTY_QUOTES", "d", 1024, ""},
        {"SETTING", "EMPTY", "d", 1024, ""},  // present but empty: not the default
        {"SETTING", "EQUALS", "d", 1024, "a=b"},
        {"SETTING", "ONLY_HERE", "d", 1024, "d"},  // in the second [SETTING]: not seen
        {"SETTING", "MISSING", "default", 1024, "default"},
        {"NO_SUCH", "PORT_NO", "", 1024, ""},
        {"HOST_0", "host_name", "", 1024, "alpha"},   // header name trimmed
        {"SETTING", "ICMP_TIME_OUT", "", 3, "50"},    // buffer minus one
        {"SETTING", "MISSING", "default", 4, "def"},  // the default is cut too
        {"SETTING", "PORT_NO", "", 1, ""},
        {"SETTING", "PORT_NO", "", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.Read(c.section, c.key, c.defaultText, c.buffer), c.expected)
            << c.section << "/" << c.key << " buffer " << c.buffer;
    // HasSection folds case, and a line with '[' but no ']' names no section.
    EXPECT_TRUE(ini.HasSection("host_0"));
    EXPECT_FALSE(ini.HasSection("broken header"));
    // Every header is listed in file order, duplicates included, trimmed but spelled as in the
    // file.
    EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"SETTING", "host_0", "SETTING"}));
}

TEST(IniFile, CutsValuesOnCharacterBoundaries) {
    // "あ" is three bytes: a buffer of 5 holds 4 bytes, one whole character and a piece.
    const IniFile ini = IniFile::FromText("[S]\nK=\xE3\x81\x82\xE3\x81\x84\n");
    EXPECT_EQ(ini.Read("S", "K", "", 5), "\xE3\x81\x82");
    // Buffer 7 holds 6 bytes, both characters.
    EXPECT_EQ(ini.Read("S", "K", "", 7), "\xE3\x81\x82\xE3\x81\x84");
    // Buffer 3 holds 2 bytes, less than one character, so nothing is returned.
    EXPECT_EQ(ini.Read("S", "K", "", 3), "");
    // The default is two two-byte characters, 4 bytes; buffer 4 holds 3, so one character remains.
    EXPECT_EQ(ini.Read("S", "X", "\xC3\xA9\xC3\xA9", 4), "\xC3\xA9");
}

// CR LF is kept in every write: A is rewritten with its own break, D goes after B ahead of the
// blank line, T's last line gets a break before E, and section U is appended with CR LF.
TEST(IniFile, HandlesCrLfFiles) {
    // B's value is trimmed first and then loses its quotes.
    IniFile ini = IniFile::FromText("[S]\r\nA=1\r\nB = \"two\" \r\n\r\n[T]\r\nC=3");
    EXPECT_EQ(ini.Read("S", "A", "", 64), "1");
    EXPECT_EQ(ini.Read("S", "B", "", 64), "two");
    EXPECT_EQ(ini.Read("T", "C", "", 64), "3");
    ini.Write("S", "A", "10");
    ini.Write("S", "D", "4");
    ini.Write("T", "E", "5");  // after a last line that has no line break
    ini.Write("U", "F", "6");
    EXPECT_EQ(ini.Text(),
              "[S]\r\nA=10\r\nB = \"two\" \r\nD=4\r\n\r\n[T]\r\nC=3\r\nE=5\r\n[U]\r\nF=6\r\n");
}

// A file of lone CRs with a line feed here and there (saved by tools that disagree): a line
// written must not end in a lone CR before a line feed, which would read as one CR LF break
// and lose the blank line after it.
TEST(IniFile, MixedLineBreaksKeepEveryLineWhenLinesComeAndGo) {
    struct Case {
        const char* name;
        const char* text;
        std::function<void(IniFile&)> change;
        const char* expected;
    };
    // In the third case X=1 ends in a lone CR like the file's own breaks, and only Y=2, the line
    // just before the blank LF line, ends in CR LF.
    const Case cases[] = {
        {"a key written before a blank line of line feed", "\r[window]\n\n",
         [](IniFile& ini) { ini.Write("window", "X", "1"); }, "\r[window]\nX=1\r\n\n"},
        {"before a blank line of CR LF", "\r[W]\n\r\n",
         [](IniFile& ini) { ini.Write("W", "X", "1"); }, "\r[W]\nX=1\r\n\r\n"},
        {"two keys in a file of lone CRs", "\r[W]\r\n\n",
         [](IniFile& ini) {
             ini.Write("W", "X", "1");
             ini.Write("W", "Y", "2");
         },
         "\r[W]\r\nX=1\rY=2\r\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini = IniFile::FromText(c.text);
        c.change(ini);
        EXPECT_EQ(ini.Text(), c.expected);
        // Read again, the file has the same lines, and a second look changes nothing.
        EXPECT_EQ(IniFile::FromText(ini.Text()).Text(), ini.Text());
    }
}

// Untouched parts of the sample must come out byte for byte; only the rewritten PORT_NO line and
// the added lines differ.
TEST(IniFile, WritesChangeOnlyTheirOwnLines) {
    IniFile ini = IniFile::FromText(kSample);
    ini.Write("setting", "port_no", "7");          // first PORT_NO, key keeps its spelling
    ini.Write("SETTING", "ICMP_TIME_OUT", "500");  // same value: the line stays as it was
    ini.Write("SETTING", "NEW_KEY", "v");          // after the last key of the first [SETTING]
    // COMMENT goes after HOST_NAME, ahead of "[broken header", which is no header and so still
    // belongs to host_0.
    ini.Write("HOST_0", "COMMENT", "c");
    ini.Write("HOST_1", "HOST_NAME", "beta");  // new section at the end
    ini.Write("HOST_1", "IP_ADDR", "10.0.0.2");
    EXPECT_EQ(ini.Text(),
              "; Nudger settings\n"
              "\n"
              "[SETTING]\n"
              "PORT_NO=7\n"
              "  Icmp_Time_Out\t=\t 500\n"
              "ACTIVE_MARK_TEXT=\" on \"\n"
              "QUOTED_SINGLE='x y'\n"
              "MISMATCHED=\"abc'\n"
              "ONE_QUOTE=\"\n"
              "EMPTY_QUOTES=\"\"\n"
              "EMPTY=\n"
              "EQUALS=a=b\n"
              "PORT_NO=11\n"
              "NEW_KEY=v\n"
              "; keep me\n"
              "\n"
              "[ host_0 ]\n"
              "HOST_NAME=alpha\n"
              "COMMENT=c\n"
              "[broken header\n"
              "[SETTING]\n"
              "PORT_NO=13\n"
              "ONLY_HERE=1\n"
              "[HOST_1]\n"
              "HOST_NAME=beta\n"
              "IP_ADDR=10.0.0.2\n");
    EXPECT_EQ(ini.Read("SETTING", "PORT_NO", "", 64), "7");
    EXPECT_EQ(ini.Read("SETTING", "NEW_KEY", "", 64), "v");
    EXPECT_EQ(ini.Read("HOST_1", "IP_ADDR", "", 64), "10.0.0.2");
}

TEST(IniFile, LargeSectionsFindTheirKeysTheSameWay) {
    // Small sections are searched line by line, large ones through a hash index built
    // when they grow; both must give the first of a key, without regard to case.
    std::string text = "[BIG]\nDUP=first\n";
    for (int i = 0; i < 40; ++i)
        text += Numbered("K", i) + "=" + std::to_string(i) + "\n";
    // The lower-case dup is a later duplicate in BIG; reads and writes must reach the first one,
    // DUP.
    text += "dup=second\n[SMALL]\nA=1\n";
    IniFile ini = IniFile::FromText(text);
    EXPECT_EQ(ini.Read("big", "dup", "", 64), "first");
    EXPECT_EQ(ini.Read("BIG", "k39", "", 64), "39");
    // Changes the DUP line in its own spelling; "dup=second" stays as it was, as the search at the
    // end shows.
    ini.Write("BIG", "Dup", "changed");
    ini.Write("BIG", "NEW", "n");
    for (int i = 0; i < 30; ++i)
        ini.Write("SMALL", Numbered("S", i), "v");  // grows past the limit
    ini.Write("small", "s3", "w");
    ini.Write("SMALL", "A", "2");
    // Parsing the written text again checks that a freshly loaded file agrees with the one edited
    // in place.
    const IniFile reread = IniFile::FromText(ini.Text());
    for (const IniFile* file : {static_cast<const IniFile*>(&ini), &reread}) {
        EXPECT_EQ(file->Read("BIG", "DUP", "", 64), "changed");
        EXPECT_EQ(file->Read("BIG", "NEW", "", 64), "n");
        EXPECT_EQ(file->Read("SMALL", "S3", "", 64), "w");
        EXPECT_EQ(file->Read("SMALL", "S29", "", 64), "v");
        EXPECT_EQ(file->Read("SMALL", "A", "", 64), "2");
    }
    // NEW lands after BIG's last key, dup, and S0 after SMALL's existing A.
    EXPECT_NE(ini.Text().find("K39=39\ndup=second\nNEW=n\n[SMALL]\nA=2\nS0=v\n"),
              std::string::npos);
}

// A value is cut at its first CR or LF, so written text can never start a new line or header.
TEST(IniFile, LineBreaksInWrittenTextCannotAddLines) {
    IniFile ini;
    ini.Write("HOST_0", "HOST_NAME", "evil\n[SETTING]\nPORT_NO=1");
    ini.Write("HOST_0", "COMMENT", "a\rb");
    EXPECT_EQ(ini.Text(), "[HOST_0]\nHOST_NAME=evil\nCOMMENT=a\n");
    EXPECT_FALSE(ini.HasSection("SETTING"));
}

// top=1 comes before any header and belongs to no section, so no removal touches it.
TEST(IniFile, RemoveSectionTakesItsWholeBody) {
    IniFile ini = IniFile::FromText("top=1\n[A]\nk=1\n; about A\n\n[B]\nk=2\n[a]\nk=3\n[C]\nk=4\n");
    // added goes after k=1, ahead of the comment and the blank line, and all of them leave
    // together with the section.
    ini.Write("A", "added", "x");
    ini.RemoveSection("a");  // the first [A] with its comment, blank line and new key
    EXPECT_EQ(ini.Read("A", "k", "", 64), "3");  // the later one of that name shows now
    EXPECT_EQ(ini.Read("A", "added", "none", 64), "none");
    ini.RemoveSection("A");
    ini.RemoveSection("missing");
    EXPECT_FALSE(ini.HasSection("A"));
    ini.Write("A", "k", "5");  // comes back at the end
    EXPECT_EQ(ini.Text(), "top=1\n[B]\nk=2\n[C]\nk=4\n[A]\nk=5\n");
    EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"B", "C", "A"}));
}

// The even sections are removed by lower-case names, which tests case folding on a large file, and
// each odd section that is left gets j after its k.
TEST(IniFile, ManySectionsWrittenAndRemovedInOneBatch) {
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "[S" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
    IniFile ini = IniFile::FromText(text);
    for (int i = 0; i < 20000; i += 2)
        ini.RemoveSection(Numbered("s", i));
    for (int i = 1; i < 20000; i += 2)
        ini.Write(Numbered("S", i), "j", "x");
    std::string expected;
    for (int i = 1; i < 20000; i += 2)
        expected += "[S" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\nj=x\n";
    EXPECT_EQ(ini.Text(), expected);
}

// Whatever the input, Text gives it back unchanged, and reading each section that was found must
// simply finish.
TEST(IniFile, KeepsAnyInputByteForByte) {
    std::mt19937 random(7);
    std::string garbage(1 << 16, '\0');
    // About one byte in seven is drawn from '[', ']', '=', LF, CR, blank and NUL, so headers, keys
    // and breaks turn up often; the rest can be any byte.
    for (char& c : garbage)
        c = static_cast<char>(random() % 7 == 0 ? "[]=\n\r \0"[random() % 7] : random());
    // The explicit length 12 keeps the embedded NULs of that case, where the char-pointer
    // constructor would stop at the first one.
    const std::string inputs[] = {
        "",
        "no break at the end",
        "\n\n\n",
        "[S]\nK=V",
        "\r\n[S]\r\r\nK=\r",
        std::string("[S\0]\nK\0=V\0W\n", 12),
        "\xFF\xFE[\xC3]\n\x80=\x81\n",
        garbage,
    };
    for (const std::string& input : inputs) {
        IniFile ini = IniFile::FromText(input);
        EXPECT_EQ(ini.Text(), input);
        for (const std::string& name : ini.SectionNames())
            ini.Read(name, "K", "", 1024);
    }
    // Writing into garbage still leaves a file that reads back what was written.
    IniFile ini = IniFile::FromText(garbage);
    ini.Write("SETTING", "PORT_NO", "7");
    EXPECT_EQ(IniFile::FromText(ini.Text()).Read("SETTING", "PORT_NO", "", 64), "7");
}

// A missing file, even under a missing directory, and a dangling link all load as empty and
// readable; a directory and a FIFO are flagged unreadable.
TEST(IniFile, LoadsWhatIsThereAndNothingElse) {
    TempDir dir;
    EXPECT_EQ(IniFile::Load(dir.File("missing.ini")).Text(), "");
    EXPECT_FALSE(IniFile::Load(dir.File("missing.ini")).IsUnreadable());
    EXPECT_FALSE(IniFile::Load(dir.File("missing/below.ini")).IsUnreadable());

    const IniFile directory = IniFile::Load(dir.Path());
    EXPECT_EQ(directory.Text(), "");
    EXPECT_TRUE(directory.IsUnreadable());

    ASSERT_EQ(::symlink("nowhere.ini", dir.File("dangling.ini").c_str()), 0);
    EXPECT_EQ(IniFile::Load(dir.File("dangling.ini")).Text(), "");
    EXPECT_FALSE(IniFile::Load(dir.File("dangling.ini")).IsUnreadable());

    // A FIFO must not stall the start waiting for a writer.
    ASSERT_EQ(::mkfifo(dir.File("fifo.ini").c_str(), 0600), 0);
    EXPECT_TRUE(IniFile::Load(dir.File("fifo.ini")).IsUnreadable());

    TempDir::WriteFile(dir.File("empty.ini"), "");
    EXPECT_EQ(IniFile::Load(dir.File("empty.ini")).SectionNames().size(), 0u);

    TempDir::WriteFile(dir.File("s.ini"), kSample);
    const IniFile loaded = IniFile::Load(dir.File("s.ini"));
    EXPECT_FALSE(loaded.IsUnreadable());
    EXPECT_EQ(loaded.Text(), kSample);
    EXPECT_EQ(loaded.Read("SETTING", "PORT_NO", "", 64), "9");
}

// A 10 MiB line reads back cut to buffer minus one bytes, and the key after it is still found;
// 200000 sections must load, fold case on lookup and take a write in the middle.
TEST(IniFile, CopesWithHugeLinesAndManySections) {
    TempDir dir;
    const std::string longValue(10 * 1024 * 1024, 'x');
    TempDir::WriteFile(dir.File("long.ini"), "[S]\nK=" + longValue + "\nN=1\n");
    const IniFile longFile = IniFile::Load(dir.File("long.ini"));
    EXPECT_EQ(longFile.Read("S", "K", "", 1024), std::string(1023, 'x'));
    EXPECT_EQ(longFile.Read("S", "N", "", 1024), "1");

    std::string many;
    for (int i = 0; i < 200000; ++i)
        many += "[HOST_" + std::to_string(i) + "]\n";
    TempDir::WriteFile(dir.File("many.ini"), many);
    IniFile manyFile = IniFile::Load(dir.File("many.ini"));
    EXPECT_EQ(manyFile.SectionNames().size(), 200000u);
    EXPECT_TRUE(manyFile.HasSection("host_199999"));
    manyFile.Write("HOST_100000", "IP_ADDR", "10.0.0.1");
    EXPECT_EQ(manyFile.Read("HOST_100000", "IP_ADDR", "", 32), "10.0.0.1");
}

// A new file gets 0644 less the umask, an existing file keeps its own mode across a save, and no
// other file stays beside it.
TEST(IniFile, SaveReplacesTheFileAndKeepsItsMode) {
    TempDir dir;
    const std::string path = dir.File("nudger.ini");
    IniFile ini;
    ini.Write("SETTING", "PORT_NO", "7");
    ASSERT_TRUE(ini.Save(path));
    EXPECT_EQ(TempDir::ReadFile(path), "[SETTING]\nPORT_NO=7\n");
    EXPECT_EQ(ModeOf(path), 0644 & ~CurrentUmask());

    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ini.Write("SETTING", "PORT_NO", "9");
    ASSERT_TRUE(ini.Save(path));
    EXPECT_EQ(TempDir::ReadFile(path), "[SETTING]\nPORT_NO=9\n");
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(DirectoryEntries(dir.Path()), std::vector<std::string>{"nudger.ini"});
}

// Saving through a link writes the target and leaves the link a link, with no leftover file next
// to the target.
TEST(IniFile, SaveThroughSymlinkKeepsTheLink) {
    TempDir dir;
    fs::create_directory(dir.File("real"));
    TempDir::WriteFile(dir.File("real/settings.ini"), "[A]\nk=1\n");
    ASSERT_EQ(::symlink("real/settings.ini", dir.File("link.ini").c_str()), 0);

    IniFile ini = IniFile::Load(dir.File("link.ini"));
    ini.Write("A", "k", "2");
    ASSERT_TRUE(ini.Save(dir.File("link.ini")));
    EXPECT_TRUE(fs::is_symlink(dir.File("link.ini")));
    EXPECT_EQ(TempDir::ReadFile(dir.File("real/settings.ini")), "[A]\nk=2\n");
    EXPECT_EQ(DirectoryEntries(dir.File("real")), std::vector<std::string>{"settings.ini"});

    // A dangling link gets its file created where it points.
    ASSERT_EQ(::symlink("real/new.ini", dir.File("dangling.ini").c_str()), 0);
    // A dangling link has its target created.
    ASSERT_TRUE(ini.Save(dir.File("dangling.ini")));
    EXPECT_TRUE(fs::is_symlink(dir.File("dangling.ini")));
    EXPECT_EQ(TempDir::ReadFile(dir.File("real/new.ini")), "[A]\nk=2\n");

    // Two links pointing at each other never reach a file: the save fails and loop1 stays a link.
    ASSERT_EQ(::symlink("loop2", dir.File("loop1").c_str()), 0);
    ASSERT_EQ(::symlink("loop1", dir.File("loop2").c_str()), 0);
    EXPECT_FALSE(ini.Save(dir.File("loop1")));
    EXPECT_TRUE(fs::is_symlink(dir.File("loop1")));
}

// Both saves fail, and the directory then holds only what it had before.
TEST(IniFile, FailedSaveLeavesNoTrace) {
    TempDir dir;
    const IniFile ini = IniFile::FromText("[A]\nk=1\n");

    TempDir::WriteFile(dir.File("plain"), "not a directory");
    EXPECT_FALSE(ini.Save(dir.File("plain/nudger.ini")));  // fails even for root

    fs::create_directory(dir.File("taken.ini"));  // a directory where the file should be
    EXPECT_FALSE(ini.Save(dir.File("taken.ini")));
    EXPECT_TRUE(fs::is_directory(dir.File("taken.ini")));
    EXPECT_EQ(DirectoryEntries(dir.Path()), (std::vector<std::string>{"plain", "taken.ini"}));
}

// Needs root to unshare and mount; skipped otherwise.
TEST(IniFile, SaveOnReadOnlyFileSystemKeepsOldFile) {
    if (::geteuid() != 0 || !PrivateMounts())
        GTEST_SKIP() << "needs root for a private mount";
    TempDir dir;
    const std::string path = dir.File("nudger.ini");
    TempDir::WriteFile(path, "[A]\nk=old\n");
    // Binds the directory onto itself and remounts that bind read-only, so only this directory
    // refuses writes.
    ASSERT_EQ(::mount(dir.Path().c_str(), dir.Path().c_str(), nullptr, MS_BIND, nullptr), 0);
    ASSERT_EQ(
        ::mount(nullptr, dir.Path().c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr),
        0);
    IniFile ini = IniFile::Load(path);
    ini.Write("A", "k", "new");
    const bool saved = ini.Save(path);
    ::umount2(dir.Path().c_str(), MNT_DETACH);
    EXPECT_FALSE(saved);
    EXPECT_EQ(TempDir::ReadFile(path), "[A]\nk=old\n");
    EXPECT_EQ(DirectoryEntries(dir.Path()), std::vector<std::string>{"nudger.ini"});
}

TEST(IniFile, SaveOnFullDiskKeepsOldFile) {
    if (::geteuid() != 0 || !PrivateMounts())
        GTEST_SKIP() << "needs root for a private mount";
    TempDir dir;
    const std::string mountPoint = dir.File("small");
    fs::create_directory(mountPoint);
    // A 64k tmpfs gives a file system that can really be filled.
    ASSERT_EQ(::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k"), 0);
    const std::string path = mountPoint + "/nudger.ini";
    TempDir::WriteFile(path, "[A]\nk=old\n");
    {
        // Fill what is left, so the new file can be created but not written whole.
        const int fd = ::open((mountPoint + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
        const std::string block(4096, 'f');
        // Writes until write returns 0 or -1, that is, until the tmpfs is full.
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }
    IniFile ini = IniFile::Load(path);
    // 32 KiB is more than the full tmpfs can take, so the new text cannot be written whole.
    ini.Write("A", "k", std::string(32 * 1024, 'n'));
    const bool saved = ini.Save(path);
    // Content and listing are read before unmounting, because the tmpfs files are gone after it.
    const std::string content = TempDir::ReadFile(path);
    const std::vector<std::string> entries = DirectoryEntries(mountPoint);
    ::umount2(mountPoint.c_str(), MNT_DETACH);
    EXPECT_FALSE(saved);
    EXPECT_EQ(content, "[A]\nk=old\n");
    // No partial file is left next to the old one.
    EXPECT_EQ(entries, (std::vector<std::string>{"filler", "nudger.ini"}));
}
