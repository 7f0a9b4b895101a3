/*
 * Builds the localised status, tray and notification texts from host data. Each function picks a
 * string id and passes numbers and names to res::Format, while CountStates tallies hosts by the
 * presence decoded from their bActive flag. Durations are shown in whole seconds, and a host is
 * named by its host name when it has one.
 */
#include "ui/window/FollowTexts.h"

#include "core/base/Address.h"
#include "monitor/PresenceFlag.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "ui/hostlist/PresenceMarks.h"

namespace {

QString Number(int value) {
    return QString::number(value);
}

int WholeSeconds(std::chrono::steady_clock::duration elapsed) {
    // duration_cast truncates toward zero, so 12.9 s is shown as 12.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
}

}  // namespace

StateCounts CountStates(const std::vector<tHostInfo>& hosts) {
    StateCounts counts;
    for (const tHostInfo& host : hosts) {
        // counts.waking stays 0 here; only the five presence states are tallied.
        switch (PresenceFromFlag(host.bActive)) {
            case PresenceState::Up:
                ++counts.up;
                break;
            case PresenceState::Silent:
                ++counts.silent;
                break;
            case PresenceState::Down:
                ++counts.down;
                break;
            case PresenceState::Other:
                ++counts.other;
                break;
            case PresenceState::Unknown:
                ++counts.unknown;
                break;
        }
    }
    return counts;
}

QString FollowHostName(const tHostInfo& host) {
    // An empty szHostName, whose first byte is NUL, falls back to the address text.
    return QString::fromUtf8(host.szHostName[0] != '\0' ? host.szHostName : host.szIpAddr);
}

QString WokenText(const tHostInfo& host, const engine::HostWake& wake) {
    // A wake sent through a relay names the relay instead of the destination address and port.
    if (!wake.relay.empty()) {
        return res::Format(res::IDS_FMT_STATUS_WOKEN_RELAYED,
                           {FollowHostName(host), QString::fromStdString(wake.relay)});
    }
    return res::Format(res::IDS_FMT_STATUS_WOKEN,
                       {FollowHostName(host), QString::fromStdString(NET_FormatIPv4(wake.destination)),
                        Number(wake.port)});
}

QString PassText(const StateCounts& counts, const QTime& checked) {
    // A 24-hour clock with seconds, for example 14:02:11.
    const QString time = checked.toString(QStringLiteral("HH:mm:ss"));
    // The other count appears only when it is non-zero, and then a format with five arguments is
    // chosen instead of four.
    if (counts.other > 0) {
        return res::Format(res::IDS_FMT_STATUS_PASS_OTHER,
                           {Number(counts.up), Number(counts.silent), Number(counts.down),
                            Number(counts.other), time});
    }
    return res::Format(res::IDS_FMT_STATUS_PASS,
                       {Number(counts.up), Number(counts.silent), Number(counts.down), time});
}

QString SweepText(int found, int added, int duplicates) {
    return res::Format(res::IDS_FMT_STATUS_SWEEP, {Number(found), Number(added), Number(duplicates)});
}

QString WakingMarkText(std::chrono::steady_clock::duration sinceThePacket) {
    return res::Format(res::IDS_FMT_WAKING_MARK, {Number(WholeSeconds(sinceThePacket))});
}

QString FollowUpText(const tHostInfo& host, std::chrono::steady_clock::duration elapsed) {
    return res::Format(res::IDS_FMT_FOLLOW_UP, {FollowHostName(host), Number(WholeSeconds(elapsed))});
}

namespace {

// What the last probe of a follow that did not reach its goal saw.
QString SeenText(PresenceState seen) {
    // Unknown falls through to the "nothing seen" text after the switch.
    switch (seen) {
        case PresenceState::Silent:
            return res::String(res::IDS_FOLLOW_SEEN_SILENT);
        case PresenceState::Down:
            return res::String(res::IDS_FOLLOW_SEEN_DOWN);
        case PresenceState::Other:
            return res::String(res::IDS_FOLLOW_SEEN_OTHER);
        case PresenceState::Up:
            return res::String(res::IDS_FOLLOW_SEEN_UP);
        case PresenceState::Unknown:
            break;
    }
    return res::String(res::IDS_FOLLOW_SEEN_NOTHING);
}

}  // namespace

// The limit is printed as it was passed in, beside what the last probe saw.
QString FollowNotUpText(const tHostInfo& host, int limitSeconds, PresenceState seen) {
    return res::Format(res::IDS_FMT_FOLLOW_NOT_UP,
                       {FollowHostName(host), Number(limitSeconds), SeenText(seen)});
}

QString GoingDownMarkText(std::chrono::steady_clock::duration sinceTheCommand) {
    return res::Format(res::IDS_FMT_GOING_DOWN_MARK, {Number(WholeSeconds(sinceTheCommand))});
}

QString FollowDownText(const tHostInfo& host, std::chrono::steady_clock::duration elapsed) {
    return res::Format(res::IDS_FMT_FOLLOW_DOWN,
                       {FollowHostName(host), Number(WholeSeconds(elapsed))});
}

QString FollowNotDownText(const tHostInfo& host, int limitSeconds, PresenceState seen) {
    return res::Format(res::IDS_FMT_FOLLOW_NOT_DOWN,
                       {FollowHostName(host), Number(limitSeconds), SeenText(seen)});
}

QString StateWord(PresenceState state) {
    // The word is the string behind the nameId of MarkFor's entry for the state.
    return res::String(MarkFor(state).nameId);
}

QString WakingWord() {
    return res::String(res::IDS_STATE_WAKING);
}

QString TrayToolTip(const StateCounts& counts) {
    // The arguments go in the order up, waking, silent, down, other; unknown hosts are left out.
    return res::Format(res::IDS_FMT_TRAY_TOOLTIP,
                       {Number(counts.up), Number(counts.waking), Number(counts.silent),
                        Number(counts.down), Number(counts.other)});
}
