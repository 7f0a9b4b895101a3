#include "tests/support/ResourceCheck.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "tests/support/ProcessResources.h"

namespace {

// Live heap may move by a little between two counts for reasons of the C library's own. A
// leak of even a few bytes per round over hundreds of rounds is well above it.
constexpr long kHeapSlackBytes = 16 * 1024;
constexpr int kWarmUpRounds = 10;
constexpr std::chrono::seconds kWindDown{10};

}  // namespace

void ExpectResourcesFlat(const char* what, int rounds, const std::function<void()>& round,
                         const std::function<void()>& settle) {
    for (int i = 0; i < kWarmUpRounds && !::testing::Test::HasFatalFailure(); ++i)
        round();
    if (settle)
        settle();
    const ProcessResources before = ProcessResources::Now();
    for (int i = 0; i < rounds && !::testing::Test::HasFatalFailure(); ++i)
        round();
    // What the last rounds still hold while it winds down (a socket of a probe in flight, a
    // thread on its way out) is given back soon; a leak stays however long the count waits.
    const auto deadline = std::chrono::steady_clock::now() + kWindDown;
    ProcessResources after;
    do {
        if (settle)
            settle();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        after = ProcessResources::Now();
    } while ((after.descriptors != before.descriptors || after.threads != before.threads) &&
             std::chrono::steady_clock::now() < deadline && !::testing::Test::HasFatalFailure());

    std::cout << what << " x" << rounds << ": before " << before.Describe() << "; after "
              << after.Describe() << "\n";
    EXPECT_EQ(after.descriptors, before.descriptors) << what;
    EXPECT_EQ(after.threads, before.threads) << what;
    EXPECT_LE(static_cast<long>(after.heapBytes) - static_cast<long>(before.heapBytes),
              kHeapSlackBytes)
        << what << " (exact heap counts need GLIBC_TUNABLES=glibc.malloc.tcache_count=0, "
        << "which ctest sets)";
}
