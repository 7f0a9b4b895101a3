/*
 * Checks the resource module from the outside: the bilingual string table and its formatting,
 * choosing English or Japanese from the locale variables, and the menus, accelerators, tool bar
 * and images. The table tests compare the program's texts with quoted English and test properties
 * that every Japanese entry must share with its English one: placeholders, line breaks and menu
 * mnemonics. Two kinds of process-wide state are shared. res::SetLanguage changes the language
 * that res::String and res::Format read, so tests that set it put it back. The LocaleVariables
 * fixture saves and restores the environment around each of its tests. Pixmap and icon tests must
 * call TestApp first.
 */
#include "res/Resources.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Texts.h"
#include "res/CommandIds.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

namespace {

using res::Language;

// The one application object of the test process (offscreen): pixmaps need it. Never
// deleted, so that nothing Qt still holds at exit outlives it.
QGuiApplication& TestApp() {
    // argc and argv are static because the application object keeps a reference to argc and
    // pointers into argv, so both must live as long as the application does.
    static int argc = 1;
    // A writable array rather than a string literal, because argv needs non-const char pointers.
    static char name[] = "Nudger";
    // argc 1 counts only the program name; the trailing nullptr ends argv as the C convention
    // expects.
    static char* argv[] = {name, nullptr};
    // A function-local static is initialized once, on the first call, so later calls return the
    // same application object.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return *app;
}

// English and Japanese name the language explicitly. res::String(id) with one argument, used in
// the language test, instead follows whatever SetLanguage last chose.
QString English(int id) {
    return res::String(id, Language::English);
}
QString Japanese(int id) {
    return res::String(id, Language::Japanese);
}

// --- The string table ---------------------------------------------------------------------------

struct Quoted {
    // The id is the key handed to res::String. The english text is compared byte for byte as
    // UTF-8, so a non-ASCII character such as the fullwidth tilde must be written exactly.
    int id;
    const char* english;
};

// The English texts as a native speaker reads them; each id keeps its meaning and placeholders.
const std::vector<Quoted> kQuotedTexts = {
    {101, "&About Nudger..."},
    {102,
     "The MAC address was not found in the neighbour table: the host did not answer on the local "
     "network. Check that it is running and on this network."},
    {103, "Could not initialize the socket library."},
    {104, "Enter an IP address."},
    {108, "Select a host first."},
    {109, "%1(%2) is on another network. Send the magic packet anyway?"},
    {110, "The IP address is not set."},
    {111, "The MAC address is not valid."},
    {112, " Active"},
    {113, "Comment"},
    {114, "IP Address"},
    {115, "Netmask"},
    {116, "MAC Address"},
    {117, "Select only one host."},
    {119, "%1(%2) will be removed. Are you sure?"},
    {120, "Could not find the IP address of the host."},
    {121, "Enter an IP address or a host name."},
    {122, "Could not find the host name of the IP address."},
    {123, "Host Name"},
    {126, "The maximum number of hosts has been reached."},
    {127, "Close"},
    {131, "The selected hosts will be shut down.\nAre you sure?"},
    {132,
     "Remote shutdown failed: %1\nThe host must allow remote shutdown, and net must be able to log "
     "on to it with your Samba or Kerberos credentials."},
    {133, "The host address is empty."},
    {134, "Double-click the first column to send the magic packet"},
    {135, "Could not find this computer's IP address."},
    {136,
     "Running hosts will be found by sending an ICMP echo request to every address in the "
     "range.\nContinue?"},
    {137, "Host Collection"},
    {138,
     "ICMP echo cannot be used.\nClear \"Do not use the ping command\" in Options to probe with "
     "ping."},
    {139, "The selected hosts will be removed.\nAre you sure?"},
    {140, "Host collection was canceled."},
    {141, "There is nothing to paste."},
    {142,
     "The text is not in the host format (name,comment,IP address,netmask,MAC address on each "
     "line)."},
    {143, "Hosts found"},
    // Status prompts.
    {57665, "Closes Nudger"},
    {32777, "Adds a new host at the end of the list"},
    {32779, "Inserts a new host before the selected one"},
    {32780, "Edits the selected host"},
    {32781, "Removes the selected hosts"},
    {57635, "Moves the selected hosts to the clipboard"},
    {57634, "Copies the selected hosts to the clipboard"},
    {57637, "Inserts the hosts from the clipboard"},
    {57642, "Selects every host in the list"},
    {32838, "Moves the selected host up one row"},
    {32840, "Moves the selected host down one row"},
    {32783, "Checks which hosts are running"},
    {32808, "Checks whether the selected hosts are running"},
    {32815, "Starts checking the hosts at regular intervals"},
    {32817, "Stops checking the hosts at regular intervals"},
    {32785, "Sends a magic packet to the selected hosts"},
    {32799, "Looks up the IP address of a host name"},
    {32801, "Finds the MAC address of a host"},
    {32803, "Looks up the host name of an IP address"},
    {32828, "Sends an ICMP echo request to a host"},
    {32836, "Finds the running hosts on the local network"},
    {32830, "Shuts down the selected Windows hosts"},
    {32795, "Changes the options"},
    // Menu item captions.
    {res::IDS_MENU_EXIT, "E&xit"},
    {res::IDS_MENU_APPEND, "&Append..."},
    {res::IDS_MENU_INSERT, "&Insert..."},
    {res::IDS_MENU_EDIT_HOST, "&Edit..."},
    {res::IDS_MENU_REMOVE, "&Remove\tDel"},
    {res::IDS_MENU_CUT, "Cu&t\tCtrl+X"},
    {res::IDS_MENU_COPY, "&Copy\tCtrl+C"},
    {res::IDS_MENU_PASTE, "&Paste\tCtrl+V"},
    {res::IDS_MENU_SELECT_ALL, "&Select All\tCtrl+A"},
    {res::IDS_MENU_MOVE_UP, "Move &Up\tCtrl+U"},
    {res::IDS_MENU_MOVE_DOWN, "Move &Down\tCtrl+D"},
    {res::IDS_MENU_REFRESH, "&Refresh\tCtrl+R"},
    {res::IDS_MENU_REFRESH_CONTEXT, "&Refresh\tCtrl+R"},
    {res::IDS_MENU_ACTIVE_CHECK, "&Check Selected Hosts\tCtrl+P"},
    {res::IDS_MENU_AUTO_REFRESH_START, "Start &Auto Refresh"},
    {res::IDS_MENU_AUTO_REFRESH_STOP, "S&top Auto Refresh"},
    {res::IDS_MENU_WAKEUP, "&Wake Up\tCtrl+W"},
    {res::IDS_MENU_GET_IP_ADDRESS, "Get &IP Address..."},
    {res::IDS_MENU_GET_MAC_ADDRESS, "Get &MAC Address..."},
    {res::IDS_MENU_GET_HOST_NAME, "Get Host &Name..."},
    {res::IDS_MENU_SEND_ICMP, "Send &Ping..."},
    {res::IDS_MENU_COLLECT_HOSTS, "&Collect Hosts..."},
    {res::IDS_MENU_SHUTDOWN, "&Shut Down Windows Hosts"},
    {res::IDS_MENU_OPTION, "&Options..."},
    // Dialog captions and labels.
    {res::IDS_MAIN_CAPTION, "Nudger"},
    {res::IDS_ABOUT_CAPTION, "About Nudger"},
    {res::IDS_ABOUT_FILE_VERSION, "File Version"},
    {res::IDS_ABOUT_COPYRIGHT, "Copyright"},
    {res::IDS_BUTTON_OK, "OK"},
    {res::IDS_BUTTON_CANCEL, "Cancel"},
    {res::IDS_BUTTON_GET, "Get..."},
    {res::IDS_HOSTEDIT_CAPTION, "Edit Host"},
    {res::IDS_HOSTEDIT_HOST_NAME, "Host Name:"},
    {res::IDS_HOSTEDIT_IP_ADDRESS, "IP Address:"},
    {res::IDS_HOSTEDIT_NETMASK, "Netmask:"},
    {res::IDS_HOSTEDIT_MAC_ADDRESS, "MAC Address:"},
    {res::IDS_HOSTEDIT_COMMENT, "Comment:"},
    {res::IDS_OPTION_CAPTION, "Options"},
    {res::IDS_OPTION_ICMP_TIMEOUT, "ICMP reply timeout:"},
    {res::IDS_OPTION_MILLISECONDS, "milliseconds"},
    {res::IDS_OPTION_MAX_HOSTS, "Maximum number of hosts:"},
    {res::IDS_OPTION_PORT, "Destination port:"},
    {res::IDS_OPTION_PORT_NOTE, "Usually 7 (Echo)"},
    {res::IDS_OPTION_INIT_REFRESH, "Check the status of every host at startup"},
    {res::IDS_OPTION_NO_EXTERNAL_COMMAND, "Do not use the ping command"},
    {res::IDS_OPTION_CHECK_SEGMENT, "Ask before sending a magic packet to another network"},
    {res::IDS_OPTION_AUTO_REFRESH, "Refresh automatically"},
    {res::IDS_OPTION_TIMER_INTERVAL, "Auto refresh interval:"},
    {res::IDS_OPTION_SECONDS, "seconds"},
    {res::IDS_OPTION_MARK_IMAGE, "Show the active mark as an icon"},
    {res::IDS_OPTION_MARK_TEXT_STYLE, "Show the active mark as text"},
    {res::IDS_OPTION_BACK_COLOR, "Active mark: background"},
    {res::IDS_OPTION_TEXT_COLOR, "Text color"},
    {res::IDS_OPTION_MARK_TEXT, "Mark text"},
    {res::IDS_GETIP_CAPTION, "Get IP Address"},
    {res::IDS_GETIP_DESCRIPTION, "Looks up the IP address of a host name."},
    {res::IDS_GETIP_HOST_NAME, "Host Name:"},
    {res::IDS_GETIP_IP_ADDRESS, "IP Address:"},
    {res::IDS_GETIP_BUTTON, "Get IP Address"},
    {res::IDS_GETMAC_CAPTION, "Get MAC Address"},
    {res::IDS_GETMAC_DESCRIPTION, "Finds the MAC address of a host on the local network."},
    {res::IDS_GETMAC_HOST, "Host Name or IP Address:"},
    {res::IDS_GETMAC_MAC_ADDRESS, "MAC Address:"},
    {res::IDS_GETMAC_BUTTON, "Get MAC Address"},
    {res::IDS_GETMAC_NOTE, "Note: the host must be running for its MAC address to be found."},
    {res::IDS_GETHOST_CAPTION, "Get Host Name"},
    {res::IDS_GETHOST_DESCRIPTION, "Looks up the host name of an IP address."},
    {res::IDS_GETHOST_IP_ADDRESS, "IP Address:"},
    {res::IDS_GETHOST_HOST_NAME, "Host Name:"},
    {res::IDS_SENDICMP_CAPTION, "Send ICMP"},
    {res::IDS_SENDICMP_DESCRIPTION, "Sends an ICMP echo request to a host."},
    {res::IDS_SENDICMP_HOST, "Host Name or IP Address:"},
    {res::IDS_SENDICMP_SEND, "Send"},
    {res::IDS_SENDICMP_STATUS, "Status:"},
    {res::IDS_COLLECT_CAPTION, "Collect Hosts"},
    {res::IDS_COLLECT_START, "Start"},
    {res::IDS_COLLECT_START_IP, "Start IP Address:"},
    {res::IDS_COLLECT_DESCRIPTION,
     "Finds running hosts by sending an ICMP echo request to each address below."},
    {res::IDS_COLLECT_END_IP, "End IP Address:"},
    {res::IDS_COLLECT_RANGE_SIGN, "～"},  // U+FF5E FULLWIDTH TILDE
    {res::IDS_COLLECT_TIMEOUT, "ICMP reply timeout:"},
    {res::IDS_COLLECT_MSEC, "ms"},
    {res::IDS_COLLECT_NETMASK, "Netmask:"},
    {res::IDS_COLLECTPROC_CAPTION, "Collecting Hosts"},
    {res::IDS_COLLECTPROC_STOP, "Stop"},
    {res::IDS_COLLECTPROC_PROGRESS, "Progress:"},
    {res::IDS_COLLECTPROC_ADDRESS_INIT, "000.000.000.000"},
    {res::IDS_COLLECTPROC_CHECKING, "Checking:"},
    // Formats.
    {res::IDS_FMT_CHECK_IP_ADDRESS, "Checking IP address %1"},
    {res::IDS_FMT_ICMP_INIT_ERROR, "ICMP_Init(): error:(%1)%2"},
    {res::IDS_FMT_SENDTO_ERROR, "Could not send the magic packet: %1"},
    {res::IDS_FMT_VERSION, "%1 Ver.%2.%3"},
    {res::IDS_FMT_HOST_ALIVE, "Host %1 is alive."},
    {res::IDS_FMT_HOST_NOT_ALIVE, "Host %1 is not alive."},
};

// Only ids listed in kQuotedTexts are checked here; a table entry missing from the list is covered
// only by the generic tests below.
TEST(StringTable, EnglishTextsAreTheProgramsOwn) {
    for (const Quoted& quoted : kQuotedTexts) {
        EXPECT_EQ(English(quoted.id).toStdString(), quoted.english) << "string " << quoted.id;
    }
}

// nudgerctl prints the engine's English texts; the window shows these entries. A text changed
// on one side only would make a script and a user of the window read different words.
TEST(StringTable, EnglishOfEveryEngineTextIsTheEnginesText) {
    // Each engine text must appear in the table, with the same English and some Japanese.
    for (const engine::EnglishText& text : engine::kEnglishTexts) {
        const res::StringEntry* entry = res::FindString(text.id);
        // ASSERT ends the test on a missing entry, because the next line dereferences it.
        ASSERT_NE(entry, nullptr) << "string " << text.id << " is not in the table";
        // EXPECT_STREQ compares the characters, not the pointers, so the two sides may hold
        // separate copies of the text.
        EXPECT_STREQ(entry->english, text.text) << "string " << text.id;
        // Checks the same text again through res::String, so that the lookup by language agrees
        // with the raw entry.
        EXPECT_EQ(English(text.id), QString::fromUtf8(text.text)) << "string " << text.id;
        // QString treats a null and an empty string as equal, so this fails for any empty Japanese
        // text and not only for a missing one.
        EXPECT_NE(Japanese(text.id), QString()) << "string " << text.id;
    }
}

TEST(StringTable, EveryEntryHasBothLanguagesAndIdsAreUnique) {
    // insert(...).second is false when the id is already in the set, which catches duplicates
    // wherever they sit in the table.
    std::set<int> ids;
    for (const res::StringEntry& entry : res::AllStrings()) {
        EXPECT_TRUE(ids.insert(entry.id).second) << "id " << entry.id << " twice";
        // The English side is read straight from the entry; the Japanese side goes through the
        // lookup, as the program reads it.
        EXPECT_FALSE(QString::fromUtf8(entry.english).isEmpty()) << "string " << entry.id;
        EXPECT_FALSE(Japanese(entry.id).isEmpty()) << "string " << entry.id;
        // Valid UTF-8 survives a round trip; a broken sequence becomes U+FFFD.
        EXPECT_FALSE(QString::fromUtf8(entry.english).contains(QChar::ReplacementCharacter))
            << "string " << entry.id;
        // The same U+FFFD check applies to the Japanese text, which is the side most likely to
        // hold multi-byte sequences.
        EXPECT_FALSE(Japanese(entry.id).contains(QChar::ReplacementCharacter))
            << "string " << entry.id;
    }
    // Ascending order by id. is_sorted with < allows equal neighbours, and those are caught by the
    // set above.
    EXPECT_TRUE(std::is_sorted(res::AllStrings().begin(), res::AllStrings().end(),
                               [](const auto& a, const auto& b) { return a.id < b.id; }));
}

// Forms a native speaker would not write, as the old English texts had them.
TEST(StringTable, EnglishTextsUseNoneOfTheOldAwkwardForms) {
    // The first alternative matches a bracketed mnemonic such as "(&F)", the Japanese menu form,
    // in English text. The ^ anchors apply only at the start of the whole text because no
    // multiline option is set, so "Please " is flagged only when it opens a text.
    const QRegularExpression awkward(QStringLiteral(
        "\\(&.\\)|Can not|Reflesh|regist |^Please |^It is |does not use|Different format|Ip "
        "Address|Mac Address|ARP command"));
    for (const res::StringEntry& entry : res::AllStrings()) {
        // Each entry's raw English is decoded from UTF-8 before matching, so the pattern sees
        // characters rather than bytes.
        const QString english = QString::fromUtf8(entry.english);
        EXPECT_FALSE(english.contains(awkward)) << "string " << entry.id << ": " << entry.english;
    }
}

// The ids are chosen around real ones: 100, 105 and 118 fall between used ids in the 101 to 143
// range, and 32778 falls between 32777 and 32779. Zero, a negative id and 65535 test the edges.
TEST(StringTable, UnknownIdsGiveEmptyText) {
    // 22008 and 22009 glued the other-network and remove questions, now whole sentences.
    for (int id : {0, 100, 105, 118, 20000, 22008, 22009, 32778, 65535, -1}) {
        // An unknown id yields an empty text in both languages rather than a placeholder or the
        // other language's text.
        EXPECT_TRUE(English(id).isEmpty()) << id;
        EXPECT_TRUE(Japanese(id).isEmpty()) << id;
        // FindString returns nullptr for an unknown id; the engine test above relies on that
        // before dereferencing.
        EXPECT_EQ(res::FindString(id), nullptr) << id;
    }
}

// Texts that read the same in Japanese: symbols, the program name, template placeholders and
// formats made only of conversions and punctuation.
const std::set<int> kSameInBothLanguages = {
    res::IDS_BUTTON_OK,          res::IDS_MAIN_CAPTION,
    res::IDS_COLLECT_RANGE_SIGN, res::IDS_COLLECTPROC_ADDRESS_INIT,
    res::IDS_FMT_SENDTO_ERROR,   res::IDS_FMT_VERSION,
};

// The pattern spans the Unicode hiragana and katakana blocks (U+3040 to U+30FF), the common CJK
// ideographs (U+4E00 to U+9FFF) and the fullwidth forms (U+FF01 to U+FF5E). One such character
// anywhere is enough.
TEST(StringTable, JapaneseTextsAreTranslated) {
    const QRegularExpression japaneseScript(
        QStringLiteral("[\\x{3040}-\\x{30FF}\\x{4E00}-\\x{9FFF}\\x{FF01}-\\x{FF5E}]"));
    for (const res::StringEntry& entry : res::AllStrings()) {
        // count on a set is 0 or 1, so this skips exactly the entries listed in
        // kSameInBothLanguages.
        if (kSameInBothLanguages.count(entry.id) != 0) {
            continue;
        }
        // Catches a Japanese text that is a copy of the English text.
        EXPECT_NE(English(entry.id), Japanese(entry.id)) << "string " << entry.id;
        // Catches a text that differs from the English but is still written only in Latin script.
        EXPECT_TRUE(Japanese(entry.id).contains(japaneseScript))
            << "string " << entry.id << " has no Japanese: " << Japanese(entry.id).toStdString();
    }
}

// The placeholders of a text, sorted: a translation may reorder them, never drop or add one.
std::vector<QString> Placeholders(const QString& text) {
    // Only %1 to %9 are matched, one digit each, so "%10" would be read as %1 followed by 0. The
    // static pattern is compiled once for all calls.
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    std::vector<QString> found;
    // globalMatch walks the non-overlapping matches from left to right.
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        // captured() with no argument is the whole match, for example "%2".
        found.push_back(it.next().captured());
    }
    // Sorting makes order irrelevant: "%2 は %1" and "%1 and %2" both give [%1, %2]. Duplicates are
    // kept, so "%1/%1" gives two entries, and a translation that used %1 only once would not match
    // it.
    std::sort(found.begin(), found.end());
    return found;
}

