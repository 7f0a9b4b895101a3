/*
 * Tests the settings layer against INI text fixtures. It covers number and colour conversion,
 * per-key option read rules and defaults, the exact save format, host sections, the default-host
 * key, settings-file path resolution and the SettingsLoad loader. Most tests build an IniFile from
 * text and pass it through LoadSettings, LoadHosts or SaveSettings, then compare the options,
 * hosts or text that come back. Round trips save and then load again to show what survives a save.
 * The anonymous-namespace helpers reduce each case to a line of text and an expected value, and
 * ScopedEnv lets the path tests change environment variables and restores them at scope exit.
 */
#include "core/Settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "core/SettingsLoad.h"
#include "core/TextEncoding.h"
#include "core/base/MessageIds.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Fills the widths with -1 before loading, so a later comparison shows LoadSettings wrote every
// width itself. With empty text, MissingFileGivesDefaults expects ColumnWidths{} back, not the -1
// fill. widthsOut gets a copy only when it is non-null.
Options LoadOptions(const std::string& text, ColumnWidths* widthsOut = nullptr) {
    Options options;
    ColumnWidths widths;
    widths.fill(-1);
    LoadSettings(IniFile::FromText(text), options, widths);
    if (widthsOut)
        *widthsOut = widths;
    return options;
}

// Seeds the array with a stale host before loading, so the snapshot only matches when LoadHosts
// replaces the array's contents rather than appending to them. It also checks that the returned
// count equals the array's size.
std::vector<tHostInfo> LoadHostList(const std::string& text, const Options& options = Options{}) {
    HostArray hosts;
    hosts.Append(MakeHostInfo("left over", "", "10.9.9.9", "", ""));
    const int count = LoadHosts(IniFile::FromText(text), options, hosts);
    EXPECT_EQ(count, hosts.Count());
    return hosts.Snapshot();
}

std::string Host(int n, const std::string& ip, const std::string& name = "h") {
    return "[HOST_" + std::to_string(n) + "]\nHOST_NAME=" + name + "\nCOMMENT=c\nIP_ADDR=" + ip +
           "\nNET_MASK=255.0.0.0\nMAC_ADDR=00:11:22:33:44:55\n";
}

// Appends ';' after each name, so no hosts give "" and three hosts give "a;b;c;", which keeps
// order and count visible in a single string compare.
std::string Names(const std::vector<tHostInfo>& hosts) {
    std::string names;
    for (const tHostInfo& host : hosts)
        names += std::string(host.szHostName) + ";";
    return names;
}

// Saves the hosts with the options into text and returns the new text.
std::string SaveInto(const std::string& text, const Options& options,
                     const std::vector<tHostInfo>& hosts, int defaultHost = -1) {
    IniFile ini = IniFile::FromText(text);
    ColumnWidths widths{};
    // Passes a zero WindowRect and zero widths, so the tests using this helper only look at the
    // option and host lines.
    SaveSettings(ini, options, defaultHost, WindowRect{}, widths, hosts);
    return ini.Text();
}

// Sets an environment variable for the object's lifetime, or removes it when value is null. The
// destructor puts back the earlier value, or removes the variable if there was none. name_ keeps
// the caller's pointer, so that string must outlive the object; the string literals used here do.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    // Empty when the variable was unset at construction; that is how the destructor chooses
    // between restoring and unsetting.
    std::optional<std::string> old_;
};

}  // namespace

// Leading whitespace and a sign are skipped, and reading stops at the first non-digit: "12abc"
// gives 12 and "1 2" gives 1. "0x10" gives 0 because the x ends the number after the leading 0.
// Out-of-range values clamp to INT32_MAX or INT32_MIN instead of wrapping, so 4294967295 reads as
// INT32_MAX.
TEST(Settings, IntegerConversionReadsLikeStrtol) {
    const std::pair<const char*, int32_t> cases[] = {
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"7", 7},
        {"  42", 42},
        {"\t\n -5", -5},
        {"+3", 3},
        {"12abc", 12},
        {"1 2", 1},
        {"0x10", 0},
        {"007", 7},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},
        {"4294967295", INT32_MAX},
        {"99999999999999999999999", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-2147483649", INT32_MIN},
        {"-99999999999999999999999", INT32_MIN},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ProfileToInt(text), expected) << text;
}

// Each case starts from the kept colour {1, 2, 3}, so a failed conversion is shown both by the
// false return and by the colour being left untouched. A value must begin with '#' and supply
// three hex fields; a leading blank or non-hex letters fail.
TEST(Settings, ColourConversionReadsLikeScanf) {
    const Rgb kept{1, 2, 3};
    struct Case {
        const char* text;
        bool converted;
        Rgb expected;
    } const cases[] = {
        {"#FF8000", true, {255, 128, 0}},
        {"#ff8000", true, {255, 128, 0}},
        {"#Ff80a0trailing", true, {255, 128, 160}},
        {"#1 2 3", true, {1, 2, 3}},  // the scanner skips blanks before a number
        {"#fff", false, kept},        // the third number is missing
        {"#ff80", false, kept},
        {"FF8000", false, kept},  // no number sign
        {" #FF8000", false, kept},
        {"#GG0000", false, kept},
        {"", false, kept},
    };
    for (const Case& c : cases) {
        Rgb colour = kept;
        EXPECT_EQ(ProfileToColor(c.text, colour), c.converted) << c.text;
        EXPECT_EQ(colour, c.expected) << c.text;
    }
    // Each channel is written as two uppercase hex digits: 10 becomes 0A and 0xab becomes AB.
    EXPECT_EQ(ColorToProfile(Rgb{255, 10, 0xab}), "#FF0AAB");
}

// Empty text or a default-constructed IniFile gives default options, zero widths, an all-empty
// geometry, no hosts and no default host.
TEST(Settings, MissingFileGivesDefaults) {
    ColumnWidths widths;
    EXPECT_EQ(LoadOptions("", &widths), Options{});
    EXPECT_EQ(widths, ColumnWidths{});
    EXPECT_EQ(LoadWindowGeometry(IniFile()), WindowGeometry{});
    EXPECT_TRUE(LoadHostList("").empty());
    EXPECT_EQ(LoadDefaultHost(IniFile(), 5), std::nullopt);
}

