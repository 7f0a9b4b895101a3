#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <vector>

#include "core/HostInfo.h"

// The host array: the ordered list of hosts that the main window owns. Element i is row i
// of the host list, section HOST_i of the settings file and the index every command uses.
//
// Sharing between threads. The window thread is the only one that inserts, removes, moves
// or replaces elements. The status worker reads hosts and writes their active flags; the
// sweep worker appends. All three go through this class, and every member takes the one
// internal lock for the duration of the call only, so no caller ever probes the network
// while holding it.
//
// Every element carries a HostId that is given when it enters the array and travels with
// it through inserts, removals and moves (a replace keeps it). A worker that read a host
// by index, probed it without any lock and now wants to store the result writes by id:
// SetActive(id, ...) looks the element up again under the lock and writes the flag to
// that same host wherever it now stands, or does nothing when it has been removed.
// SetActiveFor also drops the answer when the host's address texts were edited during the
// probe. The texts a probe used and the flag it writes therefore always belong together.
//
// Index arguments outside 0 .. Count() - 1 are refused (false or nullopt), never UB.
class HostArray {
  public:
    using HostId = std::uint64_t;
    struct Entry {
        HostId id;
        tHostInfo host;
    };

    HostArray() = default;
    HostArray(const HostArray&) = delete;
    HostArray& operator=(const HostArray&) = delete;

    int Count() const;
    std::optional<tHostInfo> At(int index) const;
    std::optional<Entry> EntryAt(int index) const;
    std::optional<tHostInfo> Find(HostId id) const;

    // Runs read on the host at index under the lock, without a copy: for a caller that wants
    // one field many times over (the list reads its cells as it paints). read must be short
    // and must not call back into the array. False, and read not run, for an index outside.
    template <class Read>
    bool ReadAt(int index, Read&& read) const {
        std::lock_guard lock(mutex_);
        if (index < 0 || static_cast<std::size_t>(index) >= entries_.size())
            return false;
        read(static_cast<const tHostInfo&>(entries_[static_cast<std::size_t>(index)].host));
        return true;
    }

    // Copies of all elements, in order, taken under one lock.
    std::vector<tHostInfo> Snapshot() const;
    std::vector<Entry> Entries() const;

    HostId Append(const tHostInfo& host);
    // index == Count() appends. Refused too when the array already holds maxCount hosts: the
    // test and the insert under one lock, as a sweep may append meanwhile.
    std::optional<HostId> Insert(int index, const tHostInfo& host,
                                 int maxCount = std::numeric_limits<int>::max());
    bool Replace(int index, const tHostInfo& host);                  // keeps the element's id
    bool Remove(int index);
    bool Move(int from, int to);  // the element at from ends at to; the others keep their order
    void Clear();
    void Reserve(std::size_t count);  // room for count elements, so appending them never copies
    void Assign(const std::vector<tHostInfo>& hosts);

    // Writes the active flag of the host with this id. indexHint is where the caller last
    // saw it, so the usual case costs no search. False when the host is gone.
    bool SetActive(HostId id, int32_t active, int indexHint = -1);
    bool SetActiveAt(int index, int32_t active);

    // As SetActive, but only while the host still holds the address and netmask texts the
    // probe used: when the window edited the host meanwhile, the stale answer is dropped
    // (the edit runs its own check).
    bool SetActiveFor(HostId id, const tHostInfo& probed, int32_t active, int indexHint = -1);

    // Appends unless a host with the same IP address text is listed (exact, case-sensitive
    // comparison) or the array already holds maxCount hosts. One lock covers the test and
    // the append, so concurrent appenders never duplicate a host or pass the limit.
    enum class AppendResult { Added, Duplicate, Full };
    AppendResult AppendUnique(const tHostInfo& host, int maxCount, HostId* id = nullptr);

    // The rule of every append of found or imported hosts, here and in the settings file
    // nudgerctl writes: a host whose address is listed already is a duplicate; any other
    // joins while the list holds fewer than maxCount hosts.
    static AppendResult JudgeAppend(bool addressListed, long long count, long long maxCount) {
        if (addressListed)
            return AppendResult::Duplicate;
        return count >= maxCount ? AppendResult::Full : AppendResult::Added;
    }

  private:
    int FindIndexLocked(HostId id, int indexHint) const;
    HostId NextIdLocked() { return ++lastId_; }

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    HostId lastId_ = 0;
};
