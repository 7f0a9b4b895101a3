#pragma once

#include <cstdint>
#include <optional>

#include "core/HostInfo.h"
#include "core/Options.h"
#include "net/PresenceBatch.h"

// A host record's active flag holds its presence state: 0 down and 1 up as always, so that
// every reader of "is it up" keeps working, and new values for the new states.
inline constexpr int32_t kFlagDown = 0;
inline constexpr int32_t kFlagUp = 1;
inline constexpr int32_t kFlagSilent = 2;
inline constexpr int32_t kFlagOther = 3;
inline constexpr int32_t kFlagUnknown = -1;

int32_t PresenceFlag(PresenceState state);
PresenceState PresenceFromFlag(int32_t flag);

// The probe's target for a host record: its address, and its MAC when the text holds one.
PresenceTarget PresenceTargetOf(const tHostInfo& host);

// The presence rules of the options: PRESENCE_TCP_PORTS and PRESENCE_CHECK_MAC.
PresenceRules PresenceRulesOf(const Options& options);