// The section is written "[setting]" in lowercase and still read, so the section lookup ignores
// case. An empty value keeps the default, but a word reads as 0 for PORT_NO, so "empty" and
// "unreadable" differ for that key.
TEST(Settings, OptionsFollowTheirReadRules) {
    struct Case {
        const char* line;
        // A pointer to member lets one table cover every int32 option.
        int32_t Options::*member;
        int32_t expected;
    } const cases[] = {
        {"PORT_NO=", &Options::PORT_NO, 7},  // empty keeps the default
        {"PORT_NO=abc", &Options::PORT_NO, 0},
        {"PORT_NO=0", &Options::PORT_NO, 0},
        {"PORT_NO=9", &Options::PORT_NO, 9},
        {"ICMP_TIME_OUT=0", &Options::ICMP_TIME_OUT, 300},  // read only when non-zero
        {"ICMP_TIME_OUT=abc", &Options::ICMP_TIME_OUT, 300},
        {"ICMP_TIME_OUT=-1", &Options::ICMP_TIME_OUT, -1},  // no range check on reading
        {"COLLECT_HOST_ICMP_TIME_OUT=0", &Options::COLLECT_HOST_ICMP_TIME_OUT, 10},
        {"MAX_HOST_NUM=3", &Options::MAX_HOST_NUM, 3},
        {"LIST_ROW_HEIGHT=0", &Options::LIST_ROW_HEIGHT, 20},
        {"TIMER_INTERVAL=4294967295", &Options::TIMER_INTERVAL, INT32_MAX},
        {"AUTO_REFRESH=5", &Options::AUTO_REFRESH, 1},  // any non-zero flag is 1
        {"AUTO_REFRESH=0", &Options::AUTO_REFRESH, 0},
        {"AUTO_REFRESH=abc", &Options::AUTO_REFRESH, 0},
        {"ENABLE_REMOTE_SHUTDOWN=-3", &Options::ENABLE_REMOTE_SHUTDOWN, 1},
        {"INIT_REFRESH=\"0\"", &Options::INIT_REFRESH, 0},
        {"NO_EXTERNAL_COMMAND=1", &Options::NO_EXTERNAL_COMMAND, 1},
        {"CHECK_NETWORK_SEGMENT=2", &Options::CHECK_NETWORK_SEGMENT, 1},
        {"ACTIVE_MARK_TYPE=1", &Options::ACTIVE_MARK_TYPE, 1},
    };
    for (const Case& c : cases) {
        const Options options = LoadOptions(std::string("[setting]\n") + c.line + "\n");
        EXPECT_EQ(options.*c.member, c.expected) << c.line;
        Options others = options;
        // Puts back only this member's default; any difference left after that is a side effect of
        // the line on another option.
        others.*c.member = Options{}.*c.member;
        EXPECT_EQ(others, Options{}) << c.line << " changed another option";
    }
}

TEST(Settings, ColoursAndMarkText) {
    // "#12" lacks digits for all three channels, so the mask colour keeps its default {0, 0, 255}.
    // The mark text loses its enclosing quotes but keeps the blanks inside them.
    Options options = LoadOptions(
        "[SETTING]\nACTIVE_MARK_BACK_COLOR=#ff8000\nACTIVE_MARK_TEXT_COLOR=FF8000\n"
        "ACTIVE_IMG_MASK_COLOR=#12\nACTIVE_MARK_TEXT=\"  up  \"\n");
    EXPECT_EQ(options.ACTIVE_MARK_BACK_COLOR, (Rgb{255, 128, 0}));
    EXPECT_EQ(options.ACTIVE_MARK_TEXT_COLOR, (Rgb{0, 0, 0}));  // no '#': kept
    EXPECT_EQ(options.ACTIVE_IMG_MASK_COLOR, (Rgb{0, 0, 255}));
    EXPECT_EQ(options.ACTIVE_MARK_TEXT, "  up  ");

    // An empty value, whether bare or written as "", falls back to the default " * ".
    EXPECT_EQ(LoadOptions("[SETTING]\nACTIVE_MARK_TEXT=\n").ACTIVE_MARK_TEXT, " * ");
    EXPECT_EQ(LoadOptions("[SETTING]\nACTIVE_MARK_TEXT=\"\"\n").ACTIVE_MARK_TEXT, " * ");

    // Longer than 127 bytes: cut to 127 at most, never inside a character. 125 ASCII
    // bytes and "é" (2 bytes) make 127; the "あ" after them would pass the limit.
    const std::string fits = std::string(125, 'm') + "\xC3\xA9";
    EXPECT_EQ(LoadOptions("[SETTING]\nACTIVE_MARK_TEXT=" + fits + "\xE3\x81\x82" +
                          std::string(800, 'z') + "\n")
                  .ACTIVE_MARK_TEXT,
              fits);
    // 126 ASCII bytes plus the two-byte character would make 128. The cut drops the whole
    // character and leaves 126 bytes rather than stopping halfway through it.
    const std::string split = std::string(126, 'm') + "\xC3\xA9";
    EXPECT_EQ(LoadOptions("[SETTING]\nACTIVE_MARK_TEXT=" + split + "\n").ACTIVE_MARK_TEXT,
              std::string(126, 'm'));
}

// ARP_REQUESTS_PER_SECOND is read (0 and words keep the default) and never written: a save
// keeps the user's line as it stands, and adds none where there was none.
TEST(Settings, ArpRateIsReadAndItsLineKeptBySaves) {
    EXPECT_EQ(LoadOptions("[SETTING]\nARP_REQUESTS_PER_SECOND=500\n").ARP_REQUESTS_PER_SECOND, 500);
    // 0 and a word both keep the default 6000 instead of reading as 0.
    EXPECT_EQ(LoadOptions("[SETTING]\nARP_REQUESTS_PER_SECOND=0\n").ARP_REQUESTS_PER_SECOND, 6000);
    EXPECT_EQ(LoadOptions("[SETTING]\nARP_REQUESTS_PER_SECOND=x\n").ARP_REQUESTS_PER_SECOND, 6000);
    const std::string text = "[SETTING]\nARP_REQUESTS_PER_SECOND=500\n";
    // Saving the loaded options back into the same text must leave the 500 line as it was.
    const std::string saved = SaveInto(text, LoadOptions(text), {});
    EXPECT_NE(saved.find("ARP_REQUESTS_PER_SECOND=500\n"), std::string::npos) << saved;
    // With no such line in the input, the save writes none, even though the option holds its
    // default.
    EXPECT_EQ(SaveInto("", Options{}, {}).find("ARP_REQUESTS_PER_SECOND"), std::string::npos);
}

