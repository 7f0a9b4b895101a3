/*
 * Turns the sweep's answers and the host array it grows into the entries collect prints. Answered
 * queues each answering address, and TakeEntries walks that queue in order against the hosts
 * appended since the sweep began. It shows every appended host up to the matched one, reports an
 * address among hosts listed earlier as already listed, and holds back an answer whose host is not
 * there yet, together with every answer after it. CollectEntryLine and Take render the entries as
 * text or JSON lines.
 */
#include "cli/CollectListing.h"

#include <algorithm>

#include "core/base/Address.h"
#include "engine/CollectJson.h"

namespace cli {

std::string CollectedHostLine(const tHostInfo& host) {
    const auto orDash = [](const char* text) {
        return text[0] ? std::string(text) : std::string("-");
    };
    return std::string(host.szIpAddr) + "  " + orDash(host.szHostName) + "  " +
           orDash(host.szMacAddr);
}

std::string CollectEntryLine(const CollectEntry& entry, bool json) {
    if (entry.host)
        return json ? engine::CollectHostJson(*entry.host) : CollectedHostLine(*entry.host) + "\n";
    return json ? engine::CollectListedJson(entry.listedAddress)
                : entry.listedAddress + "  (already listed)\n";
}

std::vector<std::string> CollectListing::Take(const std::vector<tHostInfo>& hostsNow,
                                              bool sweepOver) {
    std::vector<std::string> lines;
    for (const CollectEntry& entry : TakeEntries(hostsNow, sweepOver))
        lines.push_back(CollectEntryLine(entry, false));
    return lines;
}

std::vector<CollectEntry> CollectListing::TakeEntries(const std::vector<tHostInfo>& hostsNow,
                                                      bool sweepOver) {
    std::vector<CollectEntry> entries;
    // Shows every appended host not yet shown, up to index end, answered or not; shown_ only
    // grows, so a second answer for a host already shown adds nothing.
    const auto showUpTo = [&](int end) {
        for (; shown_ < end; ++shown_)
            entries.push_back({hostsNow[static_cast<std::size_t>(shown_)], {}});
    };
    const int count = static_cast<int>(hostsNow.size());
    const int before = std::min(listed_, count);
    const auto indexOf = [&](const std::string& address, int from, int to) {
        for (int i = from; i < to; ++i)
            if (address == hostsNow[static_cast<std::size_t>(i)].szIpAddr)
                return i;
        return -1;
    };
    // Answers in their order: the sweep appends its hosts in the order of their answers.
    std::size_t taken = 0;
    for (; taken < answered_.size(); ++taken) {
        const std::string address = NET_FormatIPv4(answered_[taken]);
        if (const int appendedAt = indexOf(address, before, count); appendedAt >= 0) {
            showUpTo(appendedAt + 1);
        } else if (sweepOver || indexOf(address, 0, before) >= 0) {
            entries.push_back({std::nullopt, address});
        } else {
            break;  // its look-ups still run: it and the answers after it wait
        }
    }
    answered_.erase(answered_.begin(), answered_.begin() + static_cast<std::ptrdiff_t>(taken));
    if (sweepOver)
        showUpTo(count);
    return entries;
}

}  // namespace cli
