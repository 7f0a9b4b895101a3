#include "monitor/CollectWorker.h"

#include <utility>

#include "core/base/Address.h"
#include "monitor/CollectedHost.h"
#include "monitor/ProbeMethod.h"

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
    auto post = [this](const MonitorReport& report) {
        if (post_)
            post_(report);
    };
    const std::string netmaskText = NET_FormatIPv4(request.netmask);

    ProbeMethod method(request.noExternalCommand == 1, request.timeout);
    if (!method.Ready()) {
        post(MONITOR_COLLECT_DONE{COLLECT_RESULT_ICMP_FAILED});
        post(MONITOR_COLLECT_DONE{COLLECT_RESULT_NONE});
        return;
    }

    int answered = 0;
    int added = 0;
    // A reversed range holds no address; the collect command never makes one.
    for (std::uint32_t address = request.start; request.start <= request.end; ++address) {
        // The array's own count, not one kept here: the window may add or remove hosts
        // while the sweep runs, and the limit is about what the array holds.
        if (hosts_.Count() >= request.maxHostNum)
            break;
        if (!ReadRunningFlag()) {
            post(MONITOR_COLLECT_DONE{COLLECT_RESULT_CANCELLED});
            break;
        }
        const std::string addressText = NET_FormatIPv4(address);
        post(MONITOR_COLLECT_ADDRESS{address});
        if (method.Probe(addressText)) {
            post(MONITOR_COLLECT_FOUND{++answered});
            // The look-ups are slow, so a listed address skips them; AppendUnique repeats
            // the test under the array's lock for hosts listed meanwhile.
            if (!IsAddressListed(hosts_, addressText)) {
                const tHostInfo host = MakeCollectedHost(address, netmaskText);
                if (hosts_.AppendUnique(host, request.maxHostNum) == HostArray::AppendResult::Added)
                    ++added;
            }
        }
        // Tested before the increment, so an end of 255.255.255.255 cannot wrap around.
        if (address == request.end)
            break;
    }
    method.Close();
    post(MONITOR_COLLECT_DONE{added > 0 ? COLLECT_RESULT_ADDED : COLLECT_RESULT_NONE});
}
