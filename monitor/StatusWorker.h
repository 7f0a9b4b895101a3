#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "core/HostArray.h"
#include "core/Options.h"
#include "monitor/AutoResetEvent.h"
#include "monitor/MonitorEvents.h"
#include "monitor/PendingMessage.h"
#include "net/PresenceAnswer.h"

class ProbeMethod;

// Keeps the hosts' active flags current. One thread, for the life of the main window,
// runs a check pass over the whole host array each time a refresh is requested and then
// posts MONITOR_STATUS_UPDATED. A request made while a pass runs is dropped, not queued.
//
// The owner (the main window) gives it the host array, a way to post events to itself and
// a way to show the ICMP failure message; all three must outlive the worker (Stop()).
class StatusWorker {
  public:
    StatusWorker(HostArray& hosts, MonitorPost post, MessageHandler showMessage);
    ~StatusWorker();  // Stop()
    StatusWorker(const StatusWorker&) = delete;
    StatusWorker& operator=(const StatusWorker&) = delete;

    // The options a pass reads (ICMP_TIME_OUT, NO_EXTERNAL_COMMAND). Call it whenever they
    // change; each pass, and each CheckHosts call, takes its own copy when it starts.
    void SetOptions(const Options& options);

    // Told each host's answer (by the host's id) on the worker's thread as it is stored,
    // with what answered; set before Start() or the first CheckHosts.
    using PresenceNote = std::function<void(HostArray::HostId id, const PresenceAnswer& answer)>;
    void SetPresenceNote(PresenceNote note) { note_ = std::move(note); }

    // Starts the thread. Does nothing when it already runs or has been stopped.
    void Start();

    // Asks for one pass; never blocks, never queues.
    void RequestRefresh();

    // Clears the run flag, wakes the thread and joins it. A pass in progress ends after the
    // host being probed; an ICMP failure message still on screen no longer holds the worker.
    // Safe to call more than once, and before Start().
    void Stop();

    // True from construction until Stop(): a full check goes on while it is set.
    bool IsRunFlagSet() const { return runFlag_.load() != 0; }

    // Probes one host (index >= 0) or every host (index < 0, while the run flag is set) on
    // the calling thread and stores the flags; the list view is the caller's business.
    // With NO_EXTERNAL_COMMAND one ICMP channel serves the whole call; when it cannot be
    // opened the message "ICMP_Init(): error:(%u)%s" goes to showMessage, the call waits
    // for its dismissal (or for Stop()) and probes nothing.
    void CheckHosts(int index);

    // Probes the hosts at these indices (Active Check of several rows) on the calling
    // thread, PARALLEL_PROBES of them at once, and stores their flags.
    void CheckHosts(const std::vector<int>& indices);

  private:
    void Run();
    // Probes the entries with up to parallel probes in flight and stores each answer by
    // host identity as it comes; a pass (stoppable) ends sending when the run flag clears.
    void CheckOne(ProbeMethod& method, int index);
    void CheckInParallel(ProbeMethod& method, int parallel,
                         const std::vector<std::pair<int, HostArray::Entry>>& entries,
                         bool stoppable);
    Options CurrentOptions() const;
    void ShowAndWait(const PendingMessage& message);

    HostArray& hosts_;
    const MonitorPost post_;
    const MessageHandler showMessage_;
    PresenceNote note_;

    mutable std::mutex optionsMutex_;
    Options options_;

    std::atomic<int> runFlag_{1};
    AutoResetEvent refresh_;

    // Messages that a CheckHosts call waits on, so that Stop() can release them.
    std::mutex messagesMutex_;
    std::list<PendingMessage> waiting_;
    bool stopping_ = false;

    std::mutex threadMutex_;
    std::thread thread_;
};
