#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/HostInfo.h"

// The clipboard text form of hosts: one record per host, "%s,%s,%s,%s,%s" of host name,
// comment, IP address, netmask and MAC address, records joined by single line feeds.

// One host's record line, without line feed.
std::string CLIP_FormatHost(const tHostInfo& host);

// The records of the hosts in order, joined by line feeds, none after the last.
std::string CLIP_FormatHosts(const std::vector<tHostInfo>& hosts);

// The fields of a record, in their order on the line.
enum class ClipField { None, HostName, Comment, IpAddr, NetMask, MacAddr };

struct ClipParseResult {
    std::vector<tHostInfo> hosts;  // the well-formed records at the start of the text
    bool malformed = false;        // set when a malformed record ended the reading
    // Why it was malformed, when a field was longer than the host record holds
    // (kHostNameMax, kCommentMax, kAddressMax bytes: the edit fields' limits too).
    ClipField tooLong = ClipField::None;
    std::size_t tooLongMax = 0;
};

// Reads records up to the first malformed one. The text ends at its first NUL.
ClipParseResult CLIP_ParseHosts(std::string_view text);