// For every entry, the placeholder multiset and the number of newlines must match between the
// languages.
TEST(StringTable, TranslationsKeepPlaceholdersAndLineBreaks) {
    for (const res::StringEntry& entry : res::AllStrings()) {
        const QString english = QString::fromUtf8(entry.english);
        const QString japanese = Japanese(entry.id);
        EXPECT_EQ(Placeholders(english), Placeholders(japanese)) << "string " << entry.id;
        // Line breaks are counted, not placed, so a translation may break a line at a different
        // point but must keep the same number of lines.
        EXPECT_EQ(english.count(QLatin1Char('\n')), japanese.count(QLatin1Char('\n')))
            << "string " << entry.id;
        // Only the English side is checked for carriage returns here.
        EXPECT_FALSE(english.contains(QLatin1Char('\r'))) << "string " << entry.id;
    }
}

// Every placeholder is positional, in every language: a printf conversion (%s, %u, %02u)
// left in a text would be shown as it stands.
TEST(StringTable, EveryPercentSignIsAPositionalPlaceholder) {
    // The negative lookahead flags a % not followed by 1 to 9, for example "%s", "%u", "%0", a
    // trailing "%", or the first sign of "%%".
    const QRegularExpression other(QStringLiteral("%(?![1-9])"));
    for (const res::StringEntry& entry : res::AllStrings()) {
        // Every language that res::OfferedLanguages returns is checked, not just the two compared
        // above.
        for (const Language& language : res::OfferedLanguages()) {
            const QString text = res::String(entry.id, language);
            EXPECT_FALSE(text.contains(other))
                << "string " << entry.id << " (" << language.Tag() << "): " << text.toStdString();
        }
    }
}

