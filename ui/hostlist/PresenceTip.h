#pragma once

#include <QString>
#include <optional>

#include "monitor/PresenceNotes.h"
#include "net/PresenceAnswer.h"

// The tip of a host's mark: its state, what answered the last probe and when ("Up: TCP 445,
// 1.2 ms (at 23:10:04)", "Silent: ARP only (...)", "Another machine: 02:11:22:33:44:55
// answers at this address (...)"), in the current language. Without a note of the probe it
// names the state, and for unknown or a host without an address to probe why nothing is
// known.
QString PresenceTipText(PresenceState state, const std::optional<PresenceNotes::Note>& note,
                        bool probeable);
