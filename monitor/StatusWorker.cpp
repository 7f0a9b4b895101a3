/*
 * Runs status passes on a worker thread and host checks on the caller's thread. Run waits on the
 * auto-reset refresh event, makes a full CheckHosts(-1) pass, posts MONITOR_STATUS_UPDATED and
 * only then resets the event. Each CheckHosts call copies the options under optionsMutex_ and
 * builds one ProbeMethod for the whole call. It then probes hosts one by one through
 * CheckHostPresence, or hands them to CheckInParallel, which stores each answer by host id as the
 * batch decides it. runFlag_ is the stop signal that the loop, the serial pass and a pass's batch
 * all read; Stop also releases any failure message still waiting in waiting_.
 */
#include "monitor/StatusWorker.h"

#include <utility>

#include "core/base/Address.h"
#include "monitor/HostProbe.h"
#include "monitor/PresenceFlag.h"
#include "monitor/ProbeMethod.h"

StatusWorker::StatusWorker(HostArray& hosts, MonitorPost post, MessageHandler showMessage)
    : hosts_(hosts), post_(std::move(post)), showMessage_(std::move(showMessage)) {}

StatusWorker::~StatusWorker() {
    Stop();
}

void StatusWorker::SetOptions(const Options& options) {
    std::lock_guard lock(optionsMutex_);
    options_ = options;
}

Options StatusWorker::CurrentOptions() const {
    std::lock_guard lock(optionsMutex_);
    return options_;
}

void StatusWorker::Start() {
    std::lock_guard lock(threadMutex_);
    // A joinable thread is already running, and a cleared run flag means Stop has run, so a
    // stopped worker is never started again.
    if (thread_.joinable() || runFlag_.load() == 0)
        return;
    thread_ = std::thread([this] { Run(); });
}

void StatusWorker::RequestRefresh() {
    refresh_.Signal();
}

void StatusWorker::Stop() {
    // Clearing the flag first ends a serial pass, or a pass's parallel batch through report.stop,
    // after the probe in progress.
    runFlag_.store(0);
    {
        std::lock_guard lock(messagesMutex_);
        stopping_ = true;
        // This runs under the same mutex that ShowAndWait inserts under, so each message is either
        // in waiting_ and cancelled here, or refused later because stopping_ is set.
        for (const PendingMessage& message : waiting_)
            message.Cancel();
    }
    refresh_.Signal();
    // The flag already ends the loop; this makes sure no later wait can block either.
    refresh_.RequestStop();
    // Start reads the flag under this mutex, and the flag is already clear, so no new thread can
    // appear after this join.
    std::lock_guard lock(threadMutex_);
    if (thread_.joinable())
        thread_.join();
}

void StatusWorker::Run() {
    while (runFlag_.load() == 1) {
        const bool signalled = refresh_.Wait();
        if (runFlag_.load() == 0 || !signalled)
            break;
        CheckHosts(-1);
        if (post_)
            post_(MONITOR_STATUS_UPDATED{});
        // Only now: whatever was requested during the pass is dropped with it.
        refresh_.Reset();
    }
}

void StatusWorker::CheckHosts(int index) {
    const int count = hosts_.Count();
    // An index past the end probes nothing and opens no channel.
    if (index >= count)
        return;

    const Options options = CurrentOptions();
    // The method lives only for this call, so its ICMP channel and ARP sockets close when
    // CheckHosts returns.
    ProbeMethod method(options);
    if (!method.Ready()) {
        ShowAndWait(PendingMessage(method.FailureMessage()));
        return;
    }

    const int parallel = ParallelProbeCount(options.PARALLEL_PROBES);
    if (index >= 0) {
        CheckOne(method, index);
    } else if (parallel == 1) {
        // The flag is checked before each host, so Stop ends a serial pass after the current host.
        for (int i = 0; i < count && runFlag_.load() == 1; ++i)
            CheckOne(method, i);
    } else {
        // Each entry is paired with its position before it is moved out; the third entry, for
        // example, becomes (2, entry).
        std::vector<std::pair<int, HostArray::Entry>> entries;
        int i = 0;
        for (HostArray::Entry& entry : hosts_.Entries())
            entries.emplace_back(i++, std::move(entry));
        CheckInParallel(method, parallel, entries, true);
    }
}

void StatusWorker::CheckHosts(const std::vector<int>& indices) {
    const Options options = CurrentOptions();
    const int parallel = ParallelProbeCount(options.PARALLEL_PROBES);
    // With a parallel count of 1 or fewer than two indices, each index goes through
    // CheckHosts(int), and each such call opens its own ProbeMethod.
    if (parallel == 1 || indices.size() < 2) {
        for (const int index : indices)
            CheckHosts(index);
        return;
    }
    ProbeMethod method(options);
    if (!method.Ready()) {
        ShowAndWait(PendingMessage(method.FailureMessage()));
        return;
    }
    std::vector<std::pair<int, HostArray::Entry>> entries;
    for (const int index : indices)
        if (auto entry = hosts_.EntryAt(index))
            entries.emplace_back(index, std::move(*entry));
    // Not stoppable: a check of chosen rows runs to its end even after the run flag clears.
    CheckInParallel(method, parallel, entries, false);
}

void StatusWorker::CheckOne(ProbeMethod& method, int index) {
    const auto checked = method.CheckHostPresence(hosts_, index);
    // The note is given only when the host was actually probed.
    if (checked && note_)
        note_(checked->id, checked->answer);
}

void StatusWorker::CheckInParallel(ProbeMethod& method, int parallel,
                                   const std::vector<std::pair<int, HostArray::Entry>>& entries,
                                   bool stoppable) {
    std::vector<PresenceTarget> targets;
    std::vector<const std::pair<int, HostArray::Entry>*> probed;
    for (const auto& entry : entries) {
        // Unprobeable hosts are left out. probed maps each position in targets back to its (index,
        // entry) pair, because the batch reports by position.
        if (!IsProbeable(entry.second.host))
            continue;
        targets.push_back(PresenceTargetOf(entry.second.host));
        probed.push_back(&entry);
    }
    PresenceBatchReport report;
    report.decided = [&](std::size_t i, const PresenceAnswer& answer) {
        const auto& [index, entry] = *probed[i];
        hosts_.SetActiveFor(entry.id, entry.host, PresenceFlag(answer.state), index);
        if (note_)
            note_(entry.id, answer);
    };
    if (stoppable)
        report.stop = [this] { return runFlag_.load() == 0; };
    method.ProbePresenceAll(targets, parallel, report);
}

void StatusWorker::ShowAndWait(const PendingMessage& message) {
    // With no handler there is nobody to dismiss the message, so the call returns at once instead
    // of blocking.
    if (!showMessage_)
        return;
    std::list<PendingMessage>::iterator entry;
    {
        std::lock_guard lock(messagesMutex_);
        // A closing window shows nothing more.
        if (stopping_)
            return;
        // The iterator is kept so this entry can be erased after the wait; std::list iterators
        // stay valid while other entries come and go.
        entry = waiting_.insert(waiting_.end(), message);
    }
    showMessage_(message);
    // The wait happens outside the mutex, so Stop can take the mutex and cancel this message.
    message.WaitDismissed();
    std::lock_guard lock(messagesMutex_);
    waiting_.erase(entry);
}