TEST(Format, FillsEachPlaceholderWithItsArgument) {
    struct Case {
        const char* format;
        std::initializer_list<QString> args;
        const char* expected;
    };
    // Cases traced through FormatText. A missing argument becomes empty ("%1 and %2" with one
    // argument gives "one and "). Extra arguments are dropped. A placeholder may repeat. Text
    // inserted for %1 is not scanned again ("%2" stays literal in the result). Percent signs that
    // are not %1 to %9 pass through unchanged.
    const Case cases[] = {
        {"%1 Ver.%2.%3", {"Nudger", "2", "04"}, "Nudger Ver.2.04"},
        {"ICMP_Init(): error:(%1)%2",
         {"13", "Permission denied"},
         "ICMP_Init(): error:(13)Permission denied"},
        {"%2 は %1", {"one", "two"}, "two は one"},  // a language reorders them
        {"%1/%1", {"a"}, "a/a"},
        {"%1 and %2", {"one"}, "one and "},  // a missing argument is empty
        {"%1", {"a", "b"}, "a"},             // extra arguments are ignored
        {"%1 %2", {"%2", "x"}, "%2 x"},      // arguments are never read as placeholders
        {"100% done, %0 %a %", {}, "100% done, %0 %a %"},
    };
    // Each case is checked separately, and the failure message shows its format so it is easy to
    // find.
    for (const Case& c : cases) {
        // FormatText works on a given text. res::Format, used below, first looks its id up in the
        // current language.
        EXPECT_EQ(res::FormatText(QString::fromUtf8(c.format), c.args).toStdString(), c.expected)
            << c.format;
    }
    // Format reads the process-wide language, so it is set explicitly here rather than taken from
    // whatever an earlier test left behind.
    res::SetLanguage(Language::English);
    EXPECT_EQ(res::Format(res::IDS_FMT_CHECK_IP_ADDRESS, {QStringLiteral("10.0.0.9")}),
              QStringLiteral("Checking IP address 10.0.0.9"));
    EXPECT_EQ(
        res::Format(res::IDS_CONFIRM_DELETE, {QStringLiteral("pc01"), QStringLiteral("10.0.0.5")}),
        QStringLiteral("pc01(10.0.0.5) will be removed. Are you sure?"));
    // The same ids in Japanese show that the arguments land where the Japanese word order puts
    // them.
    res::SetLanguage(Language::Japanese);
    EXPECT_EQ(res::Format(res::IDS_FMT_HOST_ALIVE, {QStringLiteral("pc01")}),
              QStringLiteral("ホスト pc01 は稼働しています。"));
    // The sentences once glued from pieces read as they did.
    EXPECT_EQ(
        res::Format(res::IDS_CONFIRM_DELETE, {QStringLiteral("pc01"), QStringLiteral("10.0.0.5")}),
        QStringLiteral("pc01(10.0.0.5) を削除してもよろしいですか？"));
    // The other-network question is a single text with both placeholders, formatted in one call.
    EXPECT_EQ(
        res::Format(res::IDS_OTHER_NETWORK, {QStringLiteral("pc01"), QStringLiteral("10.0.0.5")}),
        QStringLiteral(
            "pc01(10.0.0.5)は別のネットワークにあります。マジック パケットを送信しますか？"));
    // Put back to English; the EXPECTs above do not abort the test, so this line always runs.
    res::SetLanguage(Language::English);
}

