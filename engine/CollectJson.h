// collect --format json: one JSON object per line, for scripts and for a nudgerctl that
// runs the sweep on a relay and reads it back as it comes.
//   {"type":"progress","address":"10.20.5.9","done":8,"total":254,"found":1}
//   {"type":"host","address":"10.20.5.10","name":"pc","mac":"02:4E:55:00:02:0A","netmask":"255.255.255.0",
//    "state":"up"}                                   (up, silent: answers ARP only, other)
//   {"type":"listed","address":"10.20.5.11"}        (answered, already in the list)
//   {"type":"busy","found":2}                        (still at work, after a quiet while)
//   {"type":"end","result":"done","found":2}         (done, cancelled, icmp-unavailable, limit)
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/HostInfo.h"

namespace engine {

std::string CollectProgressJson(std::uint32_t address, std::uint64_t done, std::uint64_t total,
                                int found);
std::string CollectHostJson(const tHostInfo& host);
std::string CollectListedJson(std::string_view address);
std::string CollectBusyJson(int found);

// How a sweep ended, as the end line names it.
enum class CollectEnd { Done, Cancelled, IcmpUnavailable, Limit };
std::string_view CollectEndName(CollectEnd end);  // "done", "cancelled", ...
std::optional<CollectEnd> ParseCollectEnd(std::string_view name);
std::string CollectEndJson(CollectEnd end, int found);

// A flat object of one line: its texts and numbers by key. None for anything else (nested
// values, arrays, true/false/null, a broken line).
struct JsonFields {
    std::map<std::string, std::string> texts;
    std::map<std::string, long long> numbers;

    std::string Text(const std::string& key) const;
    std::optional<long long> Number(const std::string& key) const;
};
std::optional<JsonFields> ParseFlatJson(std::string_view line);

}  // namespace engine
