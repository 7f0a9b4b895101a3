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
    static int argc = 1;
    static char name[] = "Nudger";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return *app;
}

QString English(int id) {
    return res::String(id, Language::English);
}
QString Japanese(int id) {
    return res::String(id, Language::Japanese);
}

// --- The string table ---------------------------------------------------------------------------

struct Quoted {
    int id;
    const char* english;
};

// The English texts exactly as the program has always shown them, oddities included.
const std::vector<Quoted> kQuotedTexts = {
    {101, "Version Information Nudger(&A)..."},
    {102, "Can not find the MAC address from the ARP command output"},
    {103, "Failed to initialize the Windows socket."},
    {104, "Please enter the IP address"},
    {108, "Please select the host"},
    {109, "It is the other networks. Would you like to send?"},
    {110, "IP address is not set"},
    {111, "It is illegal MAC address"},
    {112, " Active"},
    {113, "Comment"},
    {114, "IP Address"},
    {115, "Netmask"},
    {116, "MAC Address"},
    {117, "Please select only one item"},
    {119, "Are you sure you want to delete?"},
    {120, "Can not find the IP address of the host"},
    {121, "Please enter the IP address or host name"},
    {122, "Can not find the host name of the IP address"},
    {123, "Host Name"},
    {126, "Over the maximum number of hosts registered"},
    {127, "Close"},
    {131, "Shut down the selected host.\nDo you really want?"},
    {132, "Remote Shutdown failed"},
    {133, "Host address is empty"},
    {134, "Double-clicking in the first column and to send the magic packet"},
    {135, "Can not obtain IP address"},
    {136,
     "Gather the host information by sending an ICMP to the address of the specified range.\n"
     "Are you sure?"},
    {137, "IP address collection"},
    {138, "ICMP does not use.\nPlease change the settings you want to use an external command."},
    {139, "Removes the selected host information.\nAre you sure?"},
    {140, "Host information collection has been canceled"},
    {141, "There is no data to be pasted."},
    {142, "Different format of the data to be pasted is."},
    {143, "Detect Count"},
    // Status prompts.
    {57665, "Exit the application"},
    {32777, "Add a new host at the end of the list"},
    {32779, "Insert the new host to the selected position in the list"},
    {32780, "Edit the information for the selected host"},
    {32781, "Remove the information from the selected host"},
    {57635, "Cut the line in the selection, and then copy it to the clipboard"},
    {57634, "A row in the selection, then copy it to the clipboard"},
    {57637, "Paste the line that you copied to the clipboard"},
    {57642, "Select all the rows of Host List."},
    {32838, "Move one line up the selected host information"},
    {32840, "Move one line down the selected host information"},
    {32783, "Updates the active status of the host"},
    {32808, "Re-display the active status of the selected host"},
    {32815, "Start auto update of the active status"},
    {32817, "Stop auto update of the active status"},
    {32785, "Send a magic packet to the selected host"},
    {32799, "Show Get IP Address dialog"},
    {32801, "Show Get MAC Address dialog"},
    {32803, "Show Get Host Name dialog"},
    {32828, "Show ICMP Send dialog"},
    {32836, "Collect a running information of the hosts in the LAN"},
    {32830, "Remote shutdown for Windows host"},
    {32795, "Show options setting dialog"},
    // Menu item captions.
    {res::IDS_MENU_EXIT, "Exit Application(&X)"},
    {res::IDS_MENU_APPEND, "Append(&A)..."},
    {res::IDS_MENU_INSERT, "Insert(&I)..."},
    {res::IDS_MENU_EDIT_HOST, "Edit(&E)..."},
    {res::IDS_MENU_REMOVE, "Remove(&R)\tDel"},
    {res::IDS_MENU_CUT, "Cut(&T)\tCtrl+X"},
    {res::IDS_MENU_COPY, "Copy(&C)\tCtrl+C"},
    {res::IDS_MENU_PASTE, "Paste(&P)\tCtrl+V"},
    {res::IDS_MENU_SELECT_ALL, "Select All(&S)\tCtrl+A"},
    {res::IDS_MENU_MOVE_UP, "Move Up(&U)\tCtrl+U"},
    {res::IDS_MENU_MOVE_DOWN, "Move Down(&D)\tCtrl+D"},
    {res::IDS_MENU_REFRESH, "Refresh(&R)\tCtrl+R"},
    {res::IDS_MENU_REFRESH_CONTEXT, "Reflesh(&R)\tCtrl+R"},
    {res::IDS_MENU_ACTIVE_CHECK, "Active Check(&C)\tCtrl+P"},
    {res::IDS_MENU_AUTO_REFRESH_START, "Auto Refresh Start(&A)"},
    {res::IDS_MENU_AUTO_REFRESH_STOP, "Auto Refresh Stop(&T)"},
    {res::IDS_MENU_WAKEUP, "Wakeup(&W)\tCtrl+W"},
    {res::IDS_MENU_GET_IP_ADDRESS, "Get Ip Address(&I)..."},
    {res::IDS_MENU_GET_MAC_ADDRESS, "Get Mac Address(&M)..."},
    {res::IDS_MENU_GET_HOST_NAME, "Get Host Name(&N)..."},
    {res::IDS_MENU_SEND_ICMP, "Send ICMP(&P)..."},
    {res::IDS_MENU_COLLECT_HOSTS, "Collect host information(&C)..."},
    {res::IDS_MENU_SHUTDOWN, "Shutdown Windows Host(&S)"},
    {res::IDS_MENU_OPTION, "Option(&O)..."},
    // Dialog captions and labels.
    {res::IDS_MAIN_CAPTION, "Nudger"},
    {res::IDS_ABOUT_CAPTION, "Version Info. Nudger"},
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
    {res::IDS_OPTION_CAPTION, "Option"},
    {res::IDS_OPTION_ICMP_TIMEOUT, "Response timeout ICMP:"},
    {res::IDS_OPTION_MILLISECONDS, "milliseconds"},
    {res::IDS_OPTION_MAX_HOSTS, "Max number of regist host:"},
    {res::IDS_OPTION_PORT, "Destination port number:"},
    {res::IDS_OPTION_PORT_NOTE, "Usually use the 7 (Echo)"},
    {res::IDS_OPTION_INIT_REFRESH, "At the start check the active status of the host in list."},
    {res::IDS_OPTION_NO_EXTERNAL_COMMAND, "Do not use the external command"},
    {res::IDS_OPTION_CHECK_SEGMENT, "Check before sending the magic packet to other network."},
    {res::IDS_OPTION_AUTO_REFRESH, "Enable Auto Refresh"},
    {res::IDS_OPTION_TIMER_INTERVAL, "Auto refresh interval:"},
    {res::IDS_OPTION_SECONDS, "seconds"},
    {res::IDS_OPTION_MARK_IMAGE, "Show active mark in the icon"},
    {res::IDS_OPTION_MARK_TEXT_STYLE, "Show active mark in a text"},
    {res::IDS_OPTION_BACK_COLOR, "Active mark:  Back Color"},
    {res::IDS_OPTION_TEXT_COLOR, "Text Color"},
    {res::IDS_OPTION_MARK_TEXT, "Mark Text"},
    {res::IDS_GETIP_CAPTION, "Get IP Address"},
    {res::IDS_GETIP_DESCRIPTION, "Get the IP address from the host name."},
    {res::IDS_GETIP_HOST_NAME, "Host Name:"},
    {res::IDS_GETIP_IP_ADDRESS, "IP Address:"},
    {res::IDS_GETIP_BUTTON, "Get IP Address"},
    {res::IDS_GETMAC_CAPTION, "Get MAC Address"},
    {res::IDS_GETMAC_DESCRIPTION, "Get the MAC address from the IP address or host name."},
    {res::IDS_GETMAC_HOST, "Host Name or IP Address:"},
    {res::IDS_GETMAC_MAC_ADDRESS, "MAC Address:"},
    {res::IDS_GETMAC_BUTTON, "Get MAC Address"},
    {res::IDS_GETMAC_NOTE, "Note: Should be the target host is running to get the MAC address"},
    {res::IDS_GETHOST_CAPTION, "Get Host Name"},
    {res::IDS_GETHOST_DESCRIPTION, "Gets the host name from IP address."},
    {res::IDS_GETHOST_IP_ADDRESS, "IP Address:"},
    {res::IDS_GETHOST_HOST_NAME, "Host Name:"},
    {res::IDS_SENDICMP_CAPTION, "Send ICMP"},
    {res::IDS_SENDICMP_DESCRIPTION, "Send an ICMP packet to the specified host."},
    {res::IDS_SENDICMP_HOST, "Host Name or IP Address:"},
    {res::IDS_SENDICMP_SEND, "Send"},
    {res::IDS_SENDICMP_STATUS, "Status:"},
    {res::IDS_COLLECT_CAPTION, "Host information collection"},
    {res::IDS_COLLECT_START, "Start"},
    {res::IDS_COLLECT_START_IP, "Start IP Address:"},
    {res::IDS_COLLECT_DESCRIPTION,
     "Search for a host of running by sending ICMP to the following address."},
    {res::IDS_COLLECT_END_IP, "End IP Address:"},
    {res::IDS_COLLECT_RANGE_SIGN, "\xEF\xBD\x9E"},  // U+FF5E FULLWIDTH TILDE
    {res::IDS_COLLECT_TIMEOUT, "Timeout of ICMP Reply:"},
    {res::IDS_COLLECT_MSEC, "msec"},
    {res::IDS_COLLECT_NETMASK, "Net Mask:"},
    {res::IDS_COLLECTPROC_CAPTION, "Host information collection progress"},
    {res::IDS_COLLECTPROC_STOP, "Stop"},
    {res::IDS_COLLECTPROC_PROGRESS, "Progress state:"},
    {res::IDS_COLLECTPROC_ADDRESS_INIT, "000.000.000.000"},
    {res::IDS_COLLECTPROC_CHECKING, "Address in check:"},
    // Formats.
    {res::IDS_FMT_CHECK_IP_ADDRESS, "Check IP Address %s"},
    {res::IDS_FMT_ICMP_INIT_ERROR, "ICMP_Init(): error:(%u)%s"},
    {res::IDS_FMT_SENDTO_ERROR, "sendto(): %s"},
    {res::IDS_FMT_VERSION, "%s Ver.%u.%02u"},
    {res::IDS_FMT_HOST_ALIVE, "Host %s is alive."},
    {res::IDS_FMT_HOST_NOT_ALIVE, "Host %s is not alive."},
    {res::IDS_FMT_OTHER_NETWORK, "%s(%s)%s"},
    {res::IDS_FMT_CONFIRM_DELETE, "%s(%s) %s"},
};