// --- Language choice ----------------------------------------------------------------------------

class LocaleVariables : public ::testing::Test {
  protected:
    // The four variables that the tests set and that LanguageFromEnvironment is tested against;
    // the fixture saves and restores exactly these.
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};

    // Records each variable before the test and keeps "unset" (nullopt) apart from "set to an
    // empty string".
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // The value is copied now, because the pointer getenv returns may not stay valid after
            // a later setenv.
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    // Restores every saved variable, unsetting those that were unset, so one test's settings never
    // leak into later tests in the same process.
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            Set(name.c_str(), value ? value->c_str() : nullptr);
        }
    }
    // nullptr means unset. Otherwise setenv with overwrite 1 replaces any existing value. setenv
    // and unsetenv are POSIX calls.
    static void Set(const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

  private:
    // Keyed by variable name; filled in SetUp and consumed in TearDown.
    std::map<std::string, std::optional<std::string>> saved_;
};

// GNU LANGUAGE: its first Japanese or English entry decides, over LANG, unless the locale is
// C (or unset), where LANGUAGE counts for nothing.
TEST_F(LocaleVariables, LanguageListChoosesAsOtherDesktopProgramsDo) {
    // Traces: "fr:ja:en" skips French, which is not offered, and takes ja. "fr:de" has no offered
    // entry, so LANG ja_JP decides. With LANG "C", "C.UTF-8" or unset, LANGUAGE is ignored and
    // English results. "x-pseudo" anywhere before an offered language selects the pseudo language.
    const struct {
        const char* language;
        const char* lang;
        Language expected;
    } cases[] = {
        {"ja:en", "en_US.UTF-8", Language::Japanese},
        {"ja_JP", "en_US.UTF-8", Language::Japanese},
        {"fr:ja:en", "en_US.UTF-8", Language::Japanese},  // French is not offered
        {"en:ja", "ja_JP.UTF-8", Language::English},
        {"en_GB", "ja_JP.UTF-8", Language::English},
        {"fr:de", "ja_JP.UTF-8", Language::Japanese},  // none offered: the locale decides
        {"", "ja_JP.UTF-8", Language::Japanese},
        {"ja:en", "C", Language::English},
        {"ja:en", "C.UTF-8", Language::English},
        {"ja:en", nullptr, Language::English},
        {"x-pseudo", "en_US.UTF-8", Language::Pseudo},  // how the program starts in it
        {"fr:x-pseudo:ja", "ja_JP.UTF-8", Language::Pseudo},
    };
    // LC_ALL and LC_MESSAGES are cleared so that only LANGUAGE and LANG vary across these cases.
    Set("LC_ALL", nullptr);
    Set("LC_MESSAGES", nullptr);
    for (const auto& c : cases) {
        // An empty c.language sets LANGUAGE to the empty string rather than unsetting it; that
        // case expects LANG to decide.
        Set("LANGUAGE", c.language);
        Set("LANG", c.lang);
        // The variables are read on each call, so setting them in the loop is enough for each case
        // to take effect.
        EXPECT_EQ(res::LanguageFromEnvironment(), c.expected)
            << "LANGUAGE=" << c.language << " LANG=" << (c.lang ? c.lang : "(unset)");
    }
}

