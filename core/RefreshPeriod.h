#pragma once

#include <cstdint>

// The auto-refresh timer's period for TIMER_INTERVAL. The file stores the interval as an
// unsigned number of seconds ("%u"), so a negative value read back is a very long interval,
// never a short one; the period is clamped to [10 ms, 2^31-1 ms], the range a timer takes.
int AutoRefreshPeriodMs(int32_t timerIntervalSeconds);
