#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "core/HostArray.h"
#include "core/Options.h"
#include "core/PresencePorts.h"
#include "monitor/MonitorEvents.h"

class HostLookups;
class ProbeMethod;
struct CollectRequest;

// What a sweep run elsewhere (on a relay) gets from the worker, on the worker's thread: its
// request, the host array to append to, the reports to post as the local sweep posts them
// (all but the final MONITOR_COLLECT_DONE, which the worker posts), and the running flag,
// which Stop clears.
struct CollectSweepContext {
    const CollectRequest& request;
    HostArray& hosts;
    MonitorPost post;
    std::function<bool()> running;
};
// Such a sweep; it returns how many hosts it appended.
using CollectSweep = std::function<int(const CollectSweepContext& sweep)>;

// What one sweep covers and how it probes. Addresses are host order, start <= end.
struct CollectRequest {
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    std::uint32_t netmask = 0;
    int32_t timeout = 10;           // COLLECT_HOST_ICMP_TIME_OUT, milliseconds
    int32_t noExternalCommand = 0;  // NO_EXTERNAL_COMMAND: 1 raw ICMP, 0 the ping command
    int32_t maxHostNum = 100;       // MAX_HOST_NUM: the sweep never grows the array past it
    int32_t parallel = 1;           // PARALLEL_PROBES: 1 probes one address after another
    // PRESENCE_TCP_PORTS: the ports connected to beside the echo request.
    std::string presencePorts = kDefaultPresencePorts;
    // ARP_REQUESTS_PER_SECOND: the rate of a sweep that asks by ARP itself.
    int32_t arpRequestsPerSecond = 6000;
    CollectSweep sweep;             // set: runs instead of the probes from here
};

// The sweep of start..end (host order) as the options ask for it: COLLECT_HOST_ICMP_TIME_OUT,
// NO_EXTERNAL_COMMAND, PRESENCE_TCP_PORTS, ARP_REQUESTS_PER_SECOND, PARALLEL_PROBES and
// MAX_HOST_NUM; the window's sweep and nudgerctl's alike.
CollectRequest CollectRequestOf(const Options& options, std::uint32_t start, std::uint32_t end,
                                std::uint32_t netmask);

// The LAN sweep: a worker thread probes every address of a range, one after another or
// with up to request.parallel probes in flight, and appends each answering address that
// the host array does not list yet (exact address text) as a new active host with its
// reverse-lookup name, the sweep's netmask and its MAC, in address order. It reports
// through post: MONITOR_COLLECT_ADDRESS as each probe goes out, MONITOR_COLLECT_FOUND for
// each answer (in address order, just before its host is appended), and
// MONITOR_COLLECT_DONE with COLLECT_RESULT_ICMP_FAILED or COLLECT_RESULT_CANCELLED when
// they apply, then always exactly one final COLLECT_RESULT_ADDED or COLLECT_RESULT_NONE
// as the sweep's last message.
//
// One sweep at a time. The owner must Stop() and Join() before the host array or the post
// target go away (the destructor does both); hosts found so far stay in the array.
class CollectWorker {
  public:
    CollectWorker(HostArray& hosts, MonitorPost post);
    ~CollectWorker();  // Stop(), Join()
    CollectWorker(const CollectWorker&) = delete;
    CollectWorker& operator=(const CollectWorker&) = delete;

    // Starts a sweep on its own thread. Refused (false) while an earlier sweep has not
    // ended, also when it has been stopped and is finishing its last probe.
    bool Start(const CollectRequest& request);

    // Asks the running sweep to stop before its next address (WM_COLLECT_STOP).
    void Stop();

    // The running flag: true from Start() until the sweep stops or ends.
    bool IsRunning() const;

    // True from Start() until the worker has posted its final result.
    bool IsBusy() const;

    // Waits until the worker thread has ended (returns at once when none runs).
    void Join();

    // The sweep itself, on the calling thread; the worker runs it with the running flag
    // set, and it goes on only while that flag stays set.
    void CollectHosts(const CollectRequest& request);

  private:
    void Run(CollectRequest request);
    // The sweeps of CollectHosts; each returns how many hosts it appended.
    int CollectOneByOne(const CollectRequest& request, ProbeMethod& method);
    int CollectInParallel(const CollectRequest& request, ProbeMethod& method);
    struct SweepTally {
        int answered = 0;
        int added = 0;
        bool cancelled = false;
    };
    // One part of a parallel sweep; false when the sweep ends with it (stopped, limit).
    bool CollectPart(const CollectRequest& request, ProbeMethod& method, HostLookups& lookups,
                     std::uint32_t first, std::uint32_t last, SweepTally& tally);
    bool ReadRunningFlag() const;
    void Post(const MonitorReport& report) const;

    HostArray& hosts_;
    const MonitorPost post_;

    // The main window lock: guards the running flag (and the busy state kept beside it).
    mutable std::mutex lock_;
    int running_ = 0;
    bool busy_ = false;

    std::mutex threadMutex_;  // Start and Join from different threads never race on thread_
    std::thread thread_;
};