// The first non-empty one of LC_ALL, LC_MESSAGES and LANG decides. Traces: LC_ALL "C" beats LANG
// ja_JP and gives English. LC_MESSAGES ja_JP beats LANG C.UTF-8. Empty values are skipped, so LANG
// decides. "jam" counts as Japanese because it starts with "ja". fr_FR, and no variable at all,
// fall back to English.
TEST_F(LocaleVariables, FirstVariableThatIsSetDecides) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", Language::Japanese},
        {nullptr, nullptr, "ja", Language::Japanese},
        {nullptr, nullptr, "en_US.UTF-8", Language::English},
        {nullptr, nullptr, nullptr, Language::English},
        {"C", nullptr, "ja_JP.UTF-8", Language::English},
        {"ja_JP.eucJP", nullptr, "en_US.UTF-8", Language::Japanese},
        {nullptr, "ja_JP.UTF-8", "C.UTF-8", Language::Japanese},
        {nullptr, "en_GB.UTF-8", "ja_JP.UTF-8", Language::English},
        {"", "", "ja_JP.UTF-8", Language::Japanese},  // empty counts as not set
        {nullptr, nullptr, "jam", Language::Japanese},
        {nullptr, nullptr, "fr_FR.UTF-8", Language::English},
    };
    // LANGUAGE is unset so that it cannot override the locale in any of these cases.
    Set("LANGUAGE", nullptr);
    for (const Case& c : cases) {
        Set("LC_ALL", c.lcAll);
        Set("LC_MESSAGES", c.lcMessages);
        Set("LANG", c.lang);
        EXPECT_EQ(res::LanguageFromEnvironment(), c.expected)
            << "LC_ALL=" << (c.lcAll ? c.lcAll : "(unset)")
            << " LC_MESSAGES=" << (c.lcMessages ? c.lcMessages : "(unset)")
            << " LANG=" << (c.lang ? c.lang : "(unset)");
    }
}

TEST(Language, StringFollowsTheCurrentLanguage) {
    // The language in force is saved so that the end of the test can hand it back unchanged.
    const Language before = res::CurrentLanguage();
    res::SetLanguage(Language::Japanese);
    EXPECT_EQ(res::CurrentLanguage(), Language::Japanese);
    // The one-argument String follows the current language, so it must equal the explicit Japanese
    // lookup.
    EXPECT_EQ(res::String(res::IDS_SELECT_HOST), Japanese(res::IDS_SELECT_HOST));
    res::SetLanguage(Language::English);
    EXPECT_EQ(res::String(res::IDS_SELECT_HOST), QStringLiteral("Select a host first."));
    // Restores the saved language for later tests.
    res::SetLanguage(before);
}

// --- Menus, accelerators, tool bar --------------------------------------------------------------

// A menu written as commands, 0 for a separator.
std::vector<int> Commands(const res::Popup& popup) {
    // Flattens a pop-up into its command ids and checks, entry by entry, that IsSeparator agrees
    // with command 0, so comparing the id lists covers the separators too.
    std::vector<int> commands;
    for (const res::MenuEntry& entry : popup.entries) {
        commands.push_back(entry.command);
        EXPECT_EQ(entry.IsSeparator(), entry.command == 0);
    }
    return commands;
}

