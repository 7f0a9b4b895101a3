/*
 * Reads the [RELAY] settings section into a RelayTable of subnet routes to ssh destinations and
 * finds the route for an address. ParseRelayLines splits each line at its first '='. ParseCidr
 * checks the left side and ParseRelayDestination the right, and a line that fails becomes a
 * problem instead of a route. RelayTableFile keeps the last table with a stat stamp of the file
 * and reloads only when the stamp differs.
 */
#include "engine/Relay.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>

#include "core/IniFile.h"
#include "core/base/Address.h"

namespace engine {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // '\r' is trimmed only at the end, where a file with Windows line ends leaves it.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// What a user or host name of a destination may hold: nothing ssh or a shell reads
// specially, no blank, no control character.
bool IsDestinationChar(char c) {
    // Any other character, such as a blank, quote, ';' or '$', gets the destination refused.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_' || c == '@' || c == '%' || c == '+';
}

std::uint32_t PrefixNetmask(int prefixLength) {
    // Prefix 0 is handled apart because shifting a 32-bit value by 32 is undefined; 24 gives
    // 0xFFFFFF00.
    return prefixLength == 0 ? 0u : ~std::uint32_t{0} << (32 - prefixLength);
}

}  // namespace

std::string RelayDestination::Text() const {
    return port ? target + ":" + std::to_string(*port) : target;
}

const RelayRoute* RelayTable::For(std::uint32_t address) const {
    const RelayRoute* best = nullptr;
    for (const RelayRoute& route : routes_) {
        if ((address & route.netmask) == route.network &&
            (best == nullptr || route.prefixLength > best->prefixLength))
            best = &route;
    }
    return best;
}

const RelayRoute* RelayTable::For(std::string_view addressText) const {
    const std::uint32_t address = NET_ParseIPv4(addressText);
    if (address == kAddressNone && addressText != "255.255.255.255")
        return nullptr;
    return For(address);
}

std::optional<RelayDestination> ParseRelayDestination(std::string_view text) {
    RelayDestination destination;
    // The port is split at the last colon: "host:22" gives 22, while "host:", "host:0" and
    // "host:70000" are refused.
    const std::size_t colon = text.rfind(':');
    std::string_view target = text;
    if (colon != std::string_view::npos) {
        const std::string_view portText = text.substr(colon + 1);
        unsigned port = 0;
        const auto [end, error] =
            std::from_chars(portText.data(), portText.data() + portText.size(), port);
        if (portText.empty() || error != std::errc() || end != portText.data() + portText.size() ||
            port == 0 || port > 65535)
            return std::nullopt;
        destination.port = static_cast<std::uint16_t>(port);
        target = text.substr(0, colon);
    }
    // A leading '-' would make ssh read the destination as an option.
    if (target.empty() || target.front() == '-' || target.front() == '@' || target.back() == '@' ||
        std::count(target.begin(), target.end(), '@') > 1 ||
        !std::all_of(target.begin(), target.end(), IsDestinationChar))
        return std::nullopt;
    // Reaching here means at most one '@' and none at either end, so "@host" and "user@" are
    // refused.
    destination.target = std::string(target);
    return destination;
}

std::optional<Cidr> ParseCidr(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    const std::string_view addressText = text.substr(0, slash);
    const std::string_view lengthText = text.substr(slash + 1);
    int length = -1;
    const auto [end, error] =
        std::from_chars(lengthText.data(), lengthText.data() + lengthText.size(), length);
    if (lengthText.empty() || error != std::errc() ||
        end != lengthText.data() + lengthText.size() || length < 0 || length > 32)
        return std::nullopt;
    const std::uint32_t address = NET_ParseIPv4(addressText);
    // Only the plain dotted form: inet_addr's short and octal forms are too easy to misread.
    if (NET_FormatIPv4(address) != addressText)
        return std::nullopt;
    if ((address & PrefixNetmask(length)) != address)
        return std::nullopt;
    return Cidr{address, length};
}

std::vector<std::string> RelaySectionLines(const IniFile& ini) {
    return ini.SectionLines(kRelaySection);
}

RelayTable ParseRelayLines(const std::vector<std::string>& lines) {
    RelayTable table;
    for (const std::string& line : lines) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            table.AddProblem("[RELAY] line '" + line + "' ignored: not SUBNET/BITS=DESTINATION");
            continue;
        }
        const std::optional<Cidr> cidr = ParseCidr(Trim(std::string_view(line).substr(0, equals)));
        if (!cidr) {
            table.AddProblem("[RELAY] line '" + line +
                             "' ignored: the subnet is not a network address with /BITS");
            continue;
        }
        const std::optional<RelayDestination> destination =
            ParseRelayDestination(Trim(std::string_view(line).substr(equals + 1)));
        if (!destination) {
            table.AddProblem("[RELAY] line '" + line +
                             "' ignored: the destination is not user@host or user@host:port");
            continue;
        }
        // The mask is stored from the prefix, so For needs only an AND and a compare per route.
        table.Add(
            {cidr->network, PrefixNetmask(cidr->prefixLength), cidr->prefixLength, *destination});
    }
    return table;
}

RelayTable LoadRelayTable(const std::string& settingsPath) {
    return ParseRelayLines(RelaySectionLines(IniFile::Load(settingsPath)));
}

RelayTableFile::Stamp RelayTableFile::StampOf(const std::string& path) {
    Stamp stamp;
    stamp.path = path;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
    stamp.size = status.st_size;
    // The nanoseconds of the modification time are kept, so two writes within one second still
    // change the stamp.
    stamp.modifiedNs = static_cast<long long>(status.st_mtim.tv_sec) * 1'000'000'000LL +
                       status.st_mtim.tv_nsec;
    return stamp;
}

const RelayTable& RelayTableFile::Current(const std::string& settingsPath) {
    Stamp now = StampOf(settingsPath);
    // A missing file still yields a stamp with exists false, so a file that appears or disappears
    // counts as a change. The first call always loads. The reference returned is to table_, which
    // a later reload replaces.
    if (!loaded_ || !(*loaded_ == now)) {
        table_ = LoadRelayTable(settingsPath);
        loaded_ = std::move(now);
    }
    return table_;
}

}  // namespace engine
