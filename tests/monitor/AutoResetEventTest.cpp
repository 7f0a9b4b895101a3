/*
 * Tests AutoResetEvent and PendingMessage. Two signals before a wait leave one to consume, Reset
 * drops a pending signal, and after RequestStop every Wait returns false even with a signal
 * pending. A PendingMessage copy's WaitDismissed returns true once the original is dismissed and
 * false once it is cancelled.
 */
#include "monitor/AutoResetEvent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "monitor/PendingMessage.h"

using namespace std::chrono_literals;

TEST(AutoResetEvent, SignalsDoNotCountAndAWaitConsumesThem) {
    AutoResetEvent event;
    event.Signal();
    event.Signal();
    EXPECT_TRUE(event.Wait());
    EXPECT_FALSE(event.IsSignalled());

    // The second signal was not remembered: a waiter now blocks until the next one.
    auto waiter = std::async(std::launch::async, [&] { return event.Wait(); });
    // Finishing within 50 ms would mean the second signal had been kept.
    EXPECT_EQ(waiter.wait_for(50ms), std::future_status::timeout);
    event.Signal();
    EXPECT_TRUE(waiter.get());
}

TEST(AutoResetEvent, ResetDropsAPendingSignal) {
    AutoResetEvent event;
    event.Signal();
    event.Reset();
    EXPECT_FALSE(event.IsSignalled());
    auto waiter = std::async(std::launch::async, [&] { return event.Wait(); });
    EXPECT_EQ(waiter.wait_for(50ms), std::future_status::timeout);
    // Without this stop the waiter would stay blocked and get() would hang.
    event.RequestStop();
    EXPECT_FALSE(waiter.get());
}

TEST(AutoResetEvent, StopEndsEveryLaterWaitEvenWithASignalPending) {
    AutoResetEvent event;
    event.RequestStop();
    event.Signal();
    EXPECT_FALSE(event.Wait());
    EXPECT_FALSE(event.Wait());
}

TEST(PendingMessage, WaitEndsOnDismissalOrCancelAndLateCallsAreHarmless) {
    PendingMessage dismissed("a");
    // The waiter holds a copy, so Dismiss on the original reaches it only through state the copies
    // share.
    auto waiter =
        std::async(std::launch::async, [copy = dismissed] { return copy.WaitDismissed(); });
    EXPECT_EQ(waiter.wait_for(50ms), std::future_status::timeout);
    dismissed.Dismiss();
    EXPECT_TRUE(waiter.get());
    EXPECT_TRUE(dismissed.IsDismissed());

    PendingMessage cancelled("b");
    auto cancelWaiter =
        std::async(std::launch::async, [copy = cancelled] { return copy.WaitDismissed(); });
    cancelled.Cancel();
    EXPECT_FALSE(cancelWaiter.get());
    cancelled.Dismiss();  // the window closing its box after the worker has gone
    EXPECT_EQ(cancelled.Text(), "b");
}