TEST(Menus, MainMenuHasItsPopupsItemsAndSeparatorsInOrder) {
    // The main menu has exactly four pop-ups; ASSERT guards the indexing that follows.
    const std::vector<res::Popup>& menu = res::Menu129();
    ASSERT_EQ(menu.size(), 4u);
    EXPECT_EQ(English(menu[0].titleId), QStringLiteral("&File"));
    EXPECT_EQ(English(menu[1].titleId), QStringLiteral("&Edit"));
    EXPECT_EQ(English(menu[2].titleId), QStringLiteral("&View"));
    EXPECT_EQ(English(menu[3].titleId), QStringLiteral("&Tools"));
    EXPECT_EQ(Commands(menu[0]), (std::vector<int>{57665}));
    EXPECT_EQ(Commands(menu[1]), (std::vector<int>{32777, 32779, 32780, 32781, 0, 57635, 57634,
                                                   57637, 57642, 0, 32838, 32840}));
    EXPECT_EQ(Commands(menu[2]), (std::vector<int>{32783, 32808, 32815, 32817}));
    // Shut Down and Suspend over SSH (33040, 33041) beside the Windows hosts' remote shutdown.
    EXPECT_EQ(Commands(menu[3]), (std::vector<int>{32785, 0, 32799, 32801, 32803, 32828, 0, 32836,
                                                   0, 33040, 33041, 0, 32830, 0, 32795}));
}

TEST(Menus, ContextMenuHasItsOwnOrderAndSpelling) {
    // The context menu repeats commands from several main pop-ups in one list, with separators
    // between the groups.
    const res::Popup& menu = res::Menu136();
    EXPECT_EQ(English(menu.titleId), QStringLiteral("&Edit"));
    EXPECT_EQ(Commands(menu), (std::vector<int>{32777, 32779, 32780, 32781, 0,     57635, 57634,
                                                57637, 57642, 0,     32838, 32840, 0,     32783,
                                                32808, 32815, 32817, 0,     32785, 0,     33040,
                                                33041, 0,     32830}));
    // Captions are keyed by command; every separator maps to key 0, and English(0) is empty, as
    // the unknown-id test shows.
    std::map<int, QString> captions;
    for (const res::MenuEntry& entry : menu.entries) {
        captions[entry.command] = English(entry.captionId);
    }
    EXPECT_EQ(captions[32783], QStringLiteral("&Refresh\tCtrl+R"));
    EXPECT_EQ(captions[32785], QStringLiteral("&Wake Up\tCtrl+W"));
    EXPECT_EQ(captions[32830], QStringLiteral("&Shut Down Windows Hosts"));
    EXPECT_EQ(captions[33040], QStringLiteral("Shut &Down over SSH"));
    EXPECT_EQ(captions[33041], QStringLiteral("S&uspend over SSH"));
}

TEST(Menus, HelpMenuCarriesTheAboutItem) {
    // The help pop-up holds only the About item, whose command is outside kAllCommands and is
    // exempted below.
    const res::Popup& help = res::HelpMenu();
    ASSERT_EQ(help.entries.size(), 1u);
    EXPECT_EQ(help.entries[0].command, res::IDM_ABOUTBOX);
    EXPECT_EQ(help.entries[0].captionId, res::IDS_ABOUTBOX);
    EXPECT_FALSE(Japanese(help.titleId).isEmpty());
}

// Collects the main pop-ups, the context menu and the help menu, so each menu check runs over all
// of them. The pointers refer to the objects behind the references these functions return.
std::vector<const res::Popup*> AllMenus() {
    std::vector<const res::Popup*> menus;
    for (const res::Popup& popup : res::Menu129()) {
        menus.push_back(&popup);
    }
    menus.push_back(&res::Menu136());
    menus.push_back(&res::HelpMenu());
    return menus;
}

// The mnemonic letter of a caption in the form its language's menus use, upper case: English
// marks the letter itself ("Cu&t\tCtrl+X" -> "T"), Japanese adds it in brackets
// ("切り取り(&T)\tCtrl+X" -> "T"). Empty when the caption has another form, or more than one.
QString Mnemonic(const QString& caption, Language language) {
    // English form: exactly one '&' followed by a letter, with no '(' or other '&' in the caption.
    // "Cu&t" gives "t". "Open (&O)" fails because of the bracket.
    static const QRegularExpression english(QStringLiteral("^[^&(]*&([A-Za-z])[^&(]*$"));
    // Japanese form: exactly one "(&X)" with an upper-case letter and no other '&'. "切り取り(&T)"
    // gives "T".
    static const QRegularExpression japanese(QStringLiteral("^[^&]*\\(&([A-Z])\\)[^&]*$"));
    // indexOf returns -1 when there is no tab, and left(-1) returns the whole string, so a caption
    // without a key text is matched as it stands.
    const QString text = caption.left(caption.indexOf(QLatin1Char('\t')));
    const auto match = (language == Language::English ? english : japanese).match(text);
    // The letter is upper-cased so that "&t" in English and "(&T)" in Japanese compare equal.
    return match.hasMatch() ? match.captured(1).toUpper() : QString();
}
// Returns the text after the tab, for example "Ctrl+C" from "&Copy\tCtrl+C", or an empty string
// when the caption has no tab.
QString KeyText(const QString& caption) {
    const qsizetype tab = caption.indexOf(QLatin1Char('\t'));
    return tab < 0 ? QString() : caption.mid(tab + 1);
}

// For each pop-up: the title has a mnemonic in both forms. Every item has both captions, the same
// mnemonic and key text, and a trailing "..." on both sides or neither. Mnemonics are unique
// within each pop-up except the context menu.
TEST(Menus, CaptionsExistInBothLanguagesWithTheSameMnemonicAndKey) {
    for (const res::Popup* popup : AllMenus()) {
        const QString title = English(popup->titleId);
        EXPECT_FALSE(Mnemonic(title, Language::English).isEmpty()) << title.toStdString();
        EXPECT_EQ(Mnemonic(title, Language::English),
                  Mnemonic(Japanese(popup->titleId), Language::Japanese))
            << Japanese(popup->titleId).toStdString();
        // Letters seen so far in this pop-up; the set is rebuilt for each pop-up, so two pop-ups
        // may share a letter.
        std::set<QString> letters;
        for (const res::MenuEntry& entry : popup->entries) {
            if (entry.IsSeparator()) {
                // A separator must not carry a caption id.
                EXPECT_EQ(entry.captionId, 0);
                continue;
            }
            const QString english = English(entry.captionId);
            const QString japanese = Japanese(entry.captionId);
            // ASSERT stops the test here, because an empty caption would give a meaningless
            // mnemonic below.
            ASSERT_FALSE(english.isEmpty()) << "command " << entry.command;
            ASSERT_FALSE(japanese.isEmpty()) << "command " << entry.command;
            const QString letter = Mnemonic(english, Language::English);
            EXPECT_FALSE(letter.isEmpty()) << english.toStdString();
            // The context menu is exempted by comparing addresses, which works because AllMenus
            // stored the same &res::Menu136().
            EXPECT_TRUE(letters.insert(letter).second || popup == &res::Menu136())
                << "mnemonic twice in a pop-up: " << english.toStdString();
            EXPECT_EQ(letter, Mnemonic(japanese, Language::Japanese)) << japanese.toStdString();
            // The key text is compared literally, so a Japanese caption must keep "Ctrl+X"
            // untranslated after its tab.
            EXPECT_EQ(KeyText(english), KeyText(japanese)) << japanese.toStdString();
            EXPECT_EQ(english.endsWith(QStringLiteral("...")),
                      japanese.endsWith(QStringLiteral("...")))
                << japanese.toStdString();
        }
    }
}