TEST(Settings, WindowKeys) {
    ColumnWidths widths;
    LoadOptions(
        "[WINDOW]\nWINDOW_X=-20\nWINDOW_Y=\nWINDOW_WIDTH=640\nITEM_WIDTH_BOOT=0\n"
        "ITEM_WIDTH_HOST_NAME=120\nITEM_WIDTH_COMMENT=-5\nITEM_WIDTH_MAC_ADDR=abc\n",
        &widths);
    // Missing keys and words read as 0 and negatives are kept: the order is boot, host name,
    // comment, IP, mask, MAC, giving 0, 120, -5, 0, 0, 0 even though every width started at -1.
    EXPECT_EQ(widths, (ColumnWidths{0, 120, -5, 0, 0, 0}));
    const WindowGeometry geometry = LoadWindowGeometry(
        IniFile::FromText("[WINDOW]\nWINDOW_X=-20\nWINDOW_Y=\nWINDOW_WIDTH=640\n"));
    // Unlike the widths, geometry keeps an empty or absent key as nullopt. WINDOW_Y= is empty and
    // WINDOW_HEIGHT is missing, so only X and WIDTH have values.
    EXPECT_EQ(geometry, (WindowGeometry{-20, std::nullopt, 640, std::nullopt}));
}

// Saving into empty text fixes the whole output. [SETTING] keys come in a fixed order ending with
// DEFAULT_HOST, then [WINDOW], then HOST_n sections numbered from 0 in list order. Host values are
// written as they stand, with blanks and quotes, while the mark texts are wrapped in double
// quotes.
TEST(Settings, SavedFormsAndOrder) {
    Options options;
    options.AUTO_REFRESH = 5;  // a flag holding more than 1 is still written as 1
    options.ACTIVE_MARK_BACK_COLOR = Rgb{0xab, 0xcd, 0xef};
    IniFile ini;
    const ColumnWidths widths{20, 100, 80, 90, 90, 110};
    // The default host 1 becomes DEFAULT_HOST=1, and the rect gives the four WINDOW_ keys in X, Y,
    // width, height order.
    SaveSettings(ini, options, 1, WindowRect{-8, 10, 800, 600}, widths,
                 {MakeHostInfo(" name ", "\"quoted\"", "10.0.0.1", "", "00:11:22:33:44:55"),
                  MakeHostInfo("b", "", "", "255.0.0.0", "")});
    EXPECT_EQ(ini.Text(),
              "[SETTING]\n"
              "PORT_NO=7\n"
              "ICMP_TIME_OUT=300\n"
              "COLLECT_HOST_ICMP_TIME_OUT=10\n"
              "MAX_HOST_NUM=100\n"
              "LIST_ROW_HEIGHT=20\n"
              "AUTO_REFRESH=1\n"
              "ENABLE_REMOTE_SHUTDOWN=0\n"
              "TIMER_INTERVAL=60\n"
              "INIT_REFRESH=1\n"
              "NO_EXTERNAL_COMMAND=0\n"
              "CHECK_NETWORK_SEGMENT=0\n"
              "ACTIVE_MARK_TYPE=0\n"
              "PARALLEL_PROBES=512\n"
              "ACTIVE_IMG_MASK_COLOR=#0000FF\n"
              "ACTIVE_MARK_TEXT_COLOR=#000000\n"
              "ACTIVE_MARK_BACK_COLOR=#ABCDEF\n"
              "ACTIVE_MARK_TEXT=\" * \"\n"
              "PRESENCE_TCP_PORTS=135,139,445,3389,22,80,443\n"
              "PRESENCE_CHECK_MAC=1\n"
              "WAKE_FOLLOW_SECONDS=180\n"
              "NOTIFY=1\n"
              "CLOSE_TO_TRAY=0\n"
              "SILENT_MARK_TEXT=\" ~ \"\n"
              "OTHER_MARK_TEXT=\" ! \"\n"
              "DEFAULT_HOST=1\n"
              "[WINDOW]\n"
              "WINDOW_X=-8\n"
              "WINDOW_Y=10\n"
              "WINDOW_WIDTH=800\n"
              "WINDOW_HEIGHT=600\n"
              "ITEM_WIDTH_BOOT=20\n"
              "ITEM_WIDTH_HOST_NAME=100\n"
              "ITEM_WIDTH_COMMENT=80\n"
              "ITEM_WIDTH_IP_ADDR=90\n"
              "ITEM_WIDTH_NET_MASK=90\n"
              "ITEM_WIDTH_MAC_ADDR=110\n"
              "[HOST_0]\n"
              "HOST_NAME= name \n"
              "COMMENT=\"quoted\"\n"
              "IP_ADDR=10.0.0.1\n"
              "NET_MASK=\n"
              "MAC_ADDR=00:11:22:33:44:55\n"
              "[HOST_1]\n"
              "HOST_NAME=b\n"
              "COMMENT=\n"
              "IP_ADDR=\n"
              "NET_MASK=255.0.0.0\n"
              "MAC_ADDR=\n");

    // Read back: blanks and enclosing quotes are gone, the host without an address too,
    // and the defaults come back as they were.
    ColumnWidths readWidths;
    Options readOptions;
    LoadSettings(ini, readOptions, readWidths);
    // AUTO_REFRESH was saved as 1, so the expected options are set to 1 before the whole struct is
    // compared.
    options.AUTO_REFRESH = 1;
    EXPECT_EQ(readOptions, options);
    EXPECT_EQ(readWidths, widths);
    // The second host has no IP address, so only the first is loaded back. Its name loses the
    // outer blanks and its comment loses the enclosing quotes.
    const std::vector<tHostInfo> hosts = LoadHostList(ini.Text());
    ASSERT_EQ(hosts.size(), 1u);
    EXPECT_EQ(hosts[0], MakeHostInfo("name", "quoted", "10.0.0.1", "", "00:11:22:33:44:55"));
}

