#include "core/RefreshPeriod.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct PeriodCase {
    int32_t seconds;
    int expectedMs;
};

constexpr int kLongestMs = 2147483647;

// The stored interval is unsigned seconds: negative values are huge, and seconds past
// 2^32/1000 must not wrap into a short period.
constexpr PeriodCase kPeriodCases[] = {
    {-1, kLongestMs},       // stored as 4294967295
    {4294967, kLongestMs},  // 4294967000 ms: wraps to a negative 32-bit value
    {4294968, kLongestMs},  // 4294968000 ms: wraps to 704 ms in 32 bits
    {2147483, 2147483000},  // the longest that fits as it is
    {2147484, kLongestMs},   {10, 10000}, {60, 60000},
    {65535, 65535000},       {0, 10},  // a zero interval would spin the event loop
    {INT32_MIN, kLongestMs},
};

TEST(AutoRefreshPeriod, TakesTheIntervalAsUnsignedSecondsAndClampsToTheTimerRange) {
    for (const PeriodCase& c : kPeriodCases) {
        EXPECT_EQ(AutoRefreshPeriodMs(c.seconds), c.expectedMs) << "TIMER_INTERVAL=" << c.seconds;
    }
}

}  // namespace