TEST(Menus, EveryCommandHasAStatusPromptInBothLanguages) {
    // A set of the command ids, used both to count distinct commands and for membership tests.
    std::set<int> known(res::kAllCommands.begin(), res::kAllCommands.end());
    // Exactly 25 distinct commands.
    EXPECT_EQ(known.size(), 25u);
    // A command's status prompt is the string whose id equals the command id, in both languages.
    for (int command : res::kAllCommands) {
        EXPECT_FALSE(English(command).isEmpty()) << command;
        EXPECT_FALSE(Japanese(command).isEmpty()) << command;
    }
    // Every command reachable from a menu, the tool bar or a key is one of them.
    for (const res::Popup* popup : AllMenus()) {
        for (const res::MenuEntry& entry : popup->entries) {
            // The About command is the one menu command allowed outside kAllCommands.
            if (!entry.IsSeparator() && entry.command != res::IDM_ABOUTBOX) {
                EXPECT_EQ(known.count(entry.command), 1u) << entry.command;
            }
        }
    }
    // Tool bar buttons must use known commands as well.
    for (int command : res::ToolbarCommands()) {
        EXPECT_EQ(known.count(command), 1u) << command;
    }
    // So must the commands bound to keys.
    for (const res::Accelerator& accelerator : res::AcceleratorTable142()) {
        EXPECT_EQ(known.count(accelerator.command), 1u) << accelerator.command;
    }
    // And every command of the table is in the main menu.
    std::set<int> inMainMenu;
    // Gathers every id of the main menu, separators included, so each command of kAllCommands can
    // be looked up.
    for (const res::Popup& popup : res::Menu129()) {
        for (const res::MenuEntry& entry : popup.entries) {
            inMainMenu.insert(entry.command);
        }
    }
    for (int command : res::kAllCommands) {
        EXPECT_EQ(inMainMenu.count(command), 1u) << command;
    }
}

// Ten accelerators, each bound to a different command; Delete is the only one with no modifier.
TEST(Accelerators, TableHoldsTheCtrlKeysAndDelete) {
    const std::map<int, QKeySequence> expected = {
        {32781, QKeySequence(Qt::Key_Delete)},
        {57635, QKeySequence(QStringLiteral("Ctrl+X"))},
        {57634, QKeySequence(QStringLiteral("Ctrl+C"))},
        {57637, QKeySequence(QStringLiteral("Ctrl+V"))},
        {57642, QKeySequence(QStringLiteral("Ctrl+A"))},
        {32838, QKeySequence(QStringLiteral("Ctrl+U"))},
        {32840, QKeySequence(QStringLiteral("Ctrl+D"))},
        {32783, QKeySequence(QStringLiteral("Ctrl+R"))},
        {32808, QKeySequence(QStringLiteral("Ctrl+P"))},
        {32785, QKeySequence(QStringLiteral("Ctrl+W"))},
    };
    std::map<int, QKeySequence> actual;
    for (const res::Accelerator& accelerator : res::AcceleratorTable142()) {
        // emplace reports false when the command is already in the map, so a command bound to two
        // keys is caught.
        EXPECT_TRUE(actual.emplace(accelerator.command, accelerator.key).second)
            << accelerator.command << " twice";
        // Each binding is a single key combination, never a multi-key chord.
        ASSERT_EQ(accelerator.key.count(), 1);
    }
    EXPECT_EQ(actual, expected);
    // operator[] on the sequence gives its first key combination, whose modifiers must be none for
    // Delete.
    EXPECT_EQ(actual[32781][0].keyboardModifiers(), Qt::NoModifier);
}

// The key text after the tab in every English caption must be exactly the accelerator's portable
// text, and must be empty for a command without an accelerator.
TEST(Accelerators, MenuKeyTextsNameTheKeysOfTheTable) {
    std::map<int, QString> keyOf;
    for (const res::Accelerator& accelerator : res::AcceleratorTable142()) {
        // PortableText gives the same spelling on every platform, for example "Ctrl+X", matching
        // how the captions are written.
        keyOf[accelerator.command] = accelerator.key.toString(QKeySequence::PortableText);
    }
    for (const res::Popup* popup : AllMenus()) {
        for (const res::MenuEntry& entry : popup->entries) {
            if (entry.IsSeparator()) {
                continue;
            }
            const QString shown = KeyText(English(entry.captionId));
            // count is checked first so that looking up a command with no key does not insert an
            // empty entry into keyOf.
            const QString key = keyOf.count(entry.command) ? keyOf[entry.command] : QString();
            EXPECT_EQ(shown, key) << "command " << entry.command;
        }
    }
}

TEST(Toolbar, ButtonsAndSeparatorsInOrder) {
    // The layout lists buttons with 0 for each separator.
    EXPECT_EQ(res::ToolbarLayout(),
              (std::vector<int>{32777, 32779, 32780, 32781, 0, 57635, 57634, 57637, 0, 32838, 32840,
                                0, 32783, 32808, 0, 32815, 32817, 0, 32785}));
    // ToolbarCommands is the layout with the separators dropped: 14 buttons.
    EXPECT_EQ(res::ToolbarCommands(),
              (std::vector<int>{32777, 32779, 32780, 32781, 57635, 57634, 57637, 32838, 32840,
                                32783, 32808, 32815, 32817, 32785}));
    for (std::size_t i = 0; i < res::ToolbarCommands().size(); ++i) {
        // A button's image index is its position among the buttons. 32808 is the eleventh button,
        // so its index is 10, which is the cell the pixmap test below copies.
        EXPECT_EQ(res::ToolbarImageIndex(res::ToolbarCommands()[i]), static_cast<int>(i));
    }
    // Commands that are not on the tool bar, and 0, give -1.
    EXPECT_EQ(res::ToolbarImageIndex(57642), -1);  // Select All has no button
    EXPECT_EQ(res::ToolbarImageIndex(0), -1);
}

