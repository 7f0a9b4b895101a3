// Network operations in the namespace LAN: ICMP probes against the kernel's own round
// trip, silent probes against their timeout, the ping command, magic packets and MAC
// look-ups. Each figure is a median over single calls (counters *_us), since the means
// of network calls are dragged by outliers.

#include <arpa/inet.h>
#include <linux/icmp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchLan.h"
#include "core/base/Address.h"
#include "net/IcmpChannel.h"
#include "net/IcmpMessage.h"
#include "net/MacLookup.h"
#include "net/MagicPacket.h"
#include "net/PingCommand.h"
#include "net/UniqueFd.h"
#include "tests/support/TestLan.h"

namespace {

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

IcmpSocketKind KindOf(const benchmark::State& state) {
    return state.range(0) == 0 ? IcmpSocketKind::Raw : IcmpSocketKind::Datagram;
}

// The kernel's own echo round trip on a socket of the same kind, with nothing of ours in
// between: send, then a blocking receive of the reply (the raw socket lets only echo
// replies through; the datagram socket gets only replies to its own identifier).
class BareEcho {
  public:
    explicit BareEcho(IcmpSocketKind kind) : raw_(kind == IcmpSocketKind::Raw) {
        fd_.Reset(::socket(AF_INET, raw_ ? SOCK_RAW : SOCK_DGRAM, IPPROTO_ICMP));
        if (raw_) {
            icmp_filter filter{};
            filter.data = ~(1u << ICMP_ECHOREPLY);
            ::setsockopt(fd_.Get(), SOL_RAW, ICMP_FILTER, &filter, sizeof filter);
        }
        request_ = ICMP_BuildEchoRequest(EchoTag{id_, 0, {}});
    }

    bool Ok() const { return fd_.IsOpen(); }

    bool RoundTrip(std::uint32_t target) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(target);
        if (::sendto(fd_.Get(), request_.data(), request_.size(), 0,
                     reinterpret_cast<sockaddr*>(&to), sizeof to) < 0) {
            return false;
        }
        for (;;) {
            std::uint8_t buffer[128];
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t n = ::recvfrom(fd_.Get(), buffer, sizeof buffer, 0,
                                         reinterpret_cast<sockaddr*>(&from), &length);
            if (n < 0)
                return false;
            if (from.sin_addr.s_addr != to.sin_addr.s_addr)
                continue;
            const std::size_t header = raw_ ? static_cast<std::size_t>(buffer[0] & 0x0F) * 4 : 0;
            if (!raw_ || (buffer[header + 4] == id_[0] && buffer[header + 5] == id_[1])) {
                return true;
            }
        }
    }

  private:
    bool raw_;
    IcmpIdentifier id_{0xB1, 0x7E};
    EchoRequest request_{};
    UniqueFd fd_;
};

// One ICMP probe of a live host and one bare kernel round trip per iteration, alternating,
// so both see the same conditions. overhead_us is the difference of the medians.
void BM_IcmpProbeOverhead(benchmark::State& state) {
    const TestLan* lan = SharedLan(state);
    if (!lan)
        return;
    ScopedNetworkNamespace inClient(lan->Client().ns);
    auto channel = ICMP_Open(KindOf(state));
    BareEcho bare(KindOf(state));
    if (!channel || !bare.Ok()) {
        state.SkipWithError("cannot open the ICMP sockets");
        return;
    }
    const std::uint32_t alpha = NET_ParseIPv4(lan->Alpha().address);
    std::vector<double> probes;
    std::vector<double> kernel;
    for (auto _ : state) {
        const auto start = Clock::now();
        const int answer = ICMP_Echo(*channel, 1000, lan->Alpha().address);
        const auto middle = Clock::now();
        const bool echoed = bare.RoundTrip(alpha);
        const auto end = Clock::now();
        if (answer != 0 || !echoed) {
            state.SkipWithError("alpha did not answer");
            return;
        }
        probes.push_back(Microseconds(middle - start));
        kernel.push_back(Microseconds(end - middle));
    }
    state.counters["probe_us"] = Median(probes);
    state.counters["kernel_us"] = Median(kernel);
    state.counters["overhead_us"] = Median(probes) - Median(kernel);
}
BENCHMARK(BM_IcmpProbeOverhead)
    ->ArgName("datagram")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// A probe of an address nobody has ends at its timeout: ratio is median / timeout.
