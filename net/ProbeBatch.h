#pragma once

#include <cstddef>
#include <functional>

// What a batch of probes in flight at once reports, always on the thread that runs it.
struct ProbeBatchReport {
    // The batch has reached target index: its request goes out now (or its address is
    // probed already). Follows the list's order.
    std::function<void(std::size_t index)> sending;
    // The answer for target index is known: the order is the order of the answers.
    std::function<void(std::size_t index, bool alive)> decided;
    // Asked often; once it returns true no further request goes out, and the batch ends
    // when the requests in flight are decided (within one timeout).
    std::function<bool()> stop;
};
