// The lines the collect command prints about the answering addresses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/HostInfo.h"

namespace cli {

// The sweep reports an answering address before it appends the host, and appends it before
// it reports anything else, so the host array read while a later report is handled holds
// the host of every answer handled until then — and perhaps some whose answer is still
// queued. Those wait for their answer: a host is printed after the progress of its own
// address, however far the worker has run ahead of the command. An answer whose host is not
// appended yet (its name is still being looked up) waits for it, and the answers after it
// wait too, so that the order holds; it is "already listed" when a host listed before the
// sweep has its address.
// One thing collect reports about the answers: a new host, or an address already listed.
struct CollectEntry {
    std::optional<tHostInfo> host;
    std::string listedAddress;  // when there is no host
};

// The entry as collect prints it: a text line, or (json) a JSON object line.
std::string CollectEntryLine(const CollectEntry& entry, bool json);

class CollectListing {
  public:
    explicit CollectListing(int listedBefore) : listed_(listedBefore), shown_(listedBefore) {}

    void Answered(std::uint32_t address) { answered_.push_back(address); }

    // The lines due now, given the host array as it is; once the sweep is over, every host
    // it appended, answered or not (none should be left).
    std::vector<std::string> Take(const std::vector<tHostInfo>& hostsNow, bool sweepOver);
    std::vector<CollectEntry> TakeEntries(const std::vector<tHostInfo>& hostsNow, bool sweepOver);

  private:
    int listed_;                           // hosts in the array before the sweep
    int shown_;                            // hosts of the array shown or listed before
    std::vector<std::uint32_t> answered_;  // not printed yet, in their order
};

std::string CollectedHostLine(const tHostInfo& host);

}  // namespace cli
