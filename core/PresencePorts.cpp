/*
 * Reads and writes the comma list of TCP ports for presence probes. ReadPresencePortList splits
 * the text, trims each entry and checks it as a port. It also drops repeats and caps the list at
 * kMaxPresencePorts, noting the first bad entry and any overflow. ParsePresencePorts keeps only
 * the ports, and FormatPresencePorts joins them again without blanks.
 */
#include "core/PresencePorts.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

std::string_view TrimBlanks(std::string_view entry) {
    while (!entry.empty() && (entry.front() == ' ' || entry.front() == '\t'))
        entry.remove_prefix(1);
    while (!entry.empty() && (entry.back() == ' ' || entry.back() == '\t'))
        entry.remove_suffix(1);
    return entry;
}

std::optional<std::uint16_t> PortOf(std::string_view entry) {
    unsigned value = 0;
    // from_chars takes no sign or blanks, and the whole entry must be digits. So "80x" fails, and
    // so do 0 and anything above 65535.
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
    if (error != std::errc() || end != entry.data() + entry.size() || value == 0 || value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

}  // namespace

PresencePortList ReadPresencePortList(std::string_view text) {
    PresencePortList list;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view entry = TrimBlanks(text.substr(0, comma));
        // After the last comma the text is emptied, which ends the loop. A trailing comma adds no
        // entry.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        if (entry.empty())
            continue;
        const std::optional<std::uint16_t> port = PortOf(entry);
        if (!port) {
            if (list.firstBadEntry.empty())
                list.firstBadEntry = std::string(entry);
            continue;
        }
        // Repeats are dropped before the limit check, so "80,80" counts once toward
        // kMaxPresencePorts.
        if (std::find(list.ports.begin(), list.ports.end(), *port) != list.ports.end())
            continue;
        // The loop goes on past the limit, so a bad entry after the ninth distinct port is still
        // recorded.
        if (list.ports.size() == kMaxPresencePorts) {
            list.tooMany = true;
            continue;
        }
        list.ports.push_back(*port);
    }
    return list;
}

std::vector<std::uint16_t> ParsePresencePorts(std::string_view text) {
    return ReadPresencePortList(text).ports;
}

std::string FormatPresencePorts(const std::vector<std::uint16_t>& ports) {
    std::string text;
    for (const std::uint16_t port : ports) {
        if (!text.empty())
            text += ',';
        text += std::to_string(port);
    }
    return text;
}