TEST(Settings, MarkTextKeepsItsBlanksThroughASave) {
    Options options;
    options.ACTIVE_MARK_TEXT = "  on  ";
    // The blanks at both ends survive because the save quotes the value and the load strips only
    // the quotes.
    EXPECT_EQ(LoadOptions(SaveInto("", options, {})).ACTIVE_MARK_TEXT, "  on  ");
    options.ACTIVE_MARK_TEXT = " up\n[SETTING]\nPORT_NO=1";  // cannot reach the file as lines
    const std::string text = SaveInto("", options, {});
    // Only the part before the newline is written, inside quotes. The section header and PORT_NO
    // line never become lines of their own, so PORT_NO reads back as the default 7.
    EXPECT_NE(text.find("ACTIVE_MARK_TEXT=\" up\"\n"), std::string::npos);
    EXPECT_EQ(LoadOptions(text).PORT_NO, 7);
}

TEST(Settings, NegativeIntegerSavesUnsignedAndReadsBackClamped) {
    Options options;
    options.TIMER_INTERVAL = -1;
    const std::string text = SaveInto("", options, {});
    // -1 is written in its unsigned 32-bit form, 4294967295. Reading clamps that to INT32_MAX
    // instead of wrapping it back to -1, so negative values do not round-trip.
    EXPECT_NE(text.find("TIMER_INTERVAL=4294967295\n"), std::string::npos);
    EXPECT_EQ(LoadOptions(text).TIMER_INTERVAL, INT32_MAX);
}

TEST(Settings, HostsArePackedAndStaleSectionsRemoved) {
    const std::string file = Host(0, "10.0.0.1", "a") + Host(2, "10.0.0.3", "b") +
                             Host(5, "10.0.0.6", "c") + Host(6, "", "no address") +
                             "[HOST_7]\nHOST_NAME=no address key\n";
    // HOST_0, HOST_2 and HOST_5 load as a, b and c in section order. HOST_6 with an empty IP_ADDR
    // and HOST_7 with no IP_ADDR key are skipped.
    const std::vector<tHostInfo> hosts = LoadHostList(file);
    EXPECT_EQ(Names(hosts), "a;b;c;");
    for (const tHostInfo& host : hosts)
        EXPECT_EQ(host.bActive, 0);

    // The three hosts are saved as HOST_0 to HOST_2, and no other HOST_ sections remain. HOST_1
    // did not exist before, while HOST_2 already held b and now holds c.
    const IniFile saved = IniFile::FromText(SaveInto(file, Options{}, hosts));
    std::vector<std::string> hostSections;
    for (const std::string& name : saved.SectionNames())
        if (name.rfind("HOST_", 0) == 0)
            hostSections.push_back(name);
    std::sort(hostSections.begin(), hostSections.end());
    EXPECT_EQ(hostSections, (std::vector<std::string>{"HOST_0", "HOST_1", "HOST_2"}));
    EXPECT_EQ(saved.Read("HOST_1", "HOST_NAME", "", 128), "b");  // new section
    EXPECT_EQ(saved.Read("HOST_2", "HOST_NAME", "", 128), "c");  // overwritten in place
    EXPECT_EQ(Names(LoadHostList(saved.Text())), "a;b;c;");
}

TEST(Settings, HostSectionNamesMustBeExact) {
    const std::string file = Host(0, "10.0.0.1", "zero") +
                             "[host_1]\nip_addr=10.0.0.2\nhost_name=lower\n" +
                             "[HOST_01]\nIP_ADDR=10.0.0.3\n[HOST_+2]\nIP_ADDR=10.0.0.4\n" +
                             "[HOST_-1]\nIP_ADDR=10.0.0.5\n[HOST_3x]\nIP_ADDR=10.0.0.6\n" +
                             "[HOST_99999999999]\nIP_ADDR=10.0.0.7\n" + Host(1, "10.0.0.8", "dup");
    // The number must be written plainly: 01, +2, -1, 3x and an out-of-range number are not host
    // sections. Letter case does not matter, so [host_1] loads, and the later [HOST_1] adds no
    // second host; its name "dup" never appears.
    EXPECT_EQ(Names(LoadHostList(file)), "zero;lower;");
}

TEST(Settings, HostTextsAreCutToTheirFields) {
    const std::string name = std::string(126, 'n') + "\xC3\xA9" + "tail";
    const std::string ip = std::string(30, '1') + "\xC3\xA9";
    const std::vector<tHostInfo> hosts =
        LoadHostList("[HOST_0]\nHOST_NAME=" + name + "\nIP_ADDR=" + ip + "\n");
    ASSERT_EQ(hosts.size(), 1u);
    // The name field keeps 126 bytes because the next two-byte character would not fit. The IP
    // field is smaller: 30 ASCII bytes fit, but the character after them does not.
    EXPECT_EQ(std::string(hosts[0].szHostName), std::string(126, 'n'));
    EXPECT_EQ(std::string(hosts[0].szIpAddr), std::string(30, '1'));
}

TEST(Settings, LoweredLimitKeepsSectionsBeyondIt) {
    std::string file;
    for (int n = 0; n < 10; ++n)
        file += Host(n, "10.0.0." + std::to_string(n + 1), std::to_string(n));
    Options options;
    options.MAX_HOST_NUM = 3;
    const std::vector<tHostInfo> hosts = LoadHostList(file, options);
    // With a limit of 3, only HOST_0 to HOST_2 load.
    EXPECT_EQ(Names(hosts), "0;1;2;");

    const std::string saved = SaveInto(file, options, hosts);
    const std::string beyond = file.substr(file.find("[HOST_3]"));
    // HOST_3 onward must come through the save byte for byte, so raising the limit back to 100
    // finds all ten hosts again.
    EXPECT_EQ(saved.substr(saved.find("[HOST_3]"), beyond.size()), beyond);
    options.MAX_HOST_NUM = 100;
    EXPECT_EQ(LoadHostList(saved, options).size(), 10u);

    // Two hosts left under the limit of 3: HOST_2 goes, HOST_3 onwards stay.
    options.MAX_HOST_NUM = 3;
    // HOST_2 is inside the limit and no longer needed, so it goes; HOST_3 lies beyond the limit
    // and is left alone.
    const IniFile fewer = IniFile::FromText(SaveInto(file, options, {hosts[0], hosts[1]}));
    EXPECT_FALSE(fewer.HasSection("HOST_2"));
    EXPECT_TRUE(fewer.HasSection("HOST_3"));
}