TEST(StringTable, EnglishTextsAreTheProgramsOwn) {
    for (const Quoted& quoted : kQuotedTexts) {
        EXPECT_EQ(English(quoted.id).toStdString(), quoted.english) << "string " << quoted.id;
    }
}

// nudgerctl prints the engine's English texts; the window shows these entries. A text changed
// on one side only would make a script and a user of the window read different words.
TEST(StringTable, EnglishOfEveryEngineTextIsTheEnginesText) {
    for (const engine::EnglishText& text : engine::kEnglishTexts) {
        const res::StringEntry* entry = res::FindString(text.id);
        ASSERT_NE(entry, nullptr) << "string " << text.id << " is not in the table";
        EXPECT_STREQ(entry->english, text.text) << "string " << text.id;
        EXPECT_EQ(English(text.id), QString::fromUtf8(text.text)) << "string " << text.id;
        EXPECT_NE(Japanese(text.id), QString()) << "string " << text.id;
    }
}

TEST(StringTable, EveryEntryHasBothLanguagesAndIdsAreUnique) {
    std::set<int> ids;
    for (const res::StringEntry& entry : res::AllStrings()) {
        EXPECT_TRUE(ids.insert(entry.id).second) << "id " << entry.id << " twice";
        EXPECT_FALSE(QString::fromUtf8(entry.english).isEmpty()) << "string " << entry.id;
        EXPECT_FALSE(QString::fromUtf8(entry.japanese).isEmpty()) << "string " << entry.id;
        // Valid UTF-8 survives a round trip; a broken sequence becomes U+FFFD.
        EXPECT_FALSE(QString::fromUtf8(entry.japanese).contains(QChar::ReplacementCharacter))
            << "string " << entry.id;
    }
    EXPECT_TRUE(std::is_sorted(res::AllStrings().begin(), res::AllStrings().end(),
                               [](const auto& a, const auto& b) { return a.id < b.id; }));
}

