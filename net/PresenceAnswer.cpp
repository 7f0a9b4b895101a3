/*
 * Maps presence states and answer sources to the short words shown for them.
 */
#include "net/PresenceAnswer.h"

std::string_view PresenceWord(PresenceState state) {
    switch (state) {
        case PresenceState::Up:
            return "up";
        case PresenceState::Silent:
            return "silent";
        case PresenceState::Down:
            return "down";
        case PresenceState::Other:
            return "other";
        case PresenceState::Unknown:
            break;
    }
    // Unknown breaks out of the switch, so it and any value outside the enum get this word.
    return "unknown";
}

std::string PresenceSourceText(const PresenceAnswer& answer) {
    switch (answer.by) {
        case PresenceSource::Icmp:
            return "icmp";
        case PresenceSource::Tcp:
            return "tcp:" + std::to_string(answer.port);
        case PresenceSource::Arp:
            return "arp";
        case PresenceSource::None:
            break;
    }
    return "";
}