TEST(Settings, CleanUpKeepsSectionsThatHaveTheOldMacKey) {
    // Only a section with all five of HOST_NAME, COMMENT, IP_ADDR, NET_MASK and MAC_ADR
    // survives; the program itself never writes MAC_ADR.
    const std::string file =
        "[HOST_1]\nHOST_NAME=a\nCOMMENT=b\nIP_ADDR=10.0.0.1\nNET_MASK=255.0.0.0\nMAC_ADR=x\n"
        "[HOST_2]\nHOST_NAME=a\nCOMMENT=b\nIP_ADDR=10.0.0.1\nNET_MASK=255.0.0.0\nMAC_ADDR=x\n";
    // Saving no hosts removes HOST_2, whose last key is MAC_ADDR, but keeps HOST_1, which has
    // MAC_ADR instead.
    const IniFile saved = IniFile::FromText(SaveInto(file, Options{}, {}));
    EXPECT_TRUE(saved.HasSection("HOST_1"));
    EXPECT_FALSE(saved.HasSection("HOST_2"));
}

TEST(Settings, HugeOrNegativeLimitStaysBoundedByTheFile) {
    // HOST_2147483646 is one below INT32_MAX, so a limit of INT32_MAX still includes it.
    const std::string file = Host(0, "10.0.0.1", "first") + Host(2147483646, "10.0.0.2", "last");
    Options options = LoadOptions("[SETTING]\nMAX_HOST_NUM=2147483647\n");
    ASSERT_EQ(options.MAX_HOST_NUM, INT32_MAX);
    // Both hosts load, and the save then renumbers "last" down next to "first".
    const std::vector<tHostInfo> hosts = LoadHostList(file, options);
    EXPECT_EQ(Names(hosts), "first;last;");
    const IniFile saved = IniFile::FromText(SaveInto(file, options, hosts));
    EXPECT_FALSE(saved.HasSection("HOST_2147483646"));  // moved down to HOST_1
    EXPECT_EQ(saved.Read("HOST_1", "HOST_NAME", "", 128), "last");

    options = LoadOptions("[SETTING]\nMAX_HOST_NUM=-5\n");
    // A negative limit loads no hosts. A save with no hosts then keeps HOST_0, because that
    // section lies beyond the limit.
    EXPECT_TRUE(LoadHostList(file, options).empty());
    EXPECT_TRUE(IniFile::FromText(SaveInto(file, options, {})).HasSection("HOST_0"));
}

TEST(Settings, DefaultHostSelectsOnlyAListedRow) {
    // The value is read with the integer rules and kept only when 0 <= value < row count, here 3.
    // " 1" and "1x" read as 1, "3" is one past the last row, and text too large or too small
    // clamps to INT32_MAX or INT32_MIN and is rejected.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0},
        {"2", 2},
        {" 1", 1},
        {"1x", 1},
        {"3", {}},
        {"-1", {}},
        {"abc", {}},
        {"", {}},
        {"x1", {}},
        {"99999999999", {}},
        {"-99999999999", {}},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(
            LoadDefaultHost(IniFile::FromText(std::string("[SETTING]\nDEFAULT_HOST=") + value), 3),
            expected)
            << value;
    // With zero rows, even 0 has no row to select.
    EXPECT_EQ(LoadDefaultHost(IniFile::FromText("[SETTING]\nDEFAULT_HOST=0\n"), 0), std::nullopt);
}

TEST(Settings, SaveKeepsEveryLineItDoesNotWrite) {
    const std::string before =
        "; my notes\n"
        "[SETTING]\n"
        "PORT_NO = 9\n"
        "# not ours\n"
        "UNKNOWN_KEY=keep\n"
        "\n"
        "[Plugins]\n"
        "x=1\n";
    // "PORT_NO = 9" with blanks around the '=' still reads as 9.
    Options options = LoadOptions(before);
    EXPECT_EQ(options.PORT_NO, 9);
    options.PORT_NO = 9;  // unchanged value: the line keeps its spacing
    const std::string after = SaveInto(before, options, {});
    // rfind at position 0 checks that the text starts with this prefix. The comment, unknown key
    // and spacing stay in place, and keys that were absent are added after the section's last key
    // line.
    EXPECT_EQ(after.rfind("; my notes\n[SETTING]\nPORT_NO = 9\n# not ours\nUNKNOWN_KEY=keep\n"
                          "ICMP_TIME_OUT=300\n",
                          0),
              0u);
    // The blank line before [Plugins] and that section both survive, and [WINDOW] is added after
    // the last existing section.
    EXPECT_NE(after.find("\n\n[Plugins]\nx=1\n[WINDOW]\n"), std::string::npos);
}

TEST(Settings, WriteDefaultHostChangesOnlyThatKey) {
    TempDir dir;
    const std::string path = dir.File("nudger.ini");
    const std::string before =
        "; notes\n[SETTING]\nDEFAULT_HOST=0\nPORT_NO=9\n[HOST_0]\nIP_ADDR=10.0.0.1\n";
    TempDir::WriteFile(path, before);
    // Only the DEFAULT_HOST value changes; the comment, the other keys and the host section stay
    // as they were.
    ASSERT_TRUE(WriteDefaultHost(path, 3));
    EXPECT_EQ(TempDir::ReadFile(path),
              "; notes\n[SETTING]\nDEFAULT_HOST=3\nPORT_NO=9\n[HOST_0]\nIP_ADDR=10.0.0.1\n");
    ASSERT_TRUE(WriteDefaultHost(path, -1));
    EXPECT_NE(TempDir::ReadFile(path).find("DEFAULT_HOST=-1\n"), std::string::npos);

    // A file that does not exist yet is created holding just this key.
    ASSERT_TRUE(WriteDefaultHost(dir.File("new.ini"), 2));
    EXPECT_EQ(TempDir::ReadFile(dir.File("new.ini")), "[SETTING]\nDEFAULT_HOST=2\n");

    fs::create_directory(dir.File("dir.ini"));
    // A directory at the path makes the write fail.
    EXPECT_FALSE(WriteDefaultHost(dir.File("dir.ini"), 1));
}

