// Clipboard text of a full host list: the largest paste and copy the list allows.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/ClipText.h"

namespace {

constexpr int kHosts = 65535;

std::vector<tHostInfo> MakeHosts() {
    std::vector<tHostInfo> hosts;
    hosts.reserve(kHosts);
    for (int i = 0; i < kHosts; ++i) {
        // a and b are the high and low bytes of i, so each of the 65535 hosts gets its own MAC and
        // address: host 258 gives a = 1, b = 2, MAC 00:1A:2B:3C:01:02 and IP 10.1.2.1.
        const int a = (i >> 8) & 0xFF;
        const int b = i & 0xFF;
        // Six two-digit hex pairs with five colons make 17 characters, plus the terminator.
        char mac[18];
        std::snprintf(mac, sizeof mac, "00:1A:2B:3C:%02X:%02X", a, b);
        hosts.push_back(MakeHostInfo(
            "host-" + std::to_string(i), "office workstation " + std::to_string(i),
            "10." + std::to_string(a) + "." + std::to_string(b) + ".1", "255.255.255.0", mac));
    }
    return hosts;
}

void BM_ClipParseHosts(benchmark::State& state) {
    // The text is formatted once, outside the loop, so only parsing is timed.
    const std::string text = CLIP_FormatHosts(MakeHosts());
    for (auto _ : state) {
        ClipParseResult result = CLIP_ParseHosts(text);
        // A parse that flags the text or loses a line ends the run rather than reporting the speed
        // of an incomplete read.
        if (result.malformed || result.hosts.size() != kHosts) {
            state.SkipWithError("the text did not read back whole");
            break;
        }
        benchmark::DoNotOptimize(result.hosts.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
    state.counters["lines"] = kHosts;
}
BENCHMARK(BM_ClipParseHosts)->Unit(benchmark::kMillisecond);

void BM_ClipFormatHosts(benchmark::State& state) {
    const std::vector<tHostInfo> hosts = MakeHosts();
    // Every iteration formats the same hosts, so the last text's size stands for all of them.
    std::size_t size = 0;
    for (auto _ : state) {
        std::string text = CLIP_FormatHosts(hosts);
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
    state.counters["hosts"] = kHosts;
}
BENCHMARK(BM_ClipFormatHosts)->Unit(benchmark::kMillisecond);

}  // namespace
