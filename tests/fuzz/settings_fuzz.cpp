// The settings loader fed any file: load everything the window loads, save it back as the
// window does at close, and read the result again.
//
// Checked besides the sanitizers: every line the save has no business with (lines before
// the first section, sections the program does not know, keys it does not write) is still
// there in the same order; a second save changes nothing; and loading the saved text gives
// back what was saved, in the forms the file format allows.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/HostArray.h"
#include "core/HostInfo.h"
#include "core/IniFile.h"
#include "core/Options.h"
#include "core/Settings.h"
#include "core/Utf8.h"

namespace {

void Fail(const char* what, std::string_view detail = {}) {
    std::fprintf(stderr, "settings invariant broken: %s [%.*s]\n", what,
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

std::string Folded(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The file's lines without their line breaks: LF, CR LF, a lone CR or CR CR LF.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        std::size_t next = end + 1;
        if (text.substr(end).starts_with("\r\r\n"))
            next = end + 3;
        else if (text.substr(end).starts_with("\r\n"))
            next = end + 2;
        text.remove_prefix(next);
    }
    return lines;
}

// The keys SaveSettings writes into SETTING and WINDOW.
const std::set<std::string> kWrittenKeys = {
    "port_no",
    "icmp_time_out",
    "collect_host_icmp_time_out",
    "max_host_num",
    "list_row_height",
    "auto_refresh",
    "enable_remote_shutdown",
    "timer_interval",
    "init_refresh",
    "no_external_command",
    "check_network_segment",
    "active_mark_type",
    "parallel_probes",
    "active_img_mask_color",
    "active_mark_text_color",
    "active_mark_back_color",
    "active_mark_text",
    "presence_tcp_ports",
    "presence_check_mac",
    "wake_follow_seconds",
    "notify",
    "close_to_tray",
    "silent_mark_text",
    "other_mark_text",
    "default_host",
    "window_x",
    "window_y",
    "window_width",
    "window_height",
    "item_width_boot",
    "item_width_host_name",
    "item_width_comment",
    "item_width_ip_addr",
    "item_width_net_mask",
    "item_width_mac_addr",
};

// The lines a save must keep: everything outside SETTING, WINDOW and the host sections,
// and in SETTING and WINDOW every line but the keys the save writes. Host sections may be
// rewritten or removed whole. Headers and keys are told apart as the file format says.
std::vector<std::string_view> LinesASaveKeeps(std::string_view text) {
    enum class Kind { None, Known, Host, Other } section = Kind::None;
    std::vector<std::string_view> kept;
    for (const std::string_view line : Lines(text)) {
        const std::string_view lead = TrimBlanks(line);
        if (!lead.empty() && lead.front() == '[' && lead.find(']') != std::string_view::npos) {
            std::string_view name = line.substr(line.find('[') + 1);
            const std::string folded = Folded(TrimBlanks(name.substr(0, name.find(']'))));
            section = folded == "setting" || folded == "window" ? Kind::Known
                      : folded.rfind("host_", 0) == 0           ? Kind::Host
                                                                : Kind::Other;
            if (section != Kind::Host)
                kept.push_back(line);
            continue;
        }
        if (section == Kind::Host)
            continue;
        const std::size_t equals = line.find('=');
        if (section == Kind::Known && equals != std::string_view::npos &&
            kWrittenKeys.count(Folded(TrimBlanks(line.substr(0, equals)))) != 0)
            continue;
        kept.push_back(line);
    }
    return kept;
}

void CheckKeptLines(std::string_view before, std::string_view after) {
    const std::vector<std::string_view> kept = LinesASaveKeeps(before);
    const std::vector<std::string_view> now = Lines(after);
    std::size_t next = 0;
    for (const std::string_view line : now)
        if (next < kept.size() && line == kept[next])
            ++next;
    if (next != kept.size())
        Fail("a line the save does not own was lost or moved", kept[next]);
}

// A second save removes the next of several stale host sections of one name (a removal
// takes the first of a name, as the profile functions do); apart from that it must change
// nothing.
bool HasRepeatedSectionNames(const IniFile& ini) {
    std::set<std::string> seen;
    for (const std::string& name : ini.SectionNames())
        if (!seen.insert(Folded(TrimBlanks(name))).second)
            return true;
    return false;
}

bool LinesAreSubsequence(std::string_view part, std::string_view whole) {
    const std::vector<std::string_view> wanted = Lines(part);
    std::size_t next = 0;
    for (const std::string_view line : Lines(whole))
        if (next < wanted.size() && line == wanted[next])
            ++next;
    return next == wanted.size();
}

// A text written through the INI layer and read back on its own: what any one value of
// the saved file should give.
std::string ThroughTheFile(std::string_view value, std::size_t buffer) {
    IniFile one;
    one.Write("S", "K", value);
    return one.Read("S", "K", "", buffer);
}

// The keys beyond the five as the save writes them (each command in quotes, so that its own
// quotes and blanks survive) and the file gives them back.
void ThroughTheFilePowerKeys(const tHostInfo& saved, tHostInfo& again) {
    const auto quoted = [](std::string_view command) {
        return command.empty() ? std::string() : "\"" + std::string(command) + "\"";
    };
    CopyField(again.szSshPower, ThroughTheFile(saved.szSshPower, sizeof saved.szSshPower));
    CopyField(again.szSshShutdownCommand, ThroughTheFile(quoted(saved.szSshShutdownCommand),
                                                        sizeof saved.szSshShutdownCommand));
    CopyField(again.szSshSuspendCommand, ThroughTheFile(quoted(saved.szSshSuspendCommand),
                                                       sizeof saved.szSshSuspendCommand));
    CopyField(again.szSecureOn, ThroughTheFile(saved.szSecureOn, sizeof saved.szSecureOn));
}

int32_t AfterUnsignedRoundTrip(int32_t value) {
    return value < 0 ? INT32_MAX : value;  // written "%u", read back clamped
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    IniFile ini = IniFile::FromText(text);
    const bool repeatedSections = HasRepeatedSectionNames(ini);

    Options options;
    ColumnWidths widths{};
    LoadSettings(ini, options, widths);
    const WindowGeometry geometry = LoadWindowGeometry(ini);
    HostArray hostArray;
    const int count = LoadHosts(ini, options, hostArray);
    const std::vector<tHostInfo> hosts = hostArray.Snapshot();
    if (count != static_cast<int>(hosts.size()))
        Fail("LoadHosts count");
    const int defaultHost = LoadDefaultHost(ini, count).value_or(-1);
    if (defaultHost < -1 || defaultHost >= count)
        Fail("default host outside the list");
    if (options.ACTIVE_MARK_TEXT.size() > kMarkTextMax)
        Fail("mark text longer than its limit");

    const WindowRect rect{geometry.x.value_or(0), geometry.y.value_or(0),
                          geometry.width.value_or(0), geometry.height.value_or(0)};
    SaveSettings(ini, options, defaultHost, rect, widths, hosts);
    const std::string saved = ini.Text();
    CheckKeptLines(text, saved);

    SaveSettings(ini, options, defaultHost, rect, widths, hosts);
    if (repeatedSections ? !LinesAreSubsequence(ini.Text(), saved) : ini.Text() != saved)
        Fail("a second save of the same state changed the file");

    // Load the saved text as the next start would.
    const IniFile reloadedIni = IniFile::FromText(saved);
    Options reloaded;
    ColumnWidths reloadedWidths{};
    LoadSettings(reloadedIni, reloaded, reloadedWidths);

    Options expected = options;
    for (int32_t* value :
         {&expected.PORT_NO, &expected.ICMP_TIME_OUT, &expected.COLLECT_HOST_ICMP_TIME_OUT,
          &expected.MAX_HOST_NUM, &expected.LIST_ROW_HEIGHT, &expected.TIMER_INTERVAL,
          &expected.WAKE_FOLLOW_SECONDS})
        *value = AfterUnsignedRoundTrip(*value);
    // A mark keeps everything up to the first character a line of the file cannot hold; one
    // that ends up empty leaves the next start with the default.
    for (std::string Options::*markText :
         {&Options::ACTIVE_MARK_TEXT, &Options::SILENT_MARK_TEXT, &Options::OTHER_MARK_TEXT}) {
        const std::string& mark = options.*markText;
        const std::string kept =
            mark.substr(0, mark.find_first_of(std::string_view("\r\n\0", 3)));
        expected.*markText = kept.empty() ? Options{}.*markText : kept;
    }
    if (!(reloaded == expected))
        Fail("options changed through a save and load");
    if (reloadedWidths != widths)
        Fail("column widths changed through a save and load");
    const WindowGeometry reloadedGeometry = LoadWindowGeometry(reloadedIni);
    if (reloadedGeometry != WindowGeometry{rect.x, rect.y, rect.width, rect.height})
        Fail("window rectangle changed through a save and load");

    // The saved hosts come first, each field as the file gives it back; a host whose
    // address reads back empty drops out. Complete stale sections beyond them may follow.
    std::vector<tHostInfo> expectedHosts;
    for (const tHostInfo& host : hosts) {
        tHostInfo again =
            MakeHostInfo(ThroughTheFile(host.szHostName, sizeof host.szHostName),
                         ThroughTheFile(host.szComment, sizeof host.szComment),
                         ThroughTheFile(host.szIpAddr, sizeof host.szIpAddr),
                         ThroughTheFile(host.szNetMask, sizeof host.szNetMask),
                         ThroughTheFile(host.szMacAddr, sizeof host.szMacAddr));
        ThroughTheFilePowerKeys(host, again);
        if (again.szIpAddr[0] != '\0')
            expectedHosts.push_back(again);
    }
    HostArray reloadedHosts;
    const int reloadedCount = LoadHosts(reloadedIni, reloaded, reloadedHosts);
    const std::vector<tHostInfo> hostsAgain = reloadedHosts.Snapshot();
    if (hostsAgain.size() < expectedHosts.size())
        Fail("hosts lost through a save and load");
    for (std::size_t i = 0; i < expectedHosts.size(); ++i)
        if (!(hostsAgain[i] == expectedHosts[i]))
            Fail("host changed through a save and load", hostsAgain[i].szHostName);

    const std::optional<int> defaultAgain = LoadDefaultHost(reloadedIni, reloadedCount);
    if (defaultHost < reloadedCount && defaultAgain.value_or(-1) != defaultHost)
        Fail("DEFAULT_HOST changed through a save and load");
    return 0;
}