void BM_IcmpProbeSilent(benchmark::State& state) {
    const TestLan* lan = SharedLan(state);
    if (!lan)
        return;
    ScopedNetworkNamespace inClient(lan->Client().ns);
    auto channel = ICMP_Open(KindOf(state));
    if (!channel) {
        state.SkipWithError("cannot open the ICMP channel");
        return;
    }
    constexpr int kTimeoutMs = 300;
    std::vector<double> waits;
    for (auto _ : state) {
        const auto start = Clock::now();
        const int answer = ICMP_Echo(*channel, kTimeoutMs, TestLan::kAbsentAddress);
        waits.push_back(Microseconds(Clock::now() - start));
        if (answer == 0) {
            state.SkipWithError("a silent address answered");
            return;
        }
    }
    state.counters["wait_us"] = Median(waits);
    state.counters["ratio"] = Median(waits) / (kTimeoutMs * 1000.0);
}
BENCHMARK(BM_IcmpProbeSilent)
    ->ArgName("datagram")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(12)
    ->Unit(benchmark::kMillisecond);

// The ping command against the ICMP probe, alternating, on a live host.
void BM_CmdPingVersusIcmp(benchmark::State& state) {
    const TestLan* lan = SharedLan(state);
    if (!lan)
        return;
    ScopedNetworkNamespace inClient(lan->Client().ns);
    auto channel = ICMP_Init();
    if (!channel) {
        state.SkipWithError("cannot open the ICMP channel");
        return;
    }
    std::vector<double> pings;
    std::vector<double> probes;
    for (auto _ : state) {
        const auto start = Clock::now();
        const int pinged = CMD_Ping(lan->Alpha().address, 1000);
        const auto middle = Clock::now();
        const int probed = ICMP_Echo(*channel, 1000, lan->Alpha().address);
        const auto end = Clock::now();
        if (pinged != 0 || probed != 0) {
            state.SkipWithError("alpha did not answer");
            return;
        }
        pings.push_back(Microseconds(middle - start));
        probes.push_back(Microseconds(end - middle));
    }
    state.counters["ping_us"] = Median(pings);
    state.counters["icmp_us"] = Median(probes);
    state.counters["ping_per_icmp"] = Median(pings) / Median(probes);
}
BENCHMARK(BM_CmdPingVersusIcmp)->Iterations(200)->Unit(benchmark::kMillisecond);

// Magic packets from one thread, a socket per packet.
void BM_WolSendMagicPacket(benchmark::State& state) {
    const TestLan* lan = SharedLan(state);
    if (!lan)
        return;
    ScopedNetworkNamespace inClient(lan->Client().ns);
    std::vector<double> sends;
    for (auto _ : state) {
        const auto start = Clock::now();
        const int result =
            WOL_SendMagicPacket(lan->Alpha().address, TestLan::kNetmask, lan->Alpha().mac, 9);
        sends.push_back(Microseconds(Clock::now() - start));
        if (result != 0) {
            state.SkipWithError("the send failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["send_us"] = Median(sends);
}
BENCHMARK(BM_WolSendMagicPacket)->Iterations(20000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The MAC of a live host that is not in the neighbour table yet (removed before each
// call), and of an address nobody has.
void BM_GetMacAddress(benchmark::State& state) {
    const TestLan* lan = SharedLan(state);
    if (!lan)
        return;
    const bool silent = state.range(0) == 1;
    const std::string address = silent ? TestLan::kAbsentAddress : lan->Alpha().address;
    ScopedNetworkNamespace inClient(lan->Client().ns);
    std::vector<double> lookups;
    for (auto _ : state) {
        state.PauseTiming();
        lan->FlushClientNeighbours(address);
        state.ResumeTiming();
        const auto start = Clock::now();
        const auto mac = NET_GetMacAddress(address);
        lookups.push_back(Microseconds(Clock::now() - start));
        if (mac.has_value() == silent) {
            state.SkipWithError("unexpected answer");
            return;
        }
    }
    state.counters["lookup_us"] = Median(lookups);
}
BENCHMARK(BM_GetMacAddress)
    ->ArgName("silent")
    ->Arg(0)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetMacAddress)
    ->ArgName("silent")
    ->Arg(1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
