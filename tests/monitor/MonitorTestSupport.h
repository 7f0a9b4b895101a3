#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <type_traits>
#include <variant>
#include <vector>

#include "monitor/MonitorEvents.h"
#include "tests/support/TestLan.h"

// What a worker posted to the "window", in order.
using Posted = MonitorReport;

inline void PrintTo(const Posted& p, std::ostream* os) {
    std::visit(
        [os](const auto& report) {
            using Report = std::decay_t<decltype(report)>;
            if constexpr (std::is_same_v<Report, MONITOR_STATUS_UPDATED>) {
                *os << "MONITOR_STATUS_UPDATED";
            } else if constexpr (std::is_same_v<Report, MONITOR_RECENTER_MARKS>) {
                *os << "MONITOR_RECENTER_MARKS";
            } else if constexpr (std::is_same_v<Report, MONITOR_COLLECT_ADDRESS>) {
                *os << "MONITOR_COLLECT_ADDRESS{" << report.address << "}";
            } else if constexpr (std::is_same_v<Report, MONITOR_COLLECT_FOUND>) {
                *os << "MONITOR_COLLECT_FOUND{" << report.found << "}";
            } else {
                *os << "MONITOR_COLLECT_DONE{" << static_cast<int>(report.result) << "}";
            }
        },
        p);
}

class EventLog {
  public:
    MonitorPost Poster() {
        return [this](const MonitorReport& report) {
            posterThread_.store(gettid());
            {
                std::lock_guard lock(mutex_);
                events_.push_back(report);
            }
            changed_.notify_all();
        };
    }

    // The thread of the last post (the worker's), 0 before the first.
    pid_t PosterThread() const { return posterThread_.load(); }

    std::vector<Posted> Events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }

    template <typename Report>
    int Count() const {
        std::lock_guard lock(mutex_);
        return CountLocked<Report>();
    }

    // Waits until a Report has been posted at least n times; false when the time ran out.
    template <typename Report>
    bool WaitForCount(int n, std::chrono::milliseconds limit) const {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return CountLocked<Report>() >= n; });
    }

    // Waits for the event itself.
    bool WaitFor(const Posted& event, std::chrono::milliseconds limit) const {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] {
            for (const Posted& p : events_)
                if (p == event)
                    return true;
            return false;
        });
    }

  private:
    template <typename Report>
    int CountLocked() const {
        int n = 0;
        for (const Posted& p : events_)
            n += std::holds_alternative<Report>(p);
        return n;
    }

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Posted> events_;
    std::atomic<pid_t> posterThread_{0};
};

// Tests that need the namespace LAN; skipped with a reason when it cannot be built. Test
// bodies run on a thread inside the client namespace (Client(...)), and the worker threads
// they start inherit it.
class MonitorLanTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const std::string reason = TestLan::SkipReason(); !reason.empty()) {
            GTEST_SKIP() << reason;
        }
        lan_ = std::make_unique<TestLan>();
    }

    const TestLan& Lan() const { return *lan_; }
    void InClient(const std::function<void()>& body) const { lan_->RunInClient(body); }

  private:
    std::unique_ptr<TestLan> lan_;
};
