#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/HostInfo.h"
#include "core/base/Address.h"

// The reverse-name and MAC look-ups of the hosts a sweep finds, run on up to a few threads
// at once so that slow answers overlap, each ending in the record MakeCollectedHost makes.
class HostLookups {
  public:
    HostLookups(std::string netmaskText, int threads);
    ~HostLookups();  // waits for the look-ups that run; drops those not started
    HostLookups(const HostLookups&) = delete;
    HostLookups& operator=(const HostLookups&) = delete;

    // Queues the look-ups of address (host order) unless they are queued already; a MAC
    // the probe saw needs no look-up.
    void Start(std::uint32_t address, const std::optional<MacBytes>& seenMac = std::nullopt);
    // The record once its look-ups are done; empty while they run (or were never started).
    std::optional<tHostInfo> TryTake(std::uint32_t address);
    // The record, waiting for its look-ups (started now when they were not).
    tHostInfo Take(std::uint32_t address);

  private:
    void Work();

    const std::string netmaskText_;
    const std::size_t maxThreads_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::pair<std::uint32_t, std::optional<MacBytes>>> queued_;
    std::map<std::uint32_t, std::optional<tHostInfo>> records_;  // empty: not done yet
    std::size_t idle_ = 0;
    bool closing_ = false;
    std::vector<std::thread> threads_;
};