TEST(StringTable, UnknownIdsGiveEmptyText) {
    for (int id : {0, 100, 105, 118, 20000, 32778, 65535, -1}) {
        EXPECT_TRUE(English(id).isEmpty()) << id;
        EXPECT_TRUE(Japanese(id).isEmpty()) << id;
        EXPECT_EQ(res::FindString(id), nullptr) << id;
    }
}

// Texts that read the same in Japanese: symbols, the program name, template placeholders and
// formats made only of conversions and punctuation.
const std::set<int> kSameInBothLanguages = {
    res::IDS_BUTTON_OK,          res::IDS_MAIN_CAPTION,
    res::IDS_COLLECT_RANGE_SIGN, res::IDS_COLLECTPROC_ADDRESS_INIT,
    res::IDS_FMT_SENDTO_ERROR,   res::IDS_FMT_VERSION,
    res::IDS_FMT_OTHER_NETWORK,  res::IDS_FMT_CONFIRM_DELETE,
};

TEST(StringTable, JapaneseTextsAreTranslated) {
    const QRegularExpression japaneseScript(
        QStringLiteral("[\\x{3040}-\\x{30FF}\\x{4E00}-\\x{9FFF}\\x{FF01}-\\x{FF5E}]"));
    for (const res::StringEntry& entry : res::AllStrings()) {
        if (kSameInBothLanguages.count(entry.id) != 0) {
            continue;
        }
        EXPECT_NE(English(entry.id), Japanese(entry.id)) << "string " << entry.id;
        EXPECT_TRUE(Japanese(entry.id).contains(japaneseScript))
            << "string " << entry.id << " has no Japanese: " << entry.japanese;
    }
}