// --- Images -------------------------------------------------------------------------------------

constexpr QRgb kBlue = 0xFF0000FF;

// A rough yellow: strong red, fairly strong green, weak blue.
bool IsYellowish(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) > 150 && qBlue(pixel) < 120;
}
// Counts the pixels that pass test. It takes a plain function pointer, so only captureless lambdas
// can be passed, which is how the callers below use it.
int CountPixels(const QImage& image, bool (*test)(QRgb)) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += test(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// Bitmap 138 is a 32×16 strip; 139 and 140 are single 16×16 bulbs. None has alpha, and each corner
// is the exact kBlue value (opaque pure blue in QRgb's ARGB order).
TEST(Images, BulbsAreOpaqueOnPureBlueWithLitAndUnlitInTheirPlaces) {
    const QImage strip = res::Bitmap(138);
    const QImage lit = res::Bitmap(139);
    const QImage unlit = res::Bitmap(140);
    ASSERT_EQ(strip.size(), QSize(32, 16));
    ASSERT_EQ(lit.size(), QSize(16, 16));
    ASSERT_EQ(unlit.size(), QSize(16, 16));
    for (const QImage* image : {&strip, &lit, &unlit}) {
        EXPECT_FALSE(image->hasAlphaChannel());
        // The last column: 15 for a bulb and 31 for the strip; row 15 is the bottom row of every
        // image, since all are 16 high.
        const int w = image->width() - 1;
        for (const QPoint corner : {QPoint(0, 0), QPoint(w, 0), QPoint(0, 15), QPoint(w, 15)}) {
            EXPECT_EQ(image->pixel(corner), kBlue);
        }
    }
    // Left of the strip is the not-active bulb, right the active one.
    EXPECT_EQ(strip.copy(0, 0, 16, 16), unlit);
    EXPECT_EQ(strip.copy(16, 0, 16, 16), lit);
    // The lit bulb has more than 20 yellowish pixels and the unlit bulb has none, which also tells
    // the two apart.
    EXPECT_GT(CountPixels(lit, IsYellowish), 20);
    EXPECT_EQ(CountPixels(unlit, IsYellowish), 0);
    // A bulb is a picture, not a blue square, and no bulb pixel is mistaken for the mask.
    const auto notBlue = [](QRgb p) { return p != kBlue; };
    // More than 60 non-blue pixels, so the unlit bulb is more than the blue background.
    EXPECT_GT(CountPixels(unlit, notBlue), 60);
    // Near-mask colours: red and green below 24 and blue above 230, yet not exactly kBlue. The
    // strip must contain none of them.
    const auto nearlyBlue = [](QRgb p) {
        return p != kBlue && qRed(p) < 24 && qGreen(p) < 24 && qBlue(p) > 230;
    };
    EXPECT_EQ(CountPixels(strip, nearlyBlue), 0);
}

TEST(Images, ToolbarStripHasFourteenDistinctButtonsOnTransparency) {
    // 224 pixels wide is 14 cells of 16, one for each tool bar button.
    const QImage strip = res::Bitmap(130);
    ASSERT_EQ(strip.size(), QSize(224, 16));
    ASSERT_TRUE(strip.hasAlphaChannel());
    std::vector<QImage> cells;
    for (int i = 0; i < 14; ++i) {
        // Cell i starts at x = i × 16; the last cell, i = 13, starts at x = 208.
        const QImage cell = strip.copy(i * 16, 0, 16, 16);
        // More than 30 fully opaque pixels shows that each cell draws something.
        const int opaque = CountPixels(cell, [](QRgb p) { return qAlpha(p) == 255; });
        // The light rim around dark outlines (alpha 150) lets the face show through too.
        const int clear = CountPixels(cell, [](QRgb p) { return qAlpha(p) <= 150; });
        EXPECT_GT(opaque, 30) << "button " << i;
        EXPECT_GT(clear, 20) << "button " << i << " has no background to show the face";
        // Each cell is compared with every earlier one, 91 pairs in all, so no two buttons share a
        // picture.
        for (const QImage& earlier : cells) {
            EXPECT_NE(cell, earlier) << "button " << i;
        }
        cells.push_back(cell);
    }
    // The Wakeup button is the lit bulb.
    EXPECT_GT(CountPixels(cells[13], IsYellowish), 20);
}

TEST(Images, AppIconAtEverySize) {
    // Six sizes, in ascending order.
    EXPECT_EQ(res::AppIconSizes(), (std::vector<int>{16, 32, 48, 64, 128, 256}));
    for (int size : res::AppIconSizes()) {
        const QImage icon = res::AppIconImage(size);
        ASSERT_EQ(icon.size(), QSize(size, size)) << size;
        // The corner is fully transparent and the centre fully opaque; for size 16 the centre is
        // (8, 8).
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << size;
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << size;
    }
    // A size that is not offered, and a bitmap id with no image, both give a null QImage rather
    // than a scaled or substitute picture.
    EXPECT_TRUE(res::AppIconImage(20).isNull());
    EXPECT_TRUE(res::Bitmap(137).isNull());
}

TEST(Images, ToolbarPixmapsAndWindowIcon) {
    // Creating QPixmap objects requires a QGuiApplication, so TestApp runs first.
    TestApp();  // pixmaps need the application object
    // The pixmap is converted back to ARGB32 so that it can be compared with cell 10 of strip 130,
    // the button index of 32808.
    EXPECT_EQ(res::ToolbarImage(32808).toImage().convertToFormat(QImage::Format_ARGB32),
              res::Bitmap(130).copy(10 * 16, 0, 16, 16));
    // A command with no button gives a null pixmap.
    EXPECT_TRUE(res::ToolbarImage(57642).isNull());
    const QIcon icon = res::AppIcon();
    // One pixmap for each of the six entries in AppIconSizes.
    EXPECT_EQ(icon.availableSizes().size(), 6);
    // 48 is one of the icon's own sizes, so the requested pixmap comes back at exactly 48×48.
    EXPECT_EQ(icon.pixmap(48, 48).size(), QSize(48, 48));
}

}  // namespace
