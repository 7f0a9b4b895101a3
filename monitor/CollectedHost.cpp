/*
 * Builds the host record for an answering address, with its reverse-lookup name and MAC, and tells
 * whether an address text is already in the list.
 */
#include "monitor/CollectedHost.h"

#include <cstring>
#include <optional>

#include "core/OutsideText.h"
#include "core/base/Address.h"
#include "net/MacLookup.h"
#include "net/Resolver.h"

tHostInfo MakeCollectedHost(std::uint32_t address, const std::string& netmaskText,
                            const std::optional<MacBytes>& seenMac) {
    const std::string addressText = NET_FormatIPv4(address);
    const std::optional<std::string> name = NET_GetHostName(address);
    // A MAC the probe already saw is only formatted; otherwise it is looked up by the address
    // text, which may block.
    const std::optional<std::string> mac =
        seenMac ? std::optional(NET_FormatMac(*seenMac)) : NET_GetMacAddress(addressText);
    // MakeHostInfo cuts every text to its field without splitting a character.
    return MakeHostInfo(RepairOutsideText(name.value_or("")), "", addressText, netmaskText, mac.value_or(""), 1);
}

bool IsAddressListed(const HostArray& hosts, const std::string& addressText) {
    // Scans a snapshot taken at the call, so the cost grows with the list's length; the address
    // must match character for character.
    for (const tHostInfo& host : hosts.Snapshot())
        if (addressText == host.szIpAddr)
            return true;
    return false;
}
