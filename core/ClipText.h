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

struct ClipParseResult {
    std::vector<tHostInfo> hosts;  // the well-formed records at the start of the text
    bool malformed = false;        // set when a malformed record ended the reading
};

// Reads records up to the first malformed one. The text ends at its first NUL.
ClipParseResult CLIP_ParseHosts(std::string_view text);
