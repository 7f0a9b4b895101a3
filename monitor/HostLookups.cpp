/*
 * Runs the reverse-name and MAC look-ups of found hosts on a small pool of threads. Start marks an
 * address pending in records_ and queues it. A worker takes it from the queue, builds the record
 * outside the lock, stores it and notifies changed_. TryTake polls for a finished record, and Take
 * blocks on changed_ until the record is there. The destructor sets closing_, drops the queue and
 * joins the workers.
 */
#include "monitor/HostLookups.h"

#include <algorithm>
#include <utility>

#include "monitor/CollectedHost.h"

HostLookups::HostLookups(std::string netmaskText, int threads)
    : netmaskText_(std::move(netmaskText)),
      maxThreads_(static_cast<std::size_t>(std::max(threads, 1))) {}

HostLookups::~HostLookups() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        // Workers check closing_ first when they wake, so a look-up already running finishes but
        // no queued one starts.
        queued_.clear();
    }
    changed_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void HostLookups::Start(std::uint32_t address, const std::optional<MacBytes>& seenMac) {
    {
        std::lock_guard lock(mutex_);
        // A duplicate address is ignored whether its look-up is done or not, so each address is
        // looked up at most once and a later seenMac is dropped.
        if (records_.contains(address))
            return;
        records_.emplace(address, std::nullopt);
        queued_.emplace_back(address, seenMac);
        // A thread more only while none waits for work and the bound allows it.
        if (idle_ == 0 && threads_.size() < maxThreads_)
            threads_.emplace_back([this] { Work(); });
    }
    changed_.notify_all();  // takers wait on it too
}

std::optional<tHostInfo> HostLookups::TryTake(std::uint32_t address) {
    std::lock_guard lock(mutex_);
    const auto found = records_.find(address);
    if (found == records_.end() || !found->second)
        return std::nullopt;
    return found->second;
}

tHostInfo HostLookups::Take(std::uint32_t address) {
    Start(address);
    std::unique_lock lock(mutex_);
    // The entry exists because Start inserted it; the wait ends once a worker stores the record
    // and notifies.
    changed_.wait(lock, [&] { return records_[address].has_value(); });
    return *records_[address];
}

void HostLookups::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        changed_.wait(lock, [&] { return closing_ || !queued_.empty(); });
        --idle_;
        if (closing_)
            return;
        const auto [address, seenMac] = queued_.front();
        queued_.pop_front();
        // The lock is released for the blocking look-ups so other workers and takers can go on
        // meanwhile.
        lock.unlock();
        tHostInfo host = MakeCollectedHost(address, netmaskText_, seenMac);
        lock.lock();
        records_[address] = std::move(host);
        changed_.notify_all();
    }
}