// The printf conversions (and the %1 %2 of QString::arg) in order; a translation that drops,
// adds or reorders one would print garbage or read the wrong argument.
std::vector<QString> Conversions(const QString& text) {
    static const QRegularExpression conversion(QStringLiteral("%(?:[0-9]*[sudx]|[0-9])"));
    std::vector<QString> found;
    for (auto it = conversion.globalMatch(text); it.hasNext();) {
        found.push_back(it.next().captured());
    }
    return found;
}

TEST(StringTable, TranslationsKeepFormatConversionsAndLineBreaks) {
    for (const res::StringEntry& entry : res::AllStrings()) {
        const QString english = QString::fromUtf8(entry.english);
        const QString japanese = QString::fromUtf8(entry.japanese);
        EXPECT_EQ(Conversions(english), Conversions(japanese)) << "string " << entry.id;
        EXPECT_EQ(english.count(QLatin1Char('\n')), japanese.count(QLatin1Char('\n')))
            << "string " << entry.id;
        EXPECT_FALSE(english.contains(QLatin1Char('\r'))) << "string " << entry.id;
    }
    EXPECT_EQ(Conversions(English(res::IDS_FMT_ICMP_INIT_ERROR)),
              (std::vector<QString>{QStringLiteral("%u"), QStringLiteral("%s")}));
    EXPECT_EQ(English(res::IDS_PROMPT_INTEGER_RANGE).arg(1).arg(10000),
              QStringLiteral("Please enter an integer between 1 and 10000."));
}

