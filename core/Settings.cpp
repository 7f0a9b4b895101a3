#include "core/Settings.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>

#include "core/HostInfo.h"
#include "core/PresencePorts.h"
#include "core/Utf8.h"
#include "core/base/Address.h"
#include "core/base/AsciiCase.h"

namespace {

constexpr std::size_t kValueBuffer = 1024;
constexpr std::size_t kWindowBuffer = 128;
constexpr std::size_t kCleanupBuffer = 256;

enum class Conversion { Always, NonZero, Flag };

struct IntegerOption {
    const char* key;
    int32_t Options::*member;
    Conversion conversion;
};

struct ColourOption {
    const char* key;
    Rgb Options::*member;
};

// The SETTING keys in the order the file has always been read and written.
constexpr IntegerOption kIntegerOptions[] = {
    {"PORT_NO", &Options::PORT_NO, Conversion::Always},
    {"ICMP_TIME_OUT", &Options::ICMP_TIME_OUT, Conversion::NonZero},
    {"COLLECT_HOST_ICMP_TIME_OUT", &Options::COLLECT_HOST_ICMP_TIME_OUT, Conversion::NonZero},
    {"MAX_HOST_NUM", &Options::MAX_HOST_NUM, Conversion::NonZero},
    {"LIST_ROW_HEIGHT", &Options::LIST_ROW_HEIGHT, Conversion::NonZero},
    {"AUTO_REFRESH", &Options::AUTO_REFRESH, Conversion::Flag},
    {"ENABLE_REMOTE_SHUTDOWN", &Options::ENABLE_REMOTE_SHUTDOWN, Conversion::Flag},
    {"TIMER_INTERVAL", &Options::TIMER_INTERVAL, Conversion::NonZero},
    {"INIT_REFRESH", &Options::INIT_REFRESH, Conversion::Flag},
    {"NO_EXTERNAL_COMMAND", &Options::NO_EXTERNAL_COMMAND, Conversion::Flag},
    {"CHECK_NETWORK_SEGMENT", &Options::CHECK_NETWORK_SEGMENT, Conversion::Flag},
    {"ACTIVE_MARK_TYPE", &Options::ACTIVE_MARK_TYPE, Conversion::Flag},
    {"PARALLEL_PROBES", &Options::PARALLEL_PROBES, Conversion::NonZero},
};
// Written after the mark text, so that the keys older files hold keep their order.
constexpr IntegerOption kPresenceOptions[] = {
    {"PRESENCE_CHECK_MAC", &Options::PRESENCE_CHECK_MAC, Conversion::Flag},
};
// Read, never written: nothing of the program changes them, and a save keeps the line the
// user wrote as it is.
constexpr IntegerOption kReadOnlyOptions[] = {
    {"ARP_REQUESTS_PER_SECOND", &Options::ARP_REQUESTS_PER_SECOND, Conversion::NonZero},
};

// Following a wake, its notifications and the tray; written after the presence keys.
constexpr IntegerOption kFollowOptions[] = {
    {"WAKE_FOLLOW_SECONDS", &Options::WAKE_FOLLOW_SECONDS, Conversion::Always},
    {"NOTIFY", &Options::NOTIFY, Conversion::Flag},
    {"CLOSE_TO_TRAY", &Options::CLOSE_TO_TRAY, Conversion::Flag},
};

constexpr ColourOption kColourOptions[] = {
    {"ACTIVE_IMG_MASK_COLOR", &Options::ACTIVE_IMG_MASK_COLOR},
    {"ACTIVE_MARK_TEXT_COLOR", &Options::ACTIVE_MARK_TEXT_COLOR},
    {"ACTIVE_MARK_BACK_COLOR", &Options::ACTIVE_MARK_BACK_COLOR},
};

constexpr const char* kKeyMarkText = "ACTIVE_MARK_TEXT";
// The texts of the other presence states' marks, read and written as ACTIVE_MARK_TEXT is;
// written after the presence options, so that older files keep their order.
struct MarkTextOption {
    const char* key;
    std::string Options::*member;
};
constexpr MarkTextOption kStateMarkTexts[] = {
    {"SILENT_MARK_TEXT", &Options::SILENT_MARK_TEXT},
    {"OTHER_MARK_TEXT", &Options::OTHER_MARK_TEXT},
};
constexpr const char* kKeyPresencePorts = "PRESENCE_TCP_PORTS";

constexpr const char* kWindowKeys[] = {"WINDOW_X", "WINDOW_Y", "WINDOW_WIDTH", "WINDOW_HEIGHT"};

constexpr const char* kColumnKeys[kColumnCount] = {
    "ITEM_WIDTH_BOOT",    "ITEM_WIDTH_HOST_NAME", "ITEM_WIDTH_COMMENT",
    "ITEM_WIDTH_IP_ADDR", "ITEM_WIDTH_NET_MASK",  "ITEM_WIDTH_MAC_ADDR",
};

constexpr const char* kKeyHostName = "HOST_NAME";
constexpr const char* kKeyComment = "COMMENT";
constexpr const char* kKeyIpAddr = "IP_ADDR";
constexpr const char* kKeyNetMask = "NET_MASK";
constexpr const char* kKeyMacAddr = "MAC_ADDR";
// The keys beyond the five: written only when set, or to clear a value the section held.
constexpr const char* kKeySshPower = "SSH_POWER";
constexpr const char* kKeySshShutdownCommand = "SSH_SHUTDOWN_COMMAND";
constexpr const char* kKeySshSuspendCommand = "SSH_SUSPEND_COMMAND";
constexpr const char* kKeySecureOn = "SECUREON";
// Read by the clean-up but never written, so that every stale host section goes.
constexpr const char* kKeyMacAdr = "MAC_ADR";

std::string Unsigned(int32_t value) {
    return std::to_string(static_cast<uint32_t>(value));
}

bool IsCSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// strtol base 10: nullopt when there are no digits.
std::optional<int32_t> ParseInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t digits = i;
    int64_t value = 0;
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(value * 10 + (text[i] - '0'), kLimit);
    if (i == digits)
        return std::nullopt;
    if (negative)
        value = -value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// One "%02X": blanks skipped as the C scanner does, then one or two hexadecimal digits.
std::optional<uint8_t> ScanHexByte(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && IsCSpace(text[pos]))
        ++pos;
    int value = 0;
    std::size_t digits = 0;
    for (; digits < 2 && pos < text.size() && HexDigitValue(text[pos]) >= 0; ++digits, ++pos)
        value = value * 16 + HexDigitValue(text[pos]);
    if (digits == 0)
        return std::nullopt;
    return static_cast<uint8_t>(value);
}

