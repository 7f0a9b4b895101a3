#include "net/ParallelPing.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "net/PingCommand.h"
#include "net/ProbePacing.h"

namespace {

// What the ping threads hand to the calling thread, which alone runs the callbacks.
struct Event {
    std::size_t index = 0;
    bool started = false;  // true: the ping of index starts; false: it ended with alive
    bool alive = false;
};

// The calling thread decides, between the callbacks, how many hosts may be started
// (allowed): so a stop, or a limit the caller checks, holds before the next ping starts.
struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Event> events;
    std::size_t next = 0;
    std::size_t allowed = 0;
    int running = 0;  // threads that have not ended
    bool stop = false;
};

void PingInTurn(std::span<const std::string> hosts, int timeoutMs, Shared& shared) {
    std::unique_lock lock(shared.mutex);
    for (;;) {
        shared.changed.wait(lock, [&] {
            return shared.stop || shared.next >= hosts.size() || shared.next < shared.allowed;
        });
        if (shared.stop || shared.next >= hosts.size())
            break;
        const std::size_t index = shared.next++;
        // Queued under the lock that hands out the hosts: starts are in the list's order.
        shared.events.push_back(Event{index, true, false});
        shared.changed.notify_all();
        lock.unlock();
        const bool alive = CMD_Ping(hosts[index], timeoutMs) == 0;
        lock.lock();
        shared.events.push_back(Event{index, false, alive});
        shared.changed.notify_all();
    }
    --shared.running;
    shared.changed.notify_all();
}

}  // namespace

void CMD_PingAll(std::span<const std::string> hosts, int timeoutMs, int processes,
                 const ProbeBatchReport& report) {
    if (hosts.empty() || (report.stop && report.stop()))
        return;
    const auto count = std::min(
        static_cast<std::size_t>(std::clamp(processes, 1, kMaxPingProcesses)), hosts.size());
    Shared shared;
    shared.allowed = 1;
    shared.running = static_cast<int>(count);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < count; ++i)
        threads.emplace_back(PingInTurn, hosts, timeoutMs, std::ref(shared));

    std::size_t runningPings = 0;
    for (;;) {
        std::deque<Event> events;
        bool ended = false;
        {
            std::unique_lock lock(shared.mutex);
            shared.changed.wait_for(lock, std::chrono::milliseconds(20),
                                    [&] { return !shared.events.empty() || shared.running == 0; });
            events.swap(shared.events);
            ended = shared.running == 0 && events.empty();
        }
        for (const Event& event : events) {
            if (event.started) {
                ++runningPings;
                if (report.sending)
                    report.sending(event.index);
            } else {
                --runningPings;
                if (report.decided)
                    report.decided(event.index, event.alive);
            }
        }
        if (ended)
            break;
        const bool stop = report.stop && report.stop();
        {
            std::lock_guard lock(shared.mutex);
            if (stop) {
                shared.stop = true;
            } else {
                // One more start for each free process, asked for after the stop was checked.
                const std::size_t started = shared.next;
                const std::size_t free = count - std::min(count, runningPings);
                shared.allowed = std::max(shared.allowed, started + std::min<std::size_t>(free, 1));
            }
        }
        shared.changed.notify_all();
    }
    for (std::thread& thread : threads)
        thread.join();
}
