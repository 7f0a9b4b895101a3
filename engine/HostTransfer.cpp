/*
 * Turns host lists into clipboard-form text and back, for Paste and import alike. ReadImportText
 * parses with CLIP_ParseHosts, repairs every host, clears its active flag and sorts it by the
 * rules, keeping any parse fault as a Message. Callers then use HostsThatFit for the count to add
 * and ImportMessages for what to show.
 */
#include "engine/HostTransfer.h"

#include <algorithm>
#include <string>

#include "core/ClipText.h"
#include "core/OutsideText.h"

namespace engine {

std::string ExportHosts(const std::vector<tHostInfo>& hosts, ExportEnd end) {
    std::string text = CLIP_FormatHosts(hosts);
    // An empty list gets no line feed, so its export stays empty instead of one blank line.
    if (end == ExportEnd::LineFeed && !hosts.empty()) {
        text += '\n';
    }
    return text;
}

namespace {

// Each field the parser found too long has its own message; None falls back to the plain format
// error.
int TooLongMessageId(ClipField field) {
    switch (field) {
        case ClipField::HostName:
            return IDS_FMT_HOST_NAME_TOO_LONG;
        case ClipField::Comment:
            return IDS_FMT_COMMENT_TOO_LONG;
        case ClipField::IpAddr:
            return IDS_FMT_IP_ADDRESS_TOO_LONG;
        case ClipField::NetMask:
            return IDS_FMT_NETMASK_TOO_LONG;
        case ClipField::MacAddr:
            return IDS_FMT_MAC_ADDRESS_TOO_LONG;
        case ClipField::None:
            break;
    }
    return IDS_PASTE_FORMAT_ERROR;
}

// A field too long is named with its limit; any other fault of the record is its format.
Message MalformedReason(const ClipParseResult& parsed) {
    if (parsed.tooLong == ClipField::None) {
        return {IDS_PASTE_FORMAT_ERROR, {}};
    }
    const std::size_t line = parsed.hosts.size() + 1;  // records are lines
    return {TooLongMessageId(parsed.tooLong),
            {std::to_string(line), std::to_string(parsed.tooLongMax)}};
}

}  // namespace

ImportedHosts ReadImportText(std::string_view text, const ImportRules& rules) {
    ClipParseResult parsed = CLIP_ParseHosts(text);
    ImportedHosts imported;
    imported.malformed = parsed.malformed;
    if (parsed.malformed) {
        imported.malformedReason = MalformedReason(parsed);
    }
    imported.hosts.reserve(parsed.hosts.size());
    for (tHostInfo& host : parsed.hosts) {
        // Hosts are repaired as text from outside, and bActive is cleared so nothing imported
        // starts out active.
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
    // room is clamped at zero, so a list already over maxHosts takes none. Example: listed 250,
    // maxHosts 256, adding 10 gives room 6; UpToTheLimit returns 6 and AllOrNothing returns 0.
    const long long room = std::max(0LL, maxHosts - listed);
    if (limit == ImportLimit::AllOrNothing) {
        return static_cast<long long>(adding) <= room ? adding : 0;
    }
    return static_cast<std::size_t>(std::min(static_cast<long long>(adding), room));
}

std::vector<Message> ImportMessages(bool overLimit, const ImportedHosts& imported) {
    std::vector<Message> messages;
    if (overLimit) {
        messages.push_back({IDS_MAX_HOSTS_EXCEEDED, {}});
    }
    if (imported.malformed) {
        messages.push_back(imported.malformedReason);
    }
    return messages;
}

}  // namespace engine
