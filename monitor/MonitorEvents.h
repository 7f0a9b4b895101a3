#pragma once

#include <cstdint>
#include <functional>

// What the background workers report to the main window. The window turns each report into
// an event posted to itself and handles it on its own thread; the workers never touch a
// control. The numbers are kept as the window and its tests know them.

inline constexpr int WM_MONITOR_EVENT = 0x0400 + 100;  // WM_USER + 100
inline constexpr int WM_COLLECT_STOP = 0x0400 + 101;   // WM_USER + 101

// Event codes of WM_MONITOR_EVENT (the message's wparam) with the meaning of their argument.
inline constexpr int MONITOR_STATUS_UPDATED = 1;   // a status pass ended; argument 0
inline constexpr int MONITOR_RECENTER_MARKS = 2;   // posted by the window itself; argument 0
inline constexpr int MONITOR_COLLECT_ADDRESS = 3;  // address about to be probed, host order
inline constexpr int MONITOR_COLLECT_FOUND = 4;    // addresses that answered so far
inline constexpr int MONITOR_COLLECT_DONE = 5;     // a COLLECT_RESULT_ value

// Results carried by MONITOR_COLLECT_DONE. Every sweep ends with exactly one of ADDED or
// NONE; ICMP_FAILED and CANCELLED come just before it.
inline constexpr std::int64_t COLLECT_RESULT_ADDED = 1;
inline constexpr std::int64_t COLLECT_RESULT_NONE = 0;
inline constexpr std::int64_t COLLECT_RESULT_ICMP_FAILED = -1;
inline constexpr std::int64_t COLLECT_RESULT_CANCELLED = -2;

// Posts one WM_MONITOR_EVENT. Called on a worker thread; it must only queue the event and
// return, never wait for the window.
using MonitorPost = std::function<void(int code, std::int64_t arg)>;
