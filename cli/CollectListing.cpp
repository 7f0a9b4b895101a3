#include "cli/CollectListing.h"

#include <algorithm>

#include "cli/CollectJson.h"
#include "core/base/Address.h"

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
        return json ? CollectHostJson(*entry.host) : CollectedHostLine(*entry.host) + "\n";
    return json ? CollectListedJson(entry.listedAddress)
                : entry.listedAddress + "  (already listed)\n";
}

std::vector<std::string> CollectListing::Take(const std::vector<tHostInfo>& hostsNow) {
    std::vector<std::string> lines;
    for (const CollectEntry& entry : TakeEntries(hostsNow))
        lines.push_back(CollectEntryLine(entry, false));
    return lines;
}

std::vector<CollectEntry> CollectListing::TakeEntries(const std::vector<tHostInfo>& hostsNow) {
    std::vector<CollectEntry> lines;
    for (; shown_ < static_cast<int>(hostsNow.size()); ++shown_)
        lines.push_back({hostsNow[static_cast<std::size_t>(shown_)], {}});
    if (answered_) {
        const std::string address = NET_FormatIPv4(*answered_);
        const auto appended =
            hostsNow.begin() +
            std::min<std::ptrdiff_t>(listed_, static_cast<std::ptrdiff_t>(hostsNow.size()));
        const bool appendedBySweep =
            std::any_of(appended, hostsNow.end(),
                        [&](const tHostInfo& host) { return address == host.szIpAddr; });
        if (!appendedBySweep)
            lines.push_back({std::nullopt, address});
        answered_.reset();
    }
    return lines;
}

}  // namespace cli
