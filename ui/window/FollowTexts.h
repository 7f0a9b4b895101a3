#pragma once

#include <QString>
#include <QTime>
#include <chrono>
#include <vector>

#include "core/HostInfo.h"
#include "engine/Wake.h"
#include "net/PresenceAnswer.h"

// The words of the status bar, the waking mark, the notifications and the tray, in the
// language of the string table.

// How many hosts are in each state; waking hosts are counted apart from their flags.
struct StateCounts {
    int up = 0, silent = 0, down = 0, other = 0, unknown = 0, waking = 0;
};
StateCounts CountStates(const std::vector<tHostInfo>& hosts);

// The host as the user knows it: its name, else its address.
QString FollowHostName(const tHostInfo& host);

// "Magic packet sent to pc-07 (10.0.0.255:7)".
QString WokenText(const tHostInfo& host, const engine::HostWake& wake);
// "12 up, 3 silent, 40 down - checked 14:02:11" (and the other machines when there are any).
QString PassText(const StateCounts& counts, const QTime& checked);
// "Sweep: 5 found, 3 added, 2 skipped as duplicates".
QString SweepText(int found, int added, int duplicates);
// "waking 12 s".
QString WakingMarkText(std::chrono::steady_clock::duration sinceThePacket);
// "pc-07 is up after 23 s", or "pc-07 did not come up within 180 s (what was seen)".
QString FollowUpText(const tHostInfo& host, std::chrono::steady_clock::duration elapsed);
QString FollowNotUpText(const tHostInfo& host, int limitSeconds, PresenceState seen);
// After a shut down or a suspend: "going down 12 s", "pc-07 is down after 12 s", or "pc-07 did
// not go down within 180 s (what was seen)".
QString GoingDownMarkText(std::chrono::steady_clock::duration sinceTheCommand);
QString FollowDownText(const tHostInfo& host, std::chrono::steady_clock::duration elapsed);
QString FollowNotDownText(const tHostInfo& host, int limitSeconds, PresenceState seen);
// "up", "silent", ...
QString StateWord(PresenceState state);
QString WakingWord();
// "Nudger: 2 up, 1 waking, 0 silent, 5 down, 0 other".
QString TrayToolTip(const StateCounts& counts);
