/*
 * Implements the locked host array. Each public member holds mutex_ for its whole call, checks
 * indices with InRange, and then either copies a host or entry out or changes entries_. Every new
 * element gets its id from NextIdLocked, which only increments lastId_. Because lastId_ is never
 * reset, ids keep rising across Clear and Assign. Writes by id go through FindIndexLocked, which
 * tries the caller's hint first and then searches outward from it. Helpers named Locked expect the
 * caller to hold the lock already.
 */
#include "core/HostArray.h"

#include <algorithm>
#include <cstring>

namespace {

// The sign test runs before the cast, so an index of -1 is refused rather than turned into a huge
// size_t that could pass the comparison.
bool InRange(int index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

}  // namespace

int HostArray::Count() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(entries_.size());
}

std::optional<tHostInfo> HostArray::At(int index) const {
    std::lock_guard lock(mutex_);
    if (!InRange(index, entries_.size()))
        return std::nullopt;
    return entries_[static_cast<std::size_t>(index)].host;
}

std::optional<HostArray::Entry> HostArray::EntryAt(int index) const {
    std::lock_guard lock(mutex_);
    if (!InRange(index, entries_.size()))
        return std::nullopt;
    return entries_[static_cast<std::size_t>(index)];
}

std::optional<tHostInfo> HostArray::Find(HostId id) const {
    std::lock_guard lock(mutex_);
    const int index = FindIndexLocked(id, -1);
    if (index < 0)
        return std::nullopt;
    return entries_[static_cast<std::size_t>(index)].host;
}

std::vector<tHostInfo> HostArray::Snapshot() const {
    std::lock_guard lock(mutex_);
    std::vector<tHostInfo> hosts;
    hosts.reserve(entries_.size());
    for (const Entry& e : entries_)
        hosts.push_back(e.host);
    return hosts;
}

std::vector<HostArray::Entry> HostArray::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

HostArray::HostId HostArray::Append(const tHostInfo& host) {
    std::lock_guard lock(mutex_);
    const HostId id = NextIdLocked();
    entries_.push_back({id, host});
    return id;
}

std::optional<HostArray::HostId> HostArray::Insert(int index, const tHostInfo& host,
                                                   int maxCount) {
    std::lock_guard lock(mutex_);
    // Unlike InRange, this accepts index == size, which appends at the end.
    if (index < 0 || static_cast<std::size_t>(index) > entries_.size())
        return std::nullopt;
    // A maxCount of zero or less refuses every insert.
    if (static_cast<long long>(entries_.size()) >= maxCount)
        return std::nullopt;
    const HostId id = NextIdLocked();
    entries_.insert(entries_.begin() + index, Entry{id, host});
    return id;
}

bool HostArray::Replace(int index, const tHostInfo& host) {
    std::lock_guard lock(mutex_);
    if (!InRange(index, entries_.size()))
        return false;
    entries_[static_cast<std::size_t>(index)].host = host;
    return true;
}

bool HostArray::Remove(int index) {
    std::lock_guard lock(mutex_);
    if (!InRange(index, entries_.size()))
        return false;
    entries_.erase(entries_.begin() + index);
    return true;
}

bool HostArray::Move(int from, int to) {
    std::lock_guard lock(mutex_);
    if (!InRange(from, entries_.size()) || !InRange(to, entries_.size()))
        return false;
    const auto first = entries_.begin();
    // With [A,B,C,D], moving from 1 to 3 rotates B,C,D left to give [A,C,D,B]. Moving from 3 to 1
    // rotates B,C,D right to give [A,D,B,C]. When from equals to, nothing changes and the call
    // still returns true.
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else if (to < from)
        std::rotate(first + to, first + from, first + from + 1);
    return true;
}

void HostArray::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

void HostArray::Reserve(std::size_t count) {
    std::lock_guard lock(mutex_);
    entries_.reserve(count);
}

void HostArray::Assign(const std::vector<tHostInfo>& hosts) {
    std::lock_guard lock(mutex_);
    entries_.clear();
    entries_.reserve(hosts.size());
    // Each host gets a fresh id, so ids a worker read before the Assign no longer match, and its
    // later SetActive calls return false.
    for (const tHostInfo& host : hosts)
        entries_.push_back({NextIdLocked(), host});
}

bool HostArray::SetActive(HostId id, int32_t active, int indexHint) {
    std::lock_guard lock(mutex_);
    const int index = FindIndexLocked(id, indexHint);
    if (index < 0)
        return false;
    entries_[static_cast<std::size_t>(index)].host.bActive = active;
    return true;
}

bool HostArray::SetActiveFor(HostId id, const tHostInfo& probed, int32_t active, int indexHint) {
    std::lock_guard lock(mutex_);
    const int index = FindIndexLocked(id, indexHint);
    if (index < 0)
        return false;
    tHostInfo& host = entries_[static_cast<std::size_t>(index)].host;
    // Comparing only the address and netmask texts means edits to other fields do not drop the
    // probe's answer.
    if (std::strcmp(host.szIpAddr, probed.szIpAddr) != 0 ||
        std::strcmp(host.szNetMask, probed.szNetMask) != 0)
        return false;
    host.bActive = active;
    return true;
}

bool HostArray::SetActiveAt(int index, int32_t active) {
    std::lock_guard lock(mutex_);
    if (!InRange(index, entries_.size()))
        return false;
    entries_[static_cast<std::size_t>(index)].host.bActive = active;
    return true;
}

HostArray::AppendResult HostArray::AppendUnique(const tHostInfo& host, int maxCount, HostId* id) {
    std::lock_guard lock(mutex_);
    const bool listed = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return std::strcmp(e.host.szIpAddr, host.szIpAddr) == 0;
    });
    // JudgeAppend tests for a duplicate before testing the count, so a listed address reports
    // Duplicate even when the array is full.
    const AppendResult verdict =
        JudgeAppend(listed, static_cast<long long>(entries_.size()), maxCount);
    if (verdict != AppendResult::Added)
        return verdict;
    const HostId newId = NextIdLocked();
    entries_.push_back({newId, host});
    // The id is written only when the host is added; on Duplicate or Full the caller's value is
    // left untouched.
    if (id)
        *id = newId;
    return AppendResult::Added;
}

int HostArray::FindIndexLocked(HostId id, int indexHint) const {
    if (InRange(indexHint, entries_.size()) &&
        entries_[static_cast<std::size_t>(indexHint)].id == id)
        return indexHint;
    // Elements move by a few places at a time, so look near the hint first.
    const int count = static_cast<int>(entries_.size());
    // An out-of-range hint is clamped, so a hint of -1 centres the search at 0, and an empty array
    // gives centre 0 with no loop.
    const int centre = std::clamp(indexHint, 0, std::max(count - 1, 0));
    // Checks centre-1, centre+1, centre-2, centre+2 and so on. For example, with 5 elements, hint
    // 2 and the id at 4, d=1 checks 1 and 3, then d=2 checks 0 and 4 and returns 4.
    for (int d = 1; d < count; ++d) {
        const int below = centre - d, above = centre + d;
        if (below < 0 && above >= count)
            break;
        if (below >= 0 && entries_[static_cast<std::size_t>(below)].id == id)
            return below;
        if (above < count && entries_[static_cast<std::size_t>(above)].id == id)
            return above;
    }
    // The centre is checked last because the first test only covers an in-range hint; a hint of -1
    // clamped to 0 has not looked at element 0 yet.
    if (count > 0 && entries_[static_cast<std::size_t>(centre)].id == id)
        return centre;
    return -1;
}
