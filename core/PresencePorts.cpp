#include "core/PresencePorts.h"

#include <algorithm>
#include <charconv>

std::vector<std::uint16_t> ParsePresencePorts(std::string_view text) {
    std::vector<std::uint16_t> ports;
    while (!text.empty() && ports.size() < kMaxPresencePorts) {
        const std::size_t comma = text.find(',');
        std::string_view entry = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        while (!entry.empty() && (entry.front() == ' ' || entry.front() == '\t'))
            entry.remove_prefix(1);
        while (!entry.empty() && (entry.back() == ' ' || entry.back() == '\t'))
            entry.remove_suffix(1);
        unsigned value = 0;
        const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
        if (entry.empty() || error != std::errc() || end != entry.data() + entry.size() ||
            value == 0 || value > 65535)
            continue;
        const auto port = static_cast<std::uint16_t>(value);
        if (std::find(ports.begin(), ports.end(), port) == ports.end())
            ports.push_back(port);
    }
    return ports;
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
