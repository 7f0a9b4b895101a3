#include "monitor/CollectWorker.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "core/base/Address.h"
#include "monitor/CollectedHost.h"
#include "monitor/HostLookups.h"
#include "monitor/PresenceFlag.h"
#include "monitor/ProbeMethod.h"

namespace {

// Reverse names and MACs of found hosts looked up at once.
constexpr int kLookupThreads = 8;
// The addresses of a sweep held at once.
constexpr std::uint32_t kAddressesPerPart = 65536;

// A sweep finds a machine that answers anything, ARP on the link included.
bool IsPresent(PresenceState state) {
    return state == PresenceState::Up || state == PresenceState::Silent ||
           state == PresenceState::Other;
}

}  // namespace

CollectWorker::CollectWorker(HostArray& hosts, MonitorPost post)
    : hosts_(hosts), post_(std::move(post)) {}

CollectWorker::~CollectWorker() {
    Stop();
    Join();
}

bool CollectWorker::Start(const CollectRequest& request) {
    std::lock_guard threadLock(threadMutex_);
    {
        std::lock_guard lock(lock_);
        if (busy_)
            return false;
        // Set here rather than by the new thread, so that a Stop() right after Start() is
        // never overwritten and a second Start() is refused at once.
        busy_ = true;
        running_ = 1;
    }
    if (thread_.joinable())
        thread_.join();  // an earlier sweep that has already ended
    thread_ = std::thread([this, request] { Run(request); });
    return true;
}

void CollectWorker::Stop() {
    std::lock_guard lock(lock_);
    running_ = 0;
}

bool CollectWorker::IsRunning() const {
    return ReadRunningFlag();
}

bool CollectWorker::IsBusy() const {
    std::lock_guard lock(lock_);
    return busy_;
}

void CollectWorker::Join() {
    std::lock_guard threadLock(threadMutex_);
    if (thread_.joinable())
        thread_.join();
}

void CollectWorker::Post(const MonitorReport& report) const {
    if (post_)
        post_(report);
}

bool CollectWorker::ReadRunningFlag() const {
    std::lock_guard lock(lock_);
    return running_ != 0;
}

void CollectWorker::Run(CollectRequest request) {
    CollectHosts(request);
    std::lock_guard lock(lock_);
    running_ = 0;
    busy_ = false;
}

void CollectWorker::CollectHosts(const CollectRequest& request) {
    if (request.sweep) {
        const int added =
            request.sweep({request, hosts_, [this](const MonitorReport& report) { Post(report); },
                           [this] { return ReadRunningFlag(); }});
        Post(MONITOR_COLLECT_DONE{added > 0 ? COLLECT_RESULT_ADDED : COLLECT_RESULT_NONE});
        return;
    }
    PresenceRules rules;
    rules.ports = ParsePresencePorts(request.presencePorts);
    rules.checkMac = false;
    rules.arpPerSecond = ArpRequestsPerSecond(request.arpRequestsPerSecond);
    ProbeMethod method(request.noExternalCommand == 1, request.timeout, rules);
    if (!method.Ready()) {
        Post(MONITOR_COLLECT_DONE{COLLECT_RESULT_ICMP_FAILED});
        Post(MONITOR_COLLECT_DONE{COLLECT_RESULT_NONE});
        return;
    }
    const int added = ParallelProbeCount(request.parallel) == 1
                          ? CollectOneByOne(request, method)
                          : CollectInParallel(request, method);
    method.Close();
    Post(MONITOR_COLLECT_DONE{added > 0 ? COLLECT_RESULT_ADDED : COLLECT_RESULT_NONE});
}

int CollectWorker::CollectOneByOne(const CollectRequest& request, ProbeMethod& method) {
    const std::string netmaskText = NET_FormatIPv4(request.netmask);
    int answered = 0;
    int added = 0;
    // A reversed range holds no address; the collect command never makes one.
    for (std::uint32_t address = request.start; request.start <= request.end; ++address) {
        // The array's own count, not one kept here: the window may add or remove hosts
        // while the sweep runs, and the limit is about what the array holds.
        if (hosts_.Count() >= request.maxHostNum)
            break;
        if (!ReadRunningFlag()) {
            Post(MONITOR_COLLECT_DONE{COLLECT_RESULT_CANCELLED});
            break;
        }
        const std::string addressText = NET_FormatIPv4(address);
        Post(MONITOR_COLLECT_ADDRESS{address});
        const PresenceAnswer answer = method.ProbePresence(PresenceTarget{address, {}});
        const PresenceState state = answer.state;
        if (IsPresent(state)) {
            Post(MONITOR_COLLECT_FOUND{++answered, address});
            // The look-ups are slow, so a listed address skips them; AppendUnique repeats
            // the test under the array's lock for hosts listed meanwhile.
            if (!IsAddressListed(hosts_, addressText)) {
                tHostInfo host = MakeCollectedHost(address, netmaskText, answer.mac);
                host.bActive = PresenceFlag(state);
                if (hosts_.AppendUnique(host, request.maxHostNum) == HostArray::AppendResult::Added)
                    ++added;
            }
        }
        // Tested before the increment, so an end of 255.255.255.255 cannot wrap around.
        if (address == request.end)
            break;
    }
    return added;
}

