/*
 * Keeps the last presence answer for each host id under one mutex. The status worker calls Store,
 * the window calls Find, and Prune trims the map against the current host list.
 */
#include "monitor/PresenceNotes.h"

#include <unordered_set>
#include <utility>

#include "monitor/PresenceFlag.h"

void PresenceNotes::Store(HostArray::HostId id, std::string address, const PresenceAnswer& answer,
                          std::chrono::system_clock::time_point at) {
    Note note{std::move(address), answer, at};
    std::lock_guard lock(mutex_);
    // A later answer for the same id replaces the earlier one.
    notes_.insert_or_assign(id, std::move(note));
}

std::optional<PresenceNotes::Note> PresenceNotes::Find(HostArray::HostId id,
                                                       const tHostInfo& host) const {
    std::lock_guard lock(mutex_);
    const auto it = notes_.find(id);
    if (it == notes_.end() || it->second.address != host.szIpAddr ||
        PresenceFlag(it->second.answer.state) != host.bActive)
        return std::nullopt;
    return it->second;
}

void PresenceNotes::Prune(const HostArray& hosts) {
    const std::size_t listed = static_cast<std::size_t>(hosts.Count());
    {
        std::lock_guard lock(mutex_);
        // Example: with 10 hosts listed, pruning runs only when there are more than 36 notes.
        if (notes_.size() <= 2 * listed + 16)
            return;
    }
    // The host list is read without holding the notes' lock; that lock is taken again only for the
    // erase.
    std::unordered_set<HostArray::HostId> live;
    for (const HostArray::Entry& entry : hosts.Entries())
        live.insert(entry.id);
    std::lock_guard lock(mutex_);
    std::erase_if(notes_, [&](const auto& note) { return live.count(note.first) == 0; });
}
