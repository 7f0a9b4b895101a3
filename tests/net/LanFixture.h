#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "net/IcmpChannel.h"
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

// How a channel kind shows in test names and failure messages.
inline const char* KindName(IcmpSocketKind kind) {
    return kind == IcmpSocketKind::Raw ? "Raw" : "Datagram";
}
inline void PrintTo(IcmpSocketKind kind, std::ostream* out) {
    *out << KindName(kind);
}

// Tests run on each kind of ICMP channel, in the namespace LAN; for the datagram kind the
// client may open unprivileged ICMP sockets.
class ChannelKindLanTest : public LanTest, public ::testing::WithParamInterface<IcmpSocketKind> {
  protected:
    void SetUp() override {
        LanTest::SetUp();
        if (IsSkipped())
            return;
        if (GetParam() == IcmpSocketKind::Datagram)
            Lan().AllowDatagramIcmp();
    }
};

// The suite's instances for both kinds, named by them.
#define INSTANTIATE_FOR_CHANNEL_KINDS(suite)                                                   \
    INSTANTIATE_TEST_SUITE_P(Kinds, suite,                                                     \
                             ::testing::Values(IcmpSocketKind::Raw, IcmpSocketKind::Datagram), \
                             [](const auto& param) { return std::string(KindName(param.param)); })
