#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/TestLan.h"

// Tests that need the namespace LAN: skipped with a reason when it cannot be built.
class LanTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const std::string reason = TestLan::SkipReason(); !reason.empty()) {
            GTEST_SKIP() << reason;
        }
        lan_ = std::make_unique<TestLan>();
    }

    const TestLan& Lan() const { return *lan_; }

  private:
    std::unique_ptr<TestLan> lan_;
};