TEST(Format, FillsConversionsInTurn) {
    struct Case {
        const char* format;
        std::initializer_list<QString> args;
        const char* expected;
    };
    const Case cases[] = {
        {"%s Ver.%u.%02u", {"Nudger", "2", "4"}, "Nudger Ver.2.04"},
        {"%s Ver.%u.%02u", {"Nudger", "2", "12"}, "Nudger Ver.2.12"},
        {"%s Ver.%u.%02u", {"Nudger", "2", "123"}, "Nudger Ver.2.123"},
        {"ICMP_Init(): error:(%u)%s",
         {"13", "Permission denied"},
         "ICMP_Init(): error:(13)Permission denied"},
        {"%s(%s)%s", {"pc01", "10.0.0.5", "?"}, "pc01(10.0.0.5)?"},
        {"%5d|%-3s|%03d", {"42", "ab", "7"}, "   42|ab |007"},
        {"100%% %s", {"done"}, "100% done"},
        {"%s and %s", {"one"}, "one and "},  // a missing argument is empty
        {"%s", {"a", "b"}, "a"},             // extra arguments are ignored
        {"%s", {"%s %d"}, "%s %d"},          // arguments are never read as formats
        {"ratio 5%, trailing %", {}, "ratio 5%, trailing %"},
        {"%ld/%lu", {"-1", "2"}, "-1/2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(res::FormatText(QString::fromUtf8(c.format), c.args).toStdString(), c.expected)
            << c.format;
    }
    res::SetLanguage(Language::English);
    EXPECT_EQ(res::Format(res::IDS_FMT_CHECK_IP_ADDRESS, {QStringLiteral("10.0.0.9")}),
              QStringLiteral("Check IP Address 10.0.0.9"));
    res::SetLanguage(Language::Japanese);
    EXPECT_EQ(res::Format(res::IDS_FMT_HOST_ALIVE, {QStringLiteral("pc01")}),
              QStringLiteral("ホスト pc01 は稼働しています。"));
    res::SetLanguage(Language::English);
}

// --- Language choice ----------------------------------------------------------------------------

class LocaleVariables : public ::testing::Test {
  protected:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            Set(name.c_str(), value ? value->c_str() : nullptr);
        }
    }
    static void Set(const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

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
    const Language before = res::CurrentLanguage();
    res::SetLanguage(Language::Japanese);
    EXPECT_EQ(res::CurrentLanguage(), Language::Japanese);
    EXPECT_EQ(res::String(res::IDS_SELECT_HOST), Japanese(res::IDS_SELECT_HOST));
    res::SetLanguage(Language::English);
    EXPECT_EQ(res::String(res::IDS_SELECT_HOST), QStringLiteral("Please select the host"));
    res::SetLanguage(before);
}

// --- Menus, accelerators, tool bar --------------------------------------------------------------

// A menu written as commands, 0 for a separator.
std::vector<int> Commands(const res::Popup& popup) {
    std::vector<int> commands;
    for (const res::MenuEntry& entry : popup.entries) {
        commands.push_back(entry.command);
        EXPECT_EQ(entry.IsSeparator(), entry.command == 0);
    }
    return commands;
}

TEST(Menus, MainMenuHasItsPopupsItemsAndSeparatorsInOrder) {
    const std::vector<res::Popup>& menu = res::Menu129();
    ASSERT_EQ(menu.size(), 4u);
    EXPECT_EQ(English(menu[0].titleId), QStringLiteral("File(&F)"));
    EXPECT_EQ(English(menu[1].titleId), QStringLiteral("Edit(&E)"));
    EXPECT_EQ(English(menu[2].titleId), QStringLiteral("View(&V)"));
    EXPECT_EQ(English(menu[3].titleId), QStringLiteral("Tool(&T)"));
    EXPECT_EQ(Commands(menu[0]), (std::vector<int>{57665}));
    EXPECT_EQ(Commands(menu[1]), (std::vector<int>{32777, 32779, 32780, 32781, 0, 57635, 57634,
                                                   57637, 57642, 0, 32838, 32840}));
    EXPECT_EQ(Commands(menu[2]), (std::vector<int>{32783, 32808, 32815, 32817}));
    EXPECT_EQ(Commands(menu[3]), (std::vector<int>{32785, 0, 32799, 32801, 32803, 32828, 0, 32836,
                                                   0, 32830, 0, 32795}));
}

