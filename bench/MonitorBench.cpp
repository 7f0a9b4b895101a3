// The status worker and the sweep in the namespace test LAN, against their floors: a
// sweep can be no faster than silent addresses x timeout + answering addresses x their
// round trip, and a pass over answering hosts no faster than the sum of their round
// trips. Round trips are measured with a bare raw ICMP socket, the kind the probes use.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "bench/BenchLan.h"
#include "core/base/Address.h"
#include "monitor/CollectWorker.h"
#include "monitor/StatusWorker.h"
#include "net/IcmpMessage.h"
#include "tests/support/TestLan.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Bare echo exchanges on one raw socket, nothing of ours in between: each sends the
// request and waits for its reply at most timeoutMs from the send. Returns the seconds
// the whole run took, and each answering target's round trip in roundTrips (when given).
double BareProbes(const std::vector<std::uint32_t>& targets, int timeoutMs,
                  std::vector<double>* roundTrips = nullptr) {
    // Without the right to open a raw ICMP socket, the run returns -1 and records no round trips.
    const int fd = ::socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
    if (fd < 0)
        return -1;
    // A raw socket receives every ICMP message reaching the namespace, so this identifier is what
    // marks replies to these requests.
    const IcmpIdentifier id{0xB5, 0x7E};
    const EchoRequest request = ICMP_BuildEchoRequest(EchoTag{id, 0, {}});
    const auto runStart = Clock::now();
    for (std::uint32_t target : targets) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(target);
        const auto start = Clock::now();
        // The deadline counts from the send, so unrelated packets arriving meanwhile never
        // lengthen the wait for a target.
        const auto deadline = start + std::chrono::milliseconds(timeoutMs);
        // A failed or short send skips the target with no round trip, which SumOfRoundTrips then
        // sees as a missing answer.
        if (::sendto(fd, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&to),
                     sizeof to) != static_cast<ssize_t>(request.size()))
            continue;
        pollfd p{fd, POLLIN, 0};
        for (;;) {
            // Rounding the time left up keeps poll from being handed 0 while time remains: 0.3 ms
            // left becomes 1 ms.
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            // A timeout or poll failure ends this target's wait, and it counts as silent.
            if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) != 1)
                break;
            std::uint8_t buffer[128];
            sockaddr_in from{};
            socklen_t fromLength = sizeof from;
            const ssize_t n = ::recvfrom(fd, buffer, sizeof buffer, 0,
                                         reinterpret_cast<sockaddr*>(&from), &fromLength);
            // 28 bytes is the smallest IPv4 header (20) plus an ICMP header (8); packets from any
            // other address are read and dropped.
            if (n < 28 || ntohl(from.sin_addr.s_addr) != target)
                continue;
            // The raw socket hands over the IP header too: its length is the low nibble times 4,
            // so 0x45 gives 20, putting the ICMP type at buffer[20] and the identifier at buffers
            // 24 and 25.
            const std::size_t h = (buffer[0] & 0x0F) * 4u;
            // Type 0 is an echo reply.
            if (static_cast<std::size_t>(n) >= h + 8 && buffer[h] == 0 && buffer[h + 4] == id[0] &&
                buffer[h + 5] == id[1]) {
                if (roundTrips)
                    roundTrips->push_back(Seconds(Clock::now() - start));
                break;
            }
        }
    }
    ::close(fd);
    // The total includes every silent target's full timeout, so a run with many silent addresses
    // is dominated by timeoutMs.
    return Seconds(Clock::now() - runStart);
}

double SumOfRoundTrips(const std::vector<std::uint32_t>& targets) {
    std::vector<double> roundTrips;
    BareProbes(targets, 1000, &roundTrips);
    double sum = 0;
    for (double r : roundTrips)
        sum += r;
    // -1 when any target went unanswered within 1000 ms, so a missing round trip is never summed
    // as zero.
    return roundTrips.size() == targets.size() ? sum : -1;
}