TEST(SettingsPath, BesideTheExecutable) {
    // A trailing .exe in any case is replaced by .ini, and any other name gets .ini appended. A
    // path shorter than five characters, such as "/a/b" or "", falls back to the bare name
    // nudger.ini, while the five-character "/a/bc" gives "/a/bc.ini".
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/nudger/nudger", "/opt/nudger/nudger.ini"},
        {"/opt/nudger/Nudger.exe", "/opt/nudger/Nudger.ini"},
        {"/opt/nudger/NUDGER.EXE", "/opt/nudger/NUDGER.ini"},
        {"/opt/my.nudger", "/opt/my.nudger.ini"},
        {"/a/b", "nudger.ini"},  // fewer than five characters
        {"", "nudger.ini"},
        {"/a/bc", "/a/bc.ini"},
    };
    for (const auto& [exe, expected] : cases)
        EXPECT_EQ(SettingsPathForExecutable(exe), expected);

    // The last path component loses its final extension, unless its only dot starts the name. An
    // empty last component gives nudger.
    const std::pair<const char*, const char*> names[] = {
        {"/opt/nudger/nudger", "nudger"},
        {"/opt/x/Nudger.exe", "Nudger"},
        {"/opt/x/my.tool.bin", "my.tool"},
        {"/opt/x/.hidden", ".hidden"},
        {"plain", "plain"},
        {"/opt/x/", "nudger"},
    };
    for (const auto& [exe, expected] : names)
        EXPECT_EQ(ProgramName(exe), expected);

    // The directory keeps its trailing slash, including the root directory.
    EXPECT_EQ(GetExeDirectory("/opt/nudger/nudger"), "/opt/nudger/");
    EXPECT_EQ(GetExeDirectory("/nudger"), "/");
    const std::string self = GetExecutablePath();
    // The running test binary is expected to be named core_tests.
    EXPECT_EQ(self.substr(self.rfind('/') + 1), "core_tests");
    EXPECT_EQ(GetExeDirectory(), self.substr(0, self.rfind('/') + 1));
}

TEST(SettingsPath, FallsBackToTheUserConfigDirectory) {
    TempDir dir;
    fs::create_directory(dir.File("bin"));
    const std::string exe = dir.File("bin/nudger");
    // The executable's own directory is used when the .ini can be created or read there.
    EXPECT_EQ(ResolveSettingsPath(exe), exe + ".ini");  // can be created there
    TempDir::WriteFile(exe + ".ini", "");
    EXPECT_EQ(ResolveSettingsPath(exe), exe + ".ini");  // can be read there

    // The executable's directory does not take new files.
    const std::string installed = dir.File("missing/dir/nudger");
    {
        const ScopedEnv xdg("XDG_CONFIG_HOME", dir.File("config").c_str());
        // The path goes under $XDG_CONFIG_HOME/nudger, and that directory is created.
        EXPECT_EQ(ResolveSettingsPath(installed), dir.File("config/nudger/nudger.ini"));
        EXPECT_TRUE(fs::is_directory(dir.File("config/nudger")));
    }
    {
        // A relative XDG_CONFIG_HOME is not used, so the path falls back to $HOME/.config/nudger.
        const ScopedEnv xdg("XDG_CONFIG_HOME", "relative/ignored");
        const ScopedEnv home("HOME", dir.File("home").c_str());
        EXPECT_EQ(ResolveSettingsPath(installed), dir.File("home/.config/nudger/nudger.ini"));
        EXPECT_TRUE(fs::is_directory(dir.File("home/.config/nudger")));
    }
}

// Installed under a system prefix the program keeps per-user settings even where it could
// write beside itself (root can write /usr/bin).
TEST(SettingsPath, InstalledProgramUsesTheUserConfigDirectory) {
    TempDir dir;
    const ScopedEnv xdg("XDG_CONFIG_HOME", dir.File("config").c_str());
    // Each of these locations sends the settings to the config directory.
    for (const char* exe : {"/usr/bin/nudger", "/usr/local/bin/nudger", "/opt/nudger/nudger"})
        EXPECT_EQ(ResolveSettingsPath(exe), dir.File("config/nudger/nudger.ini")) << exe;
    // The file name keeps the program's case, but the directory is still nudger.
    EXPECT_EQ(ResolveSettingsPath("/usr/bin/Nudger.exe"), dir.File("config/nudger/Nudger.ini"));
}

