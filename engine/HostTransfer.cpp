#include "engine/HostTransfer.h"

#include <algorithm>

#include "core/ClipText.h"
#include "core/OutsideText.h"

namespace engine {

std::string ExportHosts(const std::vector<tHostInfo>& hosts, ExportEnd end) {
    std::string text = CLIP_FormatHosts(hosts);
    if (end == ExportEnd::LineFeed && !hosts.empty()) {
        text += '\n';
    }
    return text;
}

ImportedHosts ReadImportText(std::string_view text, const ImportRules& rules) {
    ClipParseResult parsed = CLIP_ParseHosts(text);
    ImportedHosts imported;
    imported.malformed = parsed.malformed;
    imported.hosts.reserve(parsed.hosts.size());
    for (tHostInfo& host : parsed.hosts) {
        host = RepairOutsideHost(host);
        host.bActive = 0;
        if (rules.refuseHostsWithoutAddress && host.szIpAddr[0] == '\0') {
            imported.withoutAddress.push_back(host);
        } else {
            imported.hosts.push_back(host);
        }
    }
    return imported;
}

std::size_t HostsThatFit(long long listed, std::size_t adding, long long maxHosts,
                         ImportLimit limit) {
    const long long room = std::max(0LL, maxHosts - listed);
    if (limit == ImportLimit::AllOrNothing) {
        return static_cast<long long>(adding) <= room ? adding : 0;
    }
    return static_cast<std::size_t>(std::min(static_cast<long long>(adding), room));
}

std::vector<Message> ImportMessages(bool overLimit, bool malformed) {
    std::vector<Message> messages;
    if (overLimit) {
        messages.push_back({IDS_MAX_HOSTS_EXCEEDED, {}});
    }
    if (malformed) {
        messages.push_back({IDS_PASTE_FORMAT_ERROR, {}});
    }
    return messages;
}

}  // namespace engine
