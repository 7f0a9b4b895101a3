#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "monitor/MonitorEvents.h"
#include "tests/support/TestLan.h"

// What a worker posted to the "window", in order.
struct Posted {
    int code;
    std::int64_t arg;
    friend bool operator==(const Posted&, const Posted&) = default;
};

inline void PrintTo(const Posted& p, std::ostream* os) {
    *os << "{" << p.code << "," << p.arg << "}";
}

class EventLog {
  public:
    MonitorPost Poster() {
        return [this](int code, std::int64_t arg) {
            {
                std::lock_guard lock(mutex_);
                events_.push_back({code, arg});
            }
            changed_.notify_all();
        };
    }

    std::vector<Posted> Events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }

    int Count(int code) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const Posted& p : events_)
            n += p.code == code;
        return n;
    }

    // Waits until code has been posted at least n times; false when the time ran out.
    bool WaitForCount(int code, int n, std::chrono::milliseconds limit) const {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] {
            int seen = 0;
            for (const Posted& p : events_)
                seen += p.code == code;
            return seen >= n;
        });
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
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Posted> events_;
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
