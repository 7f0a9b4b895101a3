#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/HostArray.h"
#include "net/PresenceAnswer.h"

// What answered each host's last probe and when, for the window's tips. The status worker
// stores an answer on its thread as it comes; the window reads on its own. Each member
// takes the lock for the call only.
class PresenceNotes {
  public:
    struct Note {
        std::string address;  // the address text the probe used
        PresenceAnswer answer;
        std::chrono::system_clock::time_point at;
    };

    void Store(HostArray::HostId id, std::string address, const PresenceAnswer& answer,
               std::chrono::system_clock::time_point at);
    // The host's last note, while it still holds the address the probe used and the state
    // the probe found: a note of an address edited since, or of an answer dropped as stale,
    // says nothing about the host.
    std::optional<Note> Find(HostArray::HostId id, const tHostInfo& host) const;
    // Drops the notes of hosts no longer listed once they outnumber the listed ones, so a
    // list that keeps changing never piles them up.
    void Prune(const HostArray& hosts);

  private:
    mutable std::mutex mutex_;
    std::unordered_map<HostArray::HostId, Note> notes_;
};