int CollectWorker::CollectInParallel(const CollectRequest& request, ProbeMethod& method) {
    HostLookups lookups(NET_FormatIPv4(request.netmask), kLookupThreads);
    SweepTally tally;
    // A range of any size in parts of bounded memory; the requests of one part are in flight
    // together, and a part ends with its hosts appended.
    for (std::uint32_t first = request.start; request.start <= request.end;) {
        const std::uint32_t last =
            request.end - first < kAddressesPerPart ? request.end : first + kAddressesPerPart - 1;
        if (!CollectPart(request, method, lookups, first, last, tally))
            break;
        if (last == request.end)
            break;
        first = last + 1;
    }
    return tally.added;
}

bool CollectWorker::CollectPart(const CollectRequest& request, ProbeMethod& method,
                                HostLookups& lookups, std::uint32_t first, std::uint32_t last,
                                SweepTally& tally) {
    std::vector<std::uint32_t> addresses;
    addresses.reserve(static_cast<std::size_t>(last - first) + 1);
    for (std::uint32_t address = first;; ++address) {
        addresses.push_back(address);
        if (address == last)
            break;
    }

    // Answers come in any order; hosts are appended in address order, so each waits for
    // the answers of the addresses before it and for its own look-ups, which overlap.
    // Unknown until decided; Down for an address nobody holds.
    std::vector<PresenceState> answers(addresses.size(), PresenceState::Unknown);
    std::vector<bool> lookedUp(addresses.size(), false);
    std::size_t sent = 0;       // addresses whose request went out
    std::size_t committed = 0;  // addresses reported and appended in order
    int lookingUp = 0;          // answered, not listed then, not appended yet
    bool limited = false;

    const auto commit = [&](bool wait) {
        for (; committed < sent && answers[committed] != PresenceState::Unknown; ++committed) {
            if (!IsPresent(answers[committed]))
                continue;
            const std::uint32_t address = addresses[committed];
            std::optional<tHostInfo> host;
            // AppendUnique repeats the listed test under the array's lock.
            if (!IsAddressListed(hosts_, NET_FormatIPv4(address))) {
                host = wait ? lookups.Take(address) : lookups.TryTake(address);
                if (!host)
                    return;
                host->bActive = PresenceFlag(answers[committed]);
            }
            if (lookedUp[committed])
                --lookingUp;
            Post(MONITOR_COLLECT_FOUND{++tally.answered, address});
            if (host &&
                hosts_.AppendUnique(*host, request.maxHostNum) == HostArray::AppendResult::Added)
                ++tally.added;
        }
    };

    PresenceBatchReport report;
    report.sending = [&](std::size_t index) {
        sent = index + 1;
        Post(MONITOR_COLLECT_ADDRESS{addresses[index]});
    };
    report.decided = [&](std::size_t index, const PresenceAnswer& answer) {
        // An answer after a stop may come for an address whose sending was not announced.
        sent = std::max(sent, index + 1);
        // Never Unknown once decided: that value marks an address still waiting.
        answers[index] = answer.state == PresenceState::Unknown ? PresenceState::Down : answer.state;
        const bool alive = IsPresent(answer.state);
        // The look-ups are slow, so a listed address skips them.
        if (alive && !IsAddressListed(hosts_, NET_FormatIPv4(addresses[index]))) {
            lookups.Start(addresses[index], answer.mac);
            lookedUp[index] = true;
            ++lookingUp;
        }
        commit(false);
    };
    report.stop = [&] {
        if (sent >= addresses.size() || tally.cancelled || limited)
            return true;
        // Hosts found but not appended yet count: the limit is about what the array will hold.
        if (hosts_.Count() + lookingUp >= request.maxHostNum) {
            limited = true;
            return true;
        }
        if (!ReadRunningFlag()) {
            Post(MONITOR_COLLECT_DONE{COLLECT_RESULT_CANCELLED});
            tally.cancelled = true;
        }
        return tally.cancelled;
    };
    std::vector<PresenceTarget> targets;
    targets.reserve(addresses.size());
    for (const std::uint32_t address : addresses)
        targets.push_back(PresenceTarget{address, {}});
    method.ProbePresenceAll(targets, request.parallel, report);
    commit(true);
    return !tally.cancelled && !limited && sent == addresses.size();
}

CollectRequest CollectRequestOf(const Options& options, std::uint32_t start, std::uint32_t end,
                                std::uint32_t netmask) {
    CollectRequest request;
    request.start = start;
    request.end = end;
    request.netmask = netmask;
    request.timeout = options.COLLECT_HOST_ICMP_TIME_OUT;
    request.noExternalCommand = options.NO_EXTERNAL_COMMAND;
    request.presencePorts = options.PRESENCE_TCP_PORTS;
    request.arpRequestsPerSecond = options.ARP_REQUESTS_PER_SECOND;
    request.parallel = options.PARALLEL_PROBES;
    request.maxHostNum = options.MAX_HOST_NUM;
    return request;
}
