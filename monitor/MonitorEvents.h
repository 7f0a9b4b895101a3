#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

// What the background workers report to the main window, one type per report. The window
// turns each report into an event posted to itself and handles it on its own thread; the
// workers never touch a control. The types keep the names the window's design gives them.

// A status pass ended.
struct MONITOR_STATUS_UPDATED {
    friend bool operator==(const MONITOR_STATUS_UPDATED&, const MONITOR_STATUS_UPDATED&) = default;
};
// The marks' column changed its width; posted by the window itself.
struct MONITOR_RECENTER_MARKS {
    friend bool operator==(const MONITOR_RECENTER_MARKS&, const MONITOR_RECENTER_MARKS&) = default;
};
// The sweep is about to probe this address (host order).
struct MONITOR_COLLECT_ADDRESS {
    std::uint32_t address = 0;
    friend bool operator==(const MONITOR_COLLECT_ADDRESS&,
                           const MONITOR_COLLECT_ADDRESS&) = default;
};
// How many addresses of the sweep have answered so far, and the one that just did (host
// order).
struct MONITOR_COLLECT_FOUND {
    int found = 0;
    std::uint32_t address = 0;
    friend bool operator==(const MONITOR_COLLECT_FOUND&, const MONITOR_COLLECT_FOUND&) = default;
};

// Results of MONITOR_COLLECT_DONE. Every sweep ends with exactly one of ADDED or NONE;
// ICMP_FAILED, CANCELLED and FAILED come just before it.
enum class CollectResult { Added, None, IcmpFailed, Cancelled, Failed };
inline constexpr CollectResult COLLECT_RESULT_ADDED = CollectResult::Added;
inline constexpr CollectResult COLLECT_RESULT_NONE = CollectResult::None;
inline constexpr CollectResult COLLECT_RESULT_ICMP_FAILED = CollectResult::IcmpFailed;
inline constexpr CollectResult COLLECT_RESULT_CANCELLED = CollectResult::Cancelled;
// A sweep run on a relay failed there; the report carries the message to show.
inline constexpr CollectResult COLLECT_RESULT_FAILED = CollectResult::Failed;

struct MONITOR_COLLECT_DONE {
    CollectResult result = COLLECT_RESULT_NONE;
    // COLLECT_RESULT_FAILED: the message, as a text id of the string table and the texts of
    // its %s conversions, so that the window words it in its own language.
    int messageId = 0;
    std::vector<std::string> messageArgs = {};
    friend bool operator==(const MONITOR_COLLECT_DONE&, const MONITOR_COLLECT_DONE&) = default;
};

// One report of WM_MONITOR_EVENT.
using MonitorReport =
    std::variant<MONITOR_STATUS_UPDATED, MONITOR_RECENTER_MARKS, MONITOR_COLLECT_ADDRESS,
                 MONITOR_COLLECT_FOUND, MONITOR_COLLECT_DONE>;

// Posts one report. Called on a worker thread; it must only queue the report and return,
// never wait for the window.
using MonitorPost = std::function<void(const MonitorReport& report)>;