TEST(Menus, ContextMenuHasItsOwnOrderAndSpelling) {
    const res::Popup& menu = res::Menu136();
    EXPECT_EQ(English(menu.titleId), QStringLiteral("Edit(&E)"));
    EXPECT_EQ(Commands(menu), (std::vector<int>{32777, 32779, 32780, 32781, 0,     57635, 57634,
                                                57637, 57642, 0,     32838, 32840, 0,     32783,
                                                32808, 32815, 32817, 0,     32785, 0,     32830}));
    std::map<int, QString> captions;
    for (const res::MenuEntry& entry : menu.entries) {
        captions[entry.command] = English(entry.captionId);
    }
    EXPECT_EQ(captions[32783], QStringLiteral("Reflesh(&R)\tCtrl+R"));
    EXPECT_EQ(captions[32785], QStringLiteral("Wakeup(&W)\tCtrl+W"));
    EXPECT_EQ(captions[32830], QStringLiteral("Shutdown Windows Host(&S)"));
}

TEST(Menus, HelpMenuCarriesTheAboutItem) {
    const res::Popup& help = res::HelpMenu();
    ASSERT_EQ(help.entries.size(), 1u);
    EXPECT_EQ(help.entries[0].command, res::IDM_ABOUTBOX);
    EXPECT_EQ(help.entries[0].captionId, res::IDS_ABOUTBOX);
    EXPECT_FALSE(Japanese(help.titleId).isEmpty());
}

std::vector<const res::Popup*> AllMenus() {
    std::vector<const res::Popup*> menus;
    for (const res::Popup& popup : res::Menu129()) {
        menus.push_back(&popup);
    }
    menus.push_back(&res::Menu136());
    menus.push_back(&res::HelpMenu());
    return menus;
}

// "Cut(&T)\tCtrl+X" -> mnemonic "&T", key text "Ctrl+X".
QString Mnemonic(const QString& caption) {
    const auto match = QRegularExpression(QStringLiteral("\\(&.\\)")).match(caption);
    return match.hasMatch() ? match.captured() : QString();
}
QString KeyText(const QString& caption) {
    const qsizetype tab = caption.indexOf(QLatin1Char('\t'));
    return tab < 0 ? QString() : caption.mid(tab + 1);
}

TEST(Menus, CaptionsExistInBothLanguagesWithTheSameMnemonicAndKey) {
    for (const res::Popup* popup : AllMenus()) {
        for (const QString& title : {English(popup->titleId), Japanese(popup->titleId)}) {
            EXPECT_FALSE(Mnemonic(title).isEmpty()) << title.toStdString();
        }
        EXPECT_EQ(Mnemonic(English(popup->titleId)), Mnemonic(Japanese(popup->titleId)));
        for (const res::MenuEntry& entry : popup->entries) {
            if (entry.IsSeparator()) {
                EXPECT_EQ(entry.captionId, 0);
                continue;
            }
            const QString english = English(entry.captionId);
            const QString japanese = Japanese(entry.captionId);
            ASSERT_FALSE(english.isEmpty()) << "command " << entry.command;
            ASSERT_FALSE(japanese.isEmpty()) << "command " << entry.command;
            EXPECT_FALSE(Mnemonic(english).isEmpty()) << english.toStdString();
            EXPECT_EQ(Mnemonic(english), Mnemonic(japanese)) << japanese.toStdString();
            EXPECT_EQ(KeyText(english), KeyText(japanese)) << japanese.toStdString();
            EXPECT_EQ(english.endsWith(QStringLiteral("...")),
                      japanese.endsWith(QStringLiteral("...")))
                << japanese.toStdString();
        }
    }
}