std::string_view FieldText(const char* field, std::size_t size) {
    return std::string_view(field, strnlen(field, size));
}

template <std::size_t N>
std::string_view FieldText(const char (&field)[N]) {
    return FieldText(field, N);
}

}  // namespace

std::vector<int32_t> HostSectionNumbers(const IniFile& ini, long long from, long long to) {
    std::vector<int32_t> numbers;
    if (from >= to)
        return numbers;
    for (const std::string& name : ini.SectionNames()) {
        if (name.size() < 6 || name.size() > 15)
            continue;
        if (!StartsWithIgnoringAsciiCase(name, "host_"))
            continue;
        const std::string_view digits = std::string_view(name).substr(5);
        if (digits.size() > 1 && digits[0] == '0')
            continue;
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const long long n = std::stoll(std::string(digits));
        if (n >= from && n < to)
            numbers.push_back(static_cast<int32_t>(n));
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

namespace {

// The IP address of a host section, read as the host's field holds it; none for a section
// without one, which is no host. The one rule of what holds a host, for the load and for the
// sections nudgerctl appends after.
std::optional<std::string> HostSectionAddress(const IniFile& ini, const std::string& section) {
    std::string address = ini.Read(section, kKeyIpAddr, "", sizeof(tHostInfo::szIpAddr));
    if (address.empty())
        return std::nullopt;
    return address;
}

}  // namespace

std::vector<long long> LoadedHostSectionNumbers(const IniFile& ini, long long limit) {
    const std::vector<int32_t> sections = HostSectionNumbers(ini, 0, limit);
    std::vector<long long> numbers(sections.begin(), sections.end());
    std::erase_if(numbers,
                  [&](long long n) { return !HostSectionAddress(ini, HostSectionName(n)); });
    return numbers;
}

std::string HostSectionName(long long n) {
    return "HOST_" + std::to_string(n);
}

void WriteHostSection(IniFile& ini, long long n, const tHostInfo& host) {
    const std::string section = HostSectionName(n);
    ini.Write(section, kKeyHostName, FieldText(host.szHostName));
    ini.Write(section, kKeyComment, FieldText(host.szComment));
    ini.Write(section, kKeyIpAddr, FieldText(host.szIpAddr));
    ini.Write(section, kKeyNetMask, FieldText(host.szNetMask));
    ini.Write(section, kKeyMacAddr, FieldText(host.szMacAddr));
    // A file of hosts without them keeps its form; a host moved into a section that held
    // one must not inherit it.
    const auto writeSet = [&](const char* key, std::string_view value) {
        if (!value.empty() || ini.HasKey(section, key))
            ini.Write(section, key, value);
    };
    // The commands are quoted, so that a quote at either end survives the read.
    const auto quoted = [](std::string_view command) {
        std::string text;
        if (!command.empty())
            text.append(1, '"').append(command).append(1, '"');
        return text;
    };
    writeSet(kKeySshPower, FieldText(host.szSshPower));
    writeSet(kKeySshShutdownCommand, quoted(FieldText(host.szSshShutdownCommand)));
    writeSet(kKeySshSuspendCommand, quoted(FieldText(host.szSshSuspendCommand)));
    writeSet(kKeySecureOn, FieldText(host.szSecureOn));
}

int32_t ProfileToInt(std::string_view text) {
    return ParseInteger(text).value_or(0);
}

bool ProfileToColor(std::string_view text, Rgb& colour) {
    if (text.empty() || text[0] != '#')
        return false;
    std::size_t pos = 1;
    const auto red = ScanHexByte(text, pos);
    const auto green = red ? ScanHexByte(text, pos) : std::nullopt;
    const auto blue = green ? ScanHexByte(text, pos) : std::nullopt;
    if (!blue)
        return false;
    colour = Rgb{*red, *green, *blue};
    return true;
}

std::string ColorToProfile(const Rgb& colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.red, colour.green, colour.blue);
    return text;
}

namespace {

void ReadIntegerOption(const IniFile& ini, const IntegerOption& option, Options& options) {
    int32_t& value = options.*option.member;
    const std::string text = ini.Read(kSectionSetting, option.key, Unsigned(value), kValueBuffer);
    if (text.empty())
        return;
    const int32_t read = ProfileToInt(text);
    switch (option.conversion) {
        case Conversion::Always:
            value = read;
            break;
        case Conversion::NonZero:
            if (read != 0)
                value = read;
            break;
        case Conversion::Flag:
            value = read != 0 ? 1 : 0;
            break;
    }
}

// The file may hold up to a buffer's worth; a mark is drawn from at most kMarkTextMax
// bytes, so the rest is dropped here, never inside a character. Empty keeps the default.
void ReadMarkText(const IniFile& ini, const char* key, std::string& mark) {
    const std::string text = ini.Read(kSectionSetting, key, mark, kValueBuffer);
    if (!text.empty())
        mark = std::string(Utf8Cut(text, kMarkTextMax));
}

// The quotes keep the mark's outer blanks. A line break or a NUL (which a file may hold)
// would end the value before the closing quote, so the text stops at the first.
void WriteMarkText(IniFile& ini, const char* key, const std::string& mark) {
    const std::string_view line =
        std::string_view(mark).substr(0, mark.find_first_of(std::string_view("\r\n\0", 3)));
    std::string quoted;
    quoted.reserve(line.size() + 2);
    quoted.append(1, '"').append(line).append(1, '"');
    ini.Write(kSectionSetting, key, quoted);
}

}  // namespace

void LoadSettings(const IniFile& ini, Options& options, ColumnWidths& widths) {
    for (const IntegerOption& option : kIntegerOptions)
        ReadIntegerOption(ini, option, options);
    for (const IntegerOption& option : kPresenceOptions)
        ReadIntegerOption(ini, option, options);
    for (const IntegerOption& option : kFollowOptions)
        ReadIntegerOption(ini, option, options);
    for (const IntegerOption& option : kReadOnlyOptions)
        ReadIntegerOption(ini, option, options);
    for (const ColourOption& option : kColourOptions) {
        Rgb& colour = options.*option.member;
        const std::string text =
            ini.Read(kSectionSetting, option.key, ColorToProfile(colour), kValueBuffer);
        if (!text.empty())
            ProfileToColor(text, colour);
    }
    ReadMarkText(ini, kKeyMarkText, options.ACTIVE_MARK_TEXT);
    for (const MarkTextOption& option : kStateMarkTexts)
        ReadMarkText(ini, option.key, options.*option.member);
    // An empty list is a choice (echo only), unlike an absent key.
    options.PRESENCE_TCP_PORTS = FormatPresencePorts(ParsePresencePorts(
        ini.Read(kSectionSetting, kKeyPresencePorts, options.PRESENCE_TCP_PORTS, kValueBuffer)));

    widths.fill(0);
    for (int column = 0; column < kColumnCount; ++column) {
        const std::string text = ini.Read(kSectionWindow, kColumnKeys[column], "", kValueBuffer);
        if (!text.empty())
            widths[column] = ProfileToInt(text);
    }
}

WindowGeometry LoadWindowGeometry(const IniFile& ini) {
    std::optional<int32_t> values[4];
    for (int i = 0; i < 4; ++i) {
        const std::string text = ini.Read(kSectionWindow, kWindowKeys[i], "", kWindowBuffer);
        if (!text.empty())
            values[i] = ProfileToInt(text);
    }
    return WindowGeometry{values[0], values[1], values[2], values[3]};
}

int LoadHosts(const IniFile& ini, const Options& options, HostArray& hosts) {
    const std::vector<int32_t> numbers = HostSectionNumbers(ini, 0, options.MAX_HOST_NUM);
    // Read straight into the array: through a list of its own, a file of tens of thousands
    // of hosts would be held twice more at the peak of the start-up.
    hosts.Clear();
    hosts.Reserve(numbers.size());
    int count = 0;
    for (const int32_t n : numbers) {
        const std::string section = HostSectionName(n);
        const std::optional<std::string> address = HostSectionAddress(ini, section);
        if (!address)
            continue;
        tHostInfo host = MakeHostInfo();
        const auto read = [&](const char* key, char* field, std::size_t size) {
            CopyField(field, size, ini.Read(section, key, "", size));
        };
        read(kKeyHostName, host.szHostName, sizeof host.szHostName);
        read(kKeyComment, host.szComment, sizeof host.szComment);
        CopyField(host.szIpAddr, sizeof host.szIpAddr, *address);
        read(kKeyNetMask, host.szNetMask, sizeof host.szNetMask);
        read(kKeyMacAddr, host.szMacAddr, sizeof host.szMacAddr);
        read(kKeySshPower, host.szSshPower, sizeof host.szSshPower);
        read(kKeySshShutdownCommand, host.szSshShutdownCommand, sizeof host.szSshShutdownCommand);
        read(kKeySshSuspendCommand, host.szSshSuspendCommand, sizeof host.szSshSuspendCommand);
        read(kKeySecureOn, host.szSecureOn, sizeof host.szSecureOn);
        hosts.Append(host);
        ++count;
    }
    return count;
}

std::optional<int> LoadDefaultHost(const IniFile& ini, int hostCount) {
    const std::optional<int32_t> index =
        ParseInteger(ini.Read(kSectionSetting, kKeyDefaultHost, "", kValueBuffer));
    if (index && *index >= 0 && *index < hostCount)
        return *index;
    return std::nullopt;
}

void SaveSettings(IniFile& ini, const Options& options, int defaultHost, const WindowRect& window,
                  const ColumnWidths& widths, const std::vector<tHostInfo>& hosts) {
    for (const IntegerOption& option : kIntegerOptions) {
        const int32_t value = options.*option.member;
        ini.Write(kSectionSetting, option.key,
                  Unsigned(option.conversion == Conversion::Flag ? (value != 0) : value));
    }
    for (const ColourOption& option : kColourOptions)
        ini.Write(kSectionSetting, option.key, ColorToProfile(options.*option.member));
    WriteMarkText(ini, kKeyMarkText, options.ACTIVE_MARK_TEXT);
    ini.Write(kSectionSetting, kKeyPresencePorts,
              FormatPresencePorts(ParsePresencePorts(options.PRESENCE_TCP_PORTS)));
    for (const IntegerOption& option : kPresenceOptions)
        ini.Write(kSectionSetting, option.key, Unsigned(options.*option.member != 0));
    for (const IntegerOption& option : kFollowOptions) {
        const int32_t value = options.*option.member;
        ini.Write(kSectionSetting, option.key,
                  Unsigned(option.conversion == Conversion::Flag ? (value != 0) : value));
    }
    for (const MarkTextOption& option : kStateMarkTexts)
        WriteMarkText(ini, option.key, options.*option.member);
    ini.Write(kSectionSetting, kKeyDefaultHost, std::to_string(defaultHost));

    const int32_t rect[4] = {window.x, window.y, window.width, window.height};
    for (int i = 0; i < 4; ++i)
        ini.Write(kSectionWindow, kWindowKeys[i], std::to_string(rect[i]));
    for (int column = 0; column < kColumnCount; ++column)
        ini.Write(kSectionWindow, kColumnKeys[column], std::to_string(widths[column]));

    for (std::size_t n = 0; n < hosts.size(); ++n) {
        WriteHostSection(ini, static_cast<long long>(n), hosts[n]);
    }

    const auto count = static_cast<long long>(hosts.size());
    for (const int32_t n : HostSectionNumbers(ini, count, options.MAX_HOST_NUM)) {
        const std::string section = HostSectionName(n);
        bool complete = true;
        for (const char* key : {kKeyHostName, kKeyComment, kKeyIpAddr, kKeyNetMask, kKeyMacAdr})
            complete = complete && !ini.Read(section, key, "", kCleanupBuffer).empty();
        if (!complete)
            ini.RemoveSection(section);
    }
}

bool WriteDefaultHost(const std::string& path, int index, std::string* failureReason,
                      std::string* originalCopy) {
    IniFile ini = IniFile::Load(path);
    if (ini.IsUnreadable()) {  // saving would replace what could not be read
        if (failureReason)
            *failureReason = ini.UnreadableReason();
        return false;
    }
    ini.Write(kSectionSetting, kKeyDefaultHost, std::to_string(index));
    return ini.Save(path, failureReason, originalCopy);
}
