/*
 * Maps presence states to the integers stored in a host's active flag and back again. It also
 * builds a probe's target from a host record and the presence rules from the options.
 */
#include "monitor/PresenceFlag.h"

#include "core/PresencePorts.h"
#include "core/base/Address.h"

int32_t PresenceFlag(PresenceState state) {
    switch (state) {
        case PresenceState::Up:
            return kFlagUp;
        case PresenceState::Silent:
            return kFlagSilent;
        case PresenceState::Other:
            return kFlagOther;
        case PresenceState::Down:
            return kFlagDown;
        case PresenceState::Unknown:
            break;
    }
    // Unknown, and any value outside the enum, is stored as kFlagUnknown.
    return kFlagUnknown;
}

PresenceState PresenceFromFlag(int32_t flag) {
    switch (flag) {
        case kFlagDown:
            return PresenceState::Down;
        case kFlagSilent:
            return PresenceState::Silent;
        case kFlagOther:
            return PresenceState::Other;
        case kFlagUnknown:
            return PresenceState::Unknown;
        default:
            // Example: a flag of 5 reads as Up; only 0, 2, 3 and -1 map to the other states.
            return PresenceState::Up;  // any other non-zero flag: up, as ever
    }
}

PresenceTarget PresenceTargetOf(const tHostInfo& host) {
    PresenceTarget target;
    target.address = NET_ParseIPv4(host.szIpAddr);
    MacBytes mac{};
    // A MAC text that does not parse leaves target.mac unset rather than zeroed.
    if (host.szMacAddr[0] != '\0' && NET_ParseMacText(host.szMacAddr, mac) == 0)
        target.mac = mac;
    return target;
}

PresenceRules PresenceRulesOf(const Options& options) {
    PresenceRules rules;
    rules.ports = ParsePresencePorts(options.PRESENCE_TCP_PORTS);
    rules.checkMac = options.PRESENCE_CHECK_MAC != 0;
    // The rate is passed through ArpRequestsPerSecond rather than copied as set.
    rules.arpPerSecond = ArpRequestsPerSecond(options.ARP_REQUESTS_PER_SECOND);
    return rules;
}