TEST(Menus, EveryCommandHasAStatusPromptInBothLanguages) {
    std::set<int> known(res::kAllCommands.begin(), res::kAllCommands.end());
    EXPECT_EQ(known.size(), 23u);
    for (int command : res::kAllCommands) {
        EXPECT_FALSE(English(command).isEmpty()) << command;
        EXPECT_FALSE(Japanese(command).isEmpty()) << command;
    }
    // Every command reachable from a menu, the tool bar or a key is one of them.
    for (const res::Popup* popup : AllMenus()) {
        for (const res::MenuEntry& entry : popup->entries) {
            if (!entry.IsSeparator() && entry.command != res::IDM_ABOUTBOX) {
                EXPECT_EQ(known.count(entry.command), 1u) << entry.command;
            }
        }
    }
    for (int command : res::ToolbarCommands()) {
        EXPECT_EQ(known.count(command), 1u) << command;
    }
    for (const res::Accelerator& accelerator : res::AcceleratorTable142()) {
        EXPECT_EQ(known.count(accelerator.command), 1u) << accelerator.command;
    }
    // And every command of the table is in the main menu.
    std::set<int> inMainMenu;
    for (const res::Popup& popup : res::Menu129()) {
        for (const res::MenuEntry& entry : popup.entries) {
            inMainMenu.insert(entry.command);
        }
    }
    for (int command : res::kAllCommands) {
        EXPECT_EQ(inMainMenu.count(command), 1u) << command;
    }
}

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
        EXPECT_TRUE(actual.emplace(accelerator.command, accelerator.key).second)
            << accelerator.command << " twice";
        ASSERT_EQ(accelerator.key.count(), 1);
    }
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(actual[32781][0].keyboardModifiers(), Qt::NoModifier);
}

TEST(Accelerators, MenuKeyTextsNameTheKeysOfTheTable) {
    std::map<int, QString> keyOf;
    for (const res::Accelerator& accelerator : res::AcceleratorTable142()) {
        keyOf[accelerator.command] = accelerator.key.toString(QKeySequence::PortableText);
    }
    for (const res::Popup* popup : AllMenus()) {
        for (const res::MenuEntry& entry : popup->entries) {
            if (entry.IsSeparator()) {
                continue;
            }
            const QString shown = KeyText(English(entry.captionId));
            const QString key = keyOf.count(entry.command) ? keyOf[entry.command] : QString();
            EXPECT_EQ(shown, key) << "command " << entry.command;
        }
    }
}

TEST(Toolbar, ButtonsAndSeparatorsInOrder) {
    EXPECT_EQ(res::ToolbarLayout(),
              (std::vector<int>{32777, 32779, 32780, 32781, 0, 57635, 57634, 57637, 0, 32838, 32840,
                                0, 32783, 32808, 0, 32815, 32817, 0, 32785}));
    EXPECT_EQ(res::ToolbarCommands(),
              (std::vector<int>{32777, 32779, 32780, 32781, 57635, 57634, 57637, 32838, 32840,
                                32783, 32808, 32815, 32817, 32785}));
    for (std::size_t i = 0; i < res::ToolbarCommands().size(); ++i) {
        EXPECT_EQ(res::ToolbarImageIndex(res::ToolbarCommands()[i]), static_cast<int>(i));
    }
    EXPECT_EQ(res::ToolbarImageIndex(57642), -1);  // Select All has no button
    EXPECT_EQ(res::ToolbarImageIndex(0), -1);
}

// --- Images -------------------------------------------------------------------------------------

constexpr QRgb kBlue = 0xFF0000FF;