// The port list: its default when the key is absent, an empty list when the value is empty
// (echo only), and only real port numbers, once each, at most eight.
TEST(Settings, PresencePortList) {
    struct Case {
        const char* file;
        std::string ports;
    };
    // Entries are trimmed and kept in first-seen order. Duplicates, words, 0, 65536 and negatives
    // are dropped, and the list is capped at its first eight ports.
    const Case cases[] = {
        {"[SETTING]\n", "135,139,445,3389,22,80,443"},
        {"[SETTING]\nPRESENCE_TCP_PORTS=\n", ""},
        {"[SETTING]\nPRESENCE_TCP_PORTS= 22 , 80,22,x,0,65536,-1,8080 \n", "22,80,8080"},
        {"[SETTING]\nPRESENCE_TCP_PORTS=1,2,3,4,5,6,7,8,9,10\n", "1,2,3,4,5,6,7,8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const IniFile ini = IniFile::FromText(c.file);
        Options options;
        ColumnWidths widths{};
        LoadSettings(ini, options, widths);
        EXPECT_EQ(options.PRESENCE_TCP_PORTS, c.ports);
    }
    // The reader the Options dialog checks with: what it passes over, it names.
    const PresencePortList read = ReadPresencePortList(" 22 , 80,22,x,0,,65536,8080 ");
    EXPECT_EQ(read.ports, (std::vector<std::uint16_t>{22, 80, 8080}));
    EXPECT_EQ(read.firstBadEntry, "x");
    EXPECT_FALSE(read.tooMany);
    EXPECT_TRUE(ReadPresencePortList(" 22,,22 , ").Valid());
    // Eight distinct ports plus a repeat stays valid; only a ninth distinct port sets tooMany.
    EXPECT_TRUE(ReadPresencePortList("1,2,3,4,5,6,7,8,8").Valid());
    EXPECT_TRUE(ReadPresencePortList("1,2,3,4,5,6,7,8,9").tooMany);
    // 0 is kept as given rather than replaced by the default 1.
    const IniFile off = IniFile::FromText("[SETTING]\nPRESENCE_CHECK_MAC=0\n");
    Options options;
    ColumnWidths widths{};
    LoadSettings(off, options, widths);
    EXPECT_EQ(options.PRESENCE_CHECK_MAC, 0);
}

// The keys beyond the five: read into the host, written only when set (a file of hosts
// without them keeps its form), cleared in a section a host without them takes over, and
// the commands quoted so that their own quotes survive.
TEST(Settings, PowerKeysAndThePasswordTravelWithTheHost) {
    // SSH_SHUTDOWN_COMMAND is stored with one more pair of quotes, and the load strips only that
    // outer pair, so the inner quotes reach the host field.
    const std::vector<tHostInfo> hosts = LoadHostList(
        Host(0, "10.0.0.1", "nas") +
        "SSH_POWER=admin@:2222\nSSH_SHUTDOWN_COMMAND=\"\"sudo\" poweroff\"\n"
        "SSH_SUSPEND_COMMAND=systemctl hybrid-sleep\nSECUREON=1.2.3.4\n" +
        Host(1, "10.0.0.2", "pc"));
    ASSERT_EQ(hosts.size(), 2u);
    EXPECT_STREQ(hosts[0].szSshPower, "admin@:2222");
    EXPECT_STREQ(hosts[0].szSshShutdownCommand, "\"sudo\" poweroff");
    EXPECT_STREQ(hosts[0].szSshSuspendCommand, "systemctl hybrid-sleep");
    EXPECT_STREQ(hosts[0].szSecureOn, "1.2.3.4");
    // The second host has none of these keys, so its fields stay empty.
    EXPECT_STREQ(hosts[1].szSshPower, "");

    // Saved the other way round: pc takes over HOST_0 and clears nas's keys there.
    const std::string saved = SaveInto(Host(0, "10.0.0.1", "nas") + "SSH_POWER=admin@:2222\n",
                                       Options{}, {hosts[1], hosts[0]});
    const std::vector<tHostInfo> again = LoadHostList(saved);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0], hosts[1]);
    EXPECT_EQ(again[1], hosts[0]);
    EXPECT_NE(saved.find("[HOST_0]\nHOST_NAME=pc\nCOMMENT=c\nIP_ADDR=10.0.0.2\nNET_MASK=255.0.0.0\n"
                         "MAC_ADDR=00:11:22:33:44:55\nSSH_POWER=\n"),
              std::string::npos)
        << saved;
    // The command is quoted again on save, so a later load gives back the same inner quotes.
    EXPECT_NE(saved.find("SSH_SHUTDOWN_COMMAND=\"\"sudo\" poweroff\"\n"), std::string::npos)
        << saved;
    EXPECT_NE(saved.find("SECUREON=1.2.3.4\n"), std::string::npos) << saved;

    // Hosts without them: the file as it always was.
    const std::string plain = SaveInto("", Options{}, {hosts[1]});
    for (const char* key : {"SSH_POWER", "SSH_SHUTDOWN_COMMAND", "SSH_SUSPEND_COMMAND", "SECUREON"})
        EXPECT_EQ(plain.find(key), std::string::npos) << key;
}

