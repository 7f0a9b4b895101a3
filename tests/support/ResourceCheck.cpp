#include "tests/support/ResourceCheck.h"

#include <gtest/gtest.h>

#include <iostream>

#include "tests/support/ProcessResources.h"

namespace {

// Live heap may move by a little between two counts for reasons of the C library's own. A
// leak of even a few bytes per round over hundreds of rounds is well above it.
constexpr long kHeapSlackBytes = 16 * 1024;
constexpr int kWarmUpRounds = 10;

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
    if (settle)
        settle();
    const ProcessResources after = ProcessResources::Now();

    std::cout << what << " x" << rounds << ": before " << before.Describe() << "; after "
              << after.Describe() << "\n";
    EXPECT_EQ(after.descriptors, before.descriptors) << what;
    EXPECT_EQ(after.threads, before.threads) << what;
    EXPECT_LE(static_cast<long>(after.heapBytes) - static_cast<long>(before.heapBytes),
              kHeapSlackBytes)
        << what << " (exact heap counts need GLIBC_TUNABLES=glibc.malloc.tcache_count=0, "
        << "which ctest sets)";
}