bool IsYellowish(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) > 150 && qBlue(pixel) < 120;
}
int CountPixels(const QImage& image, bool (*test)(QRgb)) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += test(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

TEST(Images, BulbsAreOpaqueOnPureBlueWithLitAndUnlitInTheirPlaces) {
    const QImage strip = res::Bitmap(138);
    const QImage lit = res::Bitmap(139);
    const QImage unlit = res::Bitmap(140);
    ASSERT_EQ(strip.size(), QSize(32, 16));
    ASSERT_EQ(lit.size(), QSize(16, 16));
    ASSERT_EQ(unlit.size(), QSize(16, 16));
    for (const QImage* image : {&strip, &lit, &unlit}) {
        EXPECT_FALSE(image->hasAlphaChannel());
        const int w = image->width() - 1;
        for (const QPoint corner : {QPoint(0, 0), QPoint(w, 0), QPoint(0, 15), QPoint(w, 15)}) {
            EXPECT_EQ(image->pixel(corner), kBlue);
        }
    }
    // Left of the strip is the not-active bulb, right the active one.
    EXPECT_EQ(strip.copy(0, 0, 16, 16), unlit);
    EXPECT_EQ(strip.copy(16, 0, 16, 16), lit);
    EXPECT_GT(CountPixels(lit, IsYellowish), 20);
    EXPECT_EQ(CountPixels(unlit, IsYellowish), 0);
    // A bulb is a picture, not a blue square, and no bulb pixel is mistaken for the mask.
    const auto notBlue = [](QRgb p) { return p != kBlue; };
    EXPECT_GT(CountPixels(unlit, notBlue), 60);
    const auto nearlyBlue = [](QRgb p) {
        return p != kBlue && qRed(p) < 24 && qGreen(p) < 24 && qBlue(p) > 230;
    };
    EXPECT_EQ(CountPixels(strip, nearlyBlue), 0);
}

TEST(Images, ToolbarStripHasFourteenDistinctButtonsOnTransparency) {
    const QImage strip = res::Bitmap(130);
    ASSERT_EQ(strip.size(), QSize(224, 16));
    ASSERT_TRUE(strip.hasAlphaChannel());
    std::vector<QImage> cells;
    for (int i = 0; i < 14; ++i) {
        const QImage cell = strip.copy(i * 16, 0, 16, 16);
        const int opaque = CountPixels(cell, [](QRgb p) { return qAlpha(p) == 255; });
        const int clear = CountPixels(cell, [](QRgb p) { return qAlpha(p) == 0; });
        EXPECT_GT(opaque, 30) << "button " << i;
        EXPECT_GT(clear, 20) << "button " << i << " has no background to show the face";
        for (const QImage& earlier : cells) {
            EXPECT_NE(cell, earlier) << "button " << i;
        }
        cells.push_back(cell);
    }
    // The Wakeup button is the lit bulb.
    EXPECT_GT(CountPixels(cells[13], IsYellowish), 20);
}

TEST(Images, AppIconAtEverySize) {
    EXPECT_EQ(res::AppIconSizes(), (std::vector<int>{16, 32, 48, 64, 128, 256}));
    for (int size : res::AppIconSizes()) {
        const QImage icon = res::AppIconImage(size);
        ASSERT_EQ(icon.size(), QSize(size, size)) << size;
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << size;
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << size;
    }
    EXPECT_TRUE(res::AppIconImage(20).isNull());
    EXPECT_TRUE(res::Bitmap(137).isNull());
}

TEST(Images, ToolbarPixmapsAndWindowIcon) {
    TestApp();  // pixmaps need the application object
    EXPECT_EQ(res::ToolbarImage(32808).toImage().convertToFormat(QImage::Format_ARGB32),
              res::Bitmap(130).copy(10 * 16, 0, 16, 16));
    EXPECT_TRUE(res::ToolbarImage(57642).isNull());
    const QIcon icon = res::AppIcon();
    EXPECT_EQ(icon.availableSizes().size(), 6);
    EXPECT_EQ(icon.pixmap(48, 48).size(), QSize(48, 48));
}

}  // namespace
