#include "core/RefreshPeriod.h"

#include <algorithm>
#include <limits>

int AutoRefreshPeriodMs(int32_t timerIntervalSeconds) {
    constexpr std::uint64_t kMinimumMs = 10;  // shorter would spin the event loop
    constexpr std::uint64_t kMaximumMs = std::numeric_limits<int32_t>::max();
    // 64 bits: 2^32-1 s times 1000 fits, so no interval wraps into a short period.
    const std::uint64_t ms = std::uint64_t{static_cast<std::uint32_t>(timerIntervalSeconds)} * 1000;
    return static_cast<int>(std::clamp(ms, kMinimumMs, kMaximumMs));
}
