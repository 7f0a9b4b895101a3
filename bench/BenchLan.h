#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "tests/support/TestLan.h"

// lan, built on first use (a TestLan, then build on it); nullptr, with the benchmark marked
// skipped, where no LAN can be built.
inline const TestLan* LanBuiltOnFirstUse(benchmark::State& state, std::unique_ptr<TestLan>& lan,
                                         void (*build)(TestLan&)) {
    if (!lan) {
        if (const std::string reason = TestLan::SkipReason(); !reason.empty()) {
            state.SkipWithError(reason.c_str());
            return nullptr;
        }
        lan = std::make_unique<TestLan>();
        build(*lan);
    }
    return lan.get();
}

// The namespace LAN every network benchmark of this executable shares, with unprivileged
// ICMP datagram sockets allowed in the client (which the socket-kind comparison needs).
inline const TestLan* SharedLan(benchmark::State& state) {
    static std::unique_ptr<TestLan> lan;
    return LanBuiltOnFirstUse(state, lan, [](TestLan& built) { built.AllowDatagramIcmp(); });
}