// Collects what the workers post, and lets the bench wait for a status pass to end.
class Inbox {
  public:
    MonitorPost Poster() {
        // Workers call this from their own threads, hence the lock around every field.
        return [this](const MonitorReport& report) {
            std::lock_guard lock(mutex_);
            // The found count is overwritten by each collect report, not summed.
            if (const auto* found = std::get_if<MONITOR_COLLECT_FOUND>(&report))
                found_ = found->found;
            if (std::holds_alternative<MONITOR_STATUS_UPDATED>(report))
                ++passes_;
            // Every report wakes waiters; Wait rechecks its own condition.
            changed_.notify_all();
        };
    }
    // Reset before RequestRefresh, so any pass posted earlier cannot end the next Wait.
    void ExpectPass() {
        std::lock_guard lock(mutex_);
        passes_ = 0;
    }
    void Wait() {
        std::unique_lock lock(mutex_);
        // No timeout: this blocks until a status update arrives after the last ExpectPass.
        changed_.wait(lock, [&] { return passes_ > 0; });
    }
    std::int64_t Found() {
        std::lock_guard lock(mutex_);
        return found_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int passes_ = 0;
    std::int64_t found_ = 0;
};

// A sweep of 10.1.1.1 - 10.1.1.254 into an empty list: three machines answer.
void SweepOfTheLan(benchmark::State& state, int32_t noExternalCommand) {
    const TestLan* lan = SharedLan(state);
    if (!lan)
        return;
    constexpr int32_t kTimeout = 10;
    const std::uint32_t first = NET_ParseIPv4("10.1.1.1");
    const std::uint32_t last = NET_ParseIPv4("10.1.1.254");
    const int addresses = static_cast<int>(last - first + 1);
    const std::vector<std::uint32_t> answering = {NET_ParseIPv4(lan->Client().address),
                                                  NET_ParseIPv4(lan->Alpha().address),
                                                  NET_ParseIPv4(lan->Beta().address)};

    std::vector<std::uint32_t> range;
    for (std::uint32_t a = first; a <= last; ++a)
        range.push_back(a);

    double floorSum = 0, bareSum = 0, timeSum = 0;
    for (auto _ : state) {
        double elapsed = 0, floor = 0, bare = 0;
        std::int64_t found = 0;
        // Everything inside runs in the client's namespace, so the sockets and the worker's
        // threads reach the test LAN.
        lan->RunInClient([&] {
            // With 254 addresses, 3 answering and a 10 ms timeout: 251 x 10 / 1000 = 2.51 s, plus
            // the three round trips.
            floor = (addresses - static_cast<int>(answering.size())) * kTimeout / 1000.0 +
                    SumOfRoundTrips(answering);
            // What this machine makes of the same waits with nothing of ours around them.
            bare = BareProbes(range, kTimeout);
            HostArray hosts;
            Inbox inbox;
            CollectWorker worker(hosts, inbox.Poster());
            CollectRequest request;
            request.start = first;
            request.end = last;
            request.netmask = NET_ParseIPv4(TestLan::kNetmask);
            request.timeout = kTimeout;
            request.noExternalCommand = noExternalCommand;
            const auto start = Clock::now();
            // Start then Join times the whole sweep, thread start and end included.
            worker.Start(request);
            worker.Join();
            elapsed = Seconds(Clock::now() - start);
            found = inbox.Found();
        });
        // The client, alpha and beta must all be found, or the timing would describe a different
        // sweep.
        if (found != static_cast<std::int64_t>(answering.size())) {
            state.SkipWithError("the sweep did not find the three machines");
            break;
        }
        // Manual time reports only the worker's sweep; the floor and bare runs in the same
        // iteration are left out.
        state.SetIterationTime(elapsed);
        floorSum += floor;
        bareSum += bare;
        timeSum += elapsed;
    }
    // A skip in the first iteration leaves none, and the averages below would divide by zero.
    if (state.iterations() == 0)
        return;
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floorSum / n * 1000;
    // For example, 2.8 s of sweeping against a 2.52 s floor gives about 11 %.
    state.counters["over_floor_%"] = (timeSum / floorSum - 1) * 100;
    state.counters["bare_ms"] = bareSum / n * 1000;
    state.counters["over_bare_%"] = (timeSum / bareSum - 1) * 100;
    // The time above the floor per iteration, spread over all 254 addresses, in milliseconds.
    state.counters["per_address_over_ms"] = (timeSum - floorSum) / n / addresses * 1000;
}

void BM_SweepLan254RawIcmp10ms(benchmark::State& state) {
    // 1 probes with the raw ICMP socket; 0 uses the ping command.
    SweepOfTheLan(state, 1);
}
void BM_SweepLan254PingCommand10ms(benchmark::State& state) {
    SweepOfTheLan(state, 0);
}

// A status pass over 100 hosts that all answer, through the worker: request, pass, post.
void BM_StatusPass100AnsweringRawIcmp(benchmark::State& state) {
    const TestLan* lan = SharedLan(state);
    if (!lan)
        return;
    // Six addresses, each host's own and wide one; with 100 hosts taking them in turn, the first
    // four appear 17 times and the last two 16.
    const std::vector<std::string> live = {lan->Client().address,    lan->Alpha().address,
                                           lan->Beta().address,      lan->Client().wideAddress,
                                           lan->Alpha().wideAddress, lan->Beta().wideAddress};
    HostArray hosts;
    for (int i = 0; i < 100; ++i)
        hosts.Append(MakeHostInfo(std::to_string(i), "", live[i % live.size()], "", ""));

    double overheadSum = 0, roundTripSum = 0;
    bool allAnswered = true;
    for (auto _ : state) {
        double elapsed = 0, roundTrips = 0;
        lan->RunInClient([&] {
            std::vector<std::uint32_t> targets;
            for (const tHostInfo& h : hosts.Snapshot())
                targets.push_back(NET_ParseIPv4(h.szIpAddr));
            // The round trips are measured again each iteration, just before the pass, so both see
            // the same conditions.
            roundTrips = SumOfRoundTrips(targets);
            Inbox inbox;
            StatusWorker worker(hosts, inbox.Poster(), nullptr);
            Options options;
            options.NO_EXTERNAL_COMMAND = 1;
            options.ICMP_TIME_OUT = 300;
            worker.SetOptions(options);
            worker.Start();
            // Reset after Start and before the refresh, so only the requested pass ends the wait.
            inbox.ExpectPass();
            const auto start = Clock::now();
            worker.RequestRefresh();
            inbox.Wait();
            elapsed = Seconds(Clock::now() - start);
            // The worker is stopped inside the namespace it was started in.
            worker.Stop();
        });
        for (const tHostInfo& h : hosts.Snapshot())
            allAnswered = allAnswered && h.bActive == 1;
        state.SetIterationTime(elapsed);
        // Overhead is the pass's time beyond the sum of bare one-at-a-time round trips to the same
        // targets.
        overheadSum += elapsed - roundTrips;
        roundTripSum += roundTrips;
    }
    if (!allAnswered)
        state.SkipWithError("a host did not answer");
    if (state.iterations() == 0)
        return;
    const double n = static_cast<double>(state.iterations());
    state.counters["round_trips_ms"] = roundTripSum / n * 1000;
    state.counters["overhead_ms"] = overheadSum / n * 1000;
}

}  // namespace

// Each sweep waits out 251 timeouts, about 2.5 s, hence only three iterations.
BENCHMARK(BM_SweepLan254RawIcmp10ms)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SweepLan254PingCommand10ms)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatusPass100AnsweringRawIcmp)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
