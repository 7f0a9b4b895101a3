#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "tests/support/TestLan.h"

// The namespace LAN every network benchmark of this executable shares, built on first use
// (with unprivileged ICMP datagram sockets allowed in the client, which the socket-kind
// comparison needs). nullptr, with the benchmark marked skipped, where no LAN can be built.
inline const TestLan* SharedLan(benchmark::State& state) {
    static std::unique_ptr<TestLan> lan;
    if (!lan) {
        if (const std::string reason = TestLan::SkipReason(); !reason.empty()) {
            state.SkipWithError(reason.c_str());
            return nullptr;
        }
        lan = std::make_unique<TestLan>();
        lan->AllowDatagramIcmp();
    }
    return lan.get();
}