// The keys of following a wake: 0 follows nothing (kept, not the default), flags read any
// non-zero number as 1, and a missing key keeps its default.
TEST(Settings, FollowKeysRead) {
    struct Case {
        const char* file;
        int32_t seconds, notify, closeToTray;
    };
    // WAKE_FOLLOW_SECONDS=0 stays 0, unlike ICMP_TIME_OUT, where 0 keeps the default. NOTIFY=x
    // reads as 0, and CLOSE_TO_TRAY=7 reads as 1.
    const Case cases[] = {
        {"[SETTING]\n", 180, 1, 0},
        {"[SETTING]\nWAKE_FOLLOW_SECONDS=0\nNOTIFY=0\nCLOSE_TO_TRAY=7\n", 0, 0, 1},
        {"[SETTING]\nWAKE_FOLLOW_SECONDS=45\nNOTIFY=x\n", 45, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Options options;
        ColumnWidths widths{};
        LoadSettings(IniFile::FromText(c.file), options, widths);
        EXPECT_EQ(options.WAKE_FOLLOW_SECONDS, c.seconds);
        EXPECT_EQ(options.NOTIFY, c.notify);
        EXPECT_EQ(options.CLOSE_TO_TRAY, c.closeToTray);
    }
}

// What is a host: a section whose IP_ADDR, read as the host's field holds it, is not empty.
// The load and the sections nudgerctl appends after follow that one rule in every odd form a
// file may give it.
TEST(Settings, OneRuleSaysWhichSectionsHoldAHost) {
    // "" and blanks count as empty and are skipped. HOST_4 has no IP_ADDR at all, HOST_06 is not a
    // host section name, and HOST_9 is past the limit of 9. ' ' and a 40-character value cut to
    // the field are not empty, so they count.
    const std::string file = "[SETTING]\nMAX_HOST_NUM=9\n" + Host(0, "10.0.0.1", "zero") +
                             "[HOST_1]\nHOST_NAME=empty\nIP_ADDR=\n" +
                             "[HOST_2]\nHOST_NAME=quotes only\nIP_ADDR=\"\"\n" +
                             "[HOST_3]\nHOST_NAME=blanks\nIP_ADDR=   \n" +
                             "[HOST_4]\nHOST_NAME=no key\nMAC_ADDR=00:11:22:33:44:55\n" +
                             "[host_5]\nhost_name=lower\nip_addr=10.0.0.5\n" +
                             "[HOST_06]\nHOST_NAME=not a host section\nIP_ADDR=10.0.0.6\n" +
                             "[HOST_7]\nHOST_NAME=quoted blank\nIP_ADDR=' '\n" +
                             "[HOST_8]\nHOST_NAME=eight\nIP_ADDR=" + std::string(40, '8') + "\n" +
                             Host(9, "10.0.0.9", "beyond the limit");
    const IniFile ini = IniFile::FromText(file);
    // The loader gets its own IniFile parsed from the same text, separate from ini.
    const SettingsLoad load("nudger.ini", IniFile::FromText(file));
    ASSERT_EQ(load.GetOptions().MAX_HOST_NUM, 9);
    const std::vector<tHostInfo> hosts = load.Hosts();
    EXPECT_EQ(Names(hosts), "zero;lower;quoted blank;eight;");
    // The section numbers must match the hosts one for one. Reading each section's IP_ADDR with
    // the host field's size therefore gives back the loaded address.
    const std::vector<long long> sections = LoadedHostSectionNumbers(ini, 9);
    EXPECT_EQ(sections, (std::vector<long long>{0, 5, 7, 8}));
    ASSERT_EQ(sections.size(), hosts.size());
    for (std::size_t i = 0; i < hosts.size(); ++i) {
        EXPECT_EQ(ini.Read(HostSectionName(sections[i]), "IP_ADDR", "", sizeof hosts[i].szIpAddr),
                  hosts[i].szIpAddr);
    }
}

// The one load of both front ends: options from their defaults, then the hosts under the
// MAX_HOST_NUM of the same file, whether the hosts are read at once (nudgerctl) or after the
// window's list set-up from the file it kept; a file from Windows (UTF-16 with CR LF) reads
// as any other.
TEST(SettingsLoad, OptionsAndTheHostsUnderTheirLimitFromOneFile) {
    TempDir dir;
    const std::string path = dir.File("nudger.ini");
    const std::string text =
        "[setting]\r\nMAX_HOST_NUM=2\r\nPORT_NO=9\r\nACTIVE_MARK_TEXT=\" # \"\r\n"
        "[HOST_0]\r\nHOST_NAME=\xE3\x83\x9B\xE3\x82\xB9\xE3\x83\x88\r\nIP_ADDR=10.0.0.1\r\n"
        "[host_1]\r\nHOST_NAME=second\r\nIP_ADDR=10.0.0.2\r\n"
        "[HOST_2]\r\nHOST_NAME=over\r\nIP_ADDR=10.0.0.3\r\n"
        "[WINDOW]\r\nITEM_WIDTH_COMMENT=77\r\n";
    // The file is written as UTF-16 LE with a byte order mark and CR LF line ends, so Read must
    // decode both.
    const std::optional<std::string> bytes = EncodeText(text, TextEncoding::Utf16LeBom);
    ASSERT_TRUE(bytes);
    TempDir::WriteFile(path, *bytes);

    Options expected;
    expected.MAX_HOST_NUM = 2;
    expected.PORT_NO = 9;
    expected.ACTIVE_MARK_TEXT = " # ";
    const SettingsLoad atOnce = SettingsLoad::Read(path);
    EXPECT_TRUE(atOnce.Readable().Succeeded());
    EXPECT_EQ(atOnce.GetOptions(), expected);
    EXPECT_EQ(atOnce.Widths()[2], 77);
    // A limit of 2 stops after HOST_1, so "over" is not loaded. host_1 is included despite its
    // lowercase name.
    EXPECT_EQ(Names(atOnce.Hosts()), "\xE3\x83\x9B\xE3\x82\xB9\xE3\x83\x88;second;");

    // As the window reads it: the options, the file kept through the list's set-up, then
    // the hosts into its array.
    SettingsLoad first = SettingsLoad::Read(path);
    const Options windowOptions = first.GetOptions();
    // TakeIni moves the parsed file out of first, so first is not used after this; the second
    // loader is built from the kept file.
    IniFile kept = std::move(first).TakeIni();
    HostArray windowHosts;
    windowHosts.Append(MakeHostInfo("left over", "", "10.9.9.9", "", ""));
    const SettingsLoad second(path, std::move(kept));
    // The left-over host is replaced, and the return value counts only the two loaded hosts.
    EXPECT_EQ(second.LoadHosts(windowHosts), 2);
    EXPECT_EQ(windowOptions, expected);
    EXPECT_EQ(Names(windowHosts.Snapshot()), Names(atOnce.Hosts()));
}

// A missing file reads as an empty one; one that cannot be read gives the defaults and no
// hosts, and says which file and why, in the words both front ends use.
TEST(SettingsLoad, AFileThatCannotBeReadSaysWhyAndGivesTheDefaults) {
    TempDir dir;
    // A missing file counts as a successful read of empty text.
    const SettingsLoad missing = SettingsLoad::Read(dir.File("missing.ini"));
    EXPECT_TRUE(missing.Readable().Succeeded());
    EXPECT_EQ(missing.GetOptions(), Options{});
    EXPECT_TRUE(missing.Hosts().empty());

    const std::string folder = dir.File("folder.ini");
    fs::create_directory(folder);
    // The file inside the folder holds a host that must not appear, because the path names a
    // directory.
    TempDir::WriteFile(folder + "/x", "[HOST_0]\nIP_ADDR=10.0.0.1\n");
    const SettingsLoad unreadable = SettingsLoad::Read(folder);
    const Result<SettingsLoad::Reading> readable = unreadable.Readable();
    EXPECT_EQ(readable.outcome, SettingsLoad::Reading::Unreadable);
    // The message carries two arguments: the path and the system's error text for reading a
    // directory.
    EXPECT_EQ(readable.message, (Message{IDS_FMT_SETTINGS_UNREADABLE, {folder, "Is a directory"}}));
    EXPECT_EQ(unreadable.GetOptions(), Options{});
    EXPECT_TRUE(unreadable.Hosts().empty());
}
