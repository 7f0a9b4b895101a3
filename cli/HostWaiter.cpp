/*
 * Waits until each target host answers (WaitGoal::Answer), or is down or silent (WaitGoal::Gone),
 * within limit of the moment its packet was sent. WaitForHosts starts one ProbeUntilReached thread
 * per probeable host when ParallelProbeCount gives one; otherwise it starts a single ProbeInRounds
 * thread that probes all undecided hosts in batches. The workers and the caller share a WaitState
 * guarded by one mutex and condition variable. The caller's loop prints each state change and each
 * verdict once, redraws the status line and turns an interrupt into the stop flag that the workers
 * check. It returns after the threads are joined.
 */
#include "cli/HostWaiter.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

#include "cli/HostSelection.h"
#include "cli/Interrupt.h"
#include "core/base/Address.h"
#include "monitor/HostProbe.h"
#include "monitor/PresenceFlag.h"
#include "monitor/ProbeMethod.h"

namespace cli {
namespace {

using Clock = std::chrono::steady_clock;

// A host that does not answer at all (nothing on its address) lets a probe fail at once;
// attempts are spaced so that such a host does not turn into a busy loop of probes.
constexpr std::chrono::milliseconds kAttemptSpacing{200};

// One decimal place: 3.14159 gives "3.1 s".
std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

// Only the host itself counts as an answer: not a silent NIC, nor another machine at its
// address. Gone is the host down, or only its card answering.
bool Reached(WaitGoal goal, PresenceState state) {
    if (goal == WaitGoal::Answer)
        return state == PresenceState::Up;
    return state == PresenceState::Down || state == PresenceState::Silent;
}

// A host's presence as a probe saw it change, for the line printed as it happens.
struct StateChange {
    std::size_t index;
    PresenceState state;
    double seconds;  // from the packet
};

// Shared by the workers and the caller, and every field is guarded by mutex. decided[i] is set
// after outcomes[i] is filled, so the caller may read an outcome once it sees the host decided.
// stop asks every worker to end early.
struct WaitState {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<WaitOutcome> outcomes;
    std::vector<bool> decided;
    std::vector<PresenceState> seen;  // the last state each host's probes found
    std::vector<StateChange> changes;  // not printed yet
    bool stop = false;

    // Under the lock: notes a probe's answer when it differs from the last one seen.
    void NoteLocked(std::size_t index, PresenceState state, Clock::time_point sentAt) {
        // Unknown answers and repeats of the last state are dropped, so a host that stays Down
        // yields one line, not one per attempt. The time is counted from the packet's sending, not
        // from the start of the wait.
        if (state == PresenceState::Unknown || state == seen[index])
            return;
        seen[index] = state;
        changes.push_back(
            {index, state, std::chrono::duration<double>(Clock::now() - sentAt).count()});
        changed.notify_all();
    }
};

void ProbeUntilReached(const Options& options, const WaitTarget& target,
                       Clock::time_point deadline, int32_t timeoutMs, WaitGoal goal,
                       WaitState& shared, std::size_t index) {
    // When the first method is not Ready, a second one built with false as its first argument
    // takes its place for every attempt.
    ProbeMethod icmpOrPing(options.NO_EXTERNAL_COMMAND == 1, timeoutMs, PresenceRulesOf(options));
    std::unique_ptr<ProbeMethod> ping;
    if (!icmpOrPing.Ready())
        ping = std::make_unique<ProbeMethod>(false, timeoutMs, PresenceRulesOf(options));
    ProbeMethod& method = ping ? *ping : icmpOrPing;

    WaitOutcome outcome;
    for (;;) {
        // No attempt starts after the deadline, but a probe already under way is not cut short;
        // that is why WaitForHosts caps timeoutMs at the limit.
        const Clock::time_point attempt = Clock::now();
        if (attempt >= deadline)
            break;
        const PresenceState state = method.ProbePresence(PresenceTargetOf(target.host)).state;
        {
            std::lock_guard lock(shared.mutex);
            shared.NoteLocked(index, state, target.sentAt);
        }
        if (Reached(goal, state)) {
            outcome.answered = true;
            outcome.seconds = std::chrono::duration<double>(Clock::now() - target.sentAt).count();
            break;
        }
        // Sleeps out the rest of the 200 ms spacing, but never past the deadline. Other hosts'
        // notifications wake it, yet the predicate puts it back to sleep, so only stop ends the
        // loop early.
        std::unique_lock lock(shared.mutex);
        if (shared.changed.wait_until(lock, std::min(attempt + kAttemptSpacing, deadline),
                                     [&] { return shared.stop; }))
            break;
    }
    // A host that never reached its goal keeps answered false; decided is set last, under the
    // lock, so the caller sees a finished outcome.
    std::lock_guard lock(shared.mutex);
    shared.outcomes[index] = outcome;
    shared.decided[index] = true;
    shared.changed.notify_all();
}

// All hosts in rounds, each round one batch of probes in flight at once over one channel.
void ProbeInRounds(const Options& options, const std::vector<WaitTarget>& targets,
                   std::chrono::milliseconds limit, int32_t timeoutMs, WaitGoal goal,
                   WaitState& state) {
    ProbeMethod icmpOrPing(options.NO_EXTERNAL_COMMAND == 1, timeoutMs, PresenceRulesOf(options));
    std::unique_ptr<ProbeMethod> ping;
    if (!icmpOrPing.Ready())
        ping = std::make_unique<ProbeMethod>(false, timeoutMs, PresenceRulesOf(options));
    ProbeMethod& method = ping ? *ping : icmpOrPing;

    for (;;) {
        const Clock::time_point attempt = Clock::now();
        std::vector<std::size_t> round;
        std::vector<PresenceTarget> addresses;
        {
            std::lock_guard lock(state.mutex);
            if (state.stop)
                break;
            // Each round takes every undecided host whose sentAt + limit has not passed. A host
            // whose time is up is decided here as not answered, and notify_all lets the caller
            // print that verdict at once.
            for (std::size_t i = 0; i < targets.size(); ++i) {
                if (state.decided[i])
                    continue;
                if (attempt >= targets[i].sentAt + limit) {
                    state.decided[i] = true;  // its time is up: not answered
                    continue;
                }
                round.push_back(i);
                addresses.push_back(PresenceTargetOf(targets[i].host));
            }
            state.changed.notify_all();
        }
        // An empty round means every host is decided.
        if (round.empty())
            break;
        PresenceBatchReport report;
        // k is the host's position within this round. Only a reached goal decides a host; any
        // other answer leaves it for the next round.
        report.decided = [&](std::size_t k, const PresenceAnswer& answer) {
            const std::size_t i = round[k];
            std::lock_guard lock(state.mutex);
            state.NoteLocked(i, answer.state, targets[i].sentAt);
            if (!Reached(goal, answer.state))
                return;
            state.outcomes[i].answered = true;
            state.outcomes[i].seconds =
                std::chrono::duration<double>(Clock::now() - targets[i].sentAt).count();
            state.decided[i] = true;
            state.changed.notify_all();
        };
        report.stop = [&] {
            std::lock_guard lock(state.mutex);
            return state.stop;
        };
        // report.stop lets a batch end early once an interrupt has set stop.
        method.ProbePresenceAll(addresses, options.PARALLEL_PROBES, report);
        std::unique_lock lock(state.mutex);
        // Rounds start at least 200 ms apart; after a round that took longer, the next one starts
        // at once.
        state.changed.wait_until(lock, attempt + kAttemptSpacing, [&] { return state.stop; });
    }
    std::lock_guard lock(state.mutex);
    // On stop, every host left open is marked decided, with answered still false, so the caller's
    // loop can finish.
    std::fill(state.decided.begin(), state.decided.end(), true);
    state.changed.notify_all();
}

}  // namespace

std::vector<WaitOutcome> WaitForHosts(const Options& options,
                                      const std::vector<WaitTarget>& targets,
                                      std::chrono::milliseconds limit, Console& console,
                                      WaitGoal goal) {
    WaitState state;
    state.outcomes.resize(targets.size());
    state.decided.assign(targets.size(), false);
    state.seen.assign(targets.size(), PresenceState::Unknown);
    // The probe timeout is the smaller of ICMP_TIME_OUT and the whole limit, kept within
    // 1..INT32_MAX. For example, ICMP_TIME_OUT 1000 with a 300 ms limit gives 300, and a zero
    // limit gives 1.
    const auto timeoutMs = static_cast<int32_t>(
        std::clamp<long long>(std::min<long long>(options.ICMP_TIME_OUT, limit.count()), 1,
                              std::numeric_limits<int32_t>::max()));

    InterruptGuard interrupt;
    std::vector<std::thread> threads;
    const bool oneByOne = ParallelProbeCount(options.PARALLEL_PROBES) == 1;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // A host that IsProbeable rejects is decided at once with probeable false and gets no
        // thread. ProbeInRounds skips it because decided is already set.
        if (!IsProbeable(targets[i].host)) {
            state.outcomes[i].probeable = false;
            state.decided[i] = true;
            continue;
        }
        if (!oneByOne)
            continue;
        const Clock::time_point deadline = targets[i].sentAt + limit;
        threads.emplace_back(ProbeUntilReached, std::cref(options), std::cref(targets[i]),
                             deadline, timeoutMs, goal, std::ref(state), i);
    }
    if (!oneByOne) {
        threads.emplace_back(ProbeInRounds, std::cref(options), std::cref(targets), limit,
                             timeoutMs, goal, std::ref(state));
    }

    const Clock::time_point start = Clock::now();
    std::vector<bool> reported(targets.size(), false);
    const double limitSeconds = std::chrono::duration<double>(limit).count();
    for (;;) {
        std::vector<std::size_t> newlyDecided;
        std::vector<StateChange> changes;
        std::string waitingFor;
        bool all = true;
        bool interrupted = false;
        {
            std::unique_lock lock(state.mutex);
            // Wakes on any notification, or after 100 ms at the latest, so interrupts are noticed
            // and the elapsed time on the status line keeps moving.
            state.changed.wait_for(lock, std::chrono::milliseconds(100));
            // The first interrupt sets stop and wakes every worker. From then on, interrupted
            // marks every unanswered verdict as cut short, not as timed out.
            if (InterruptGuard::Requested() && !state.stop) {
                state.stop = true;
                state.changed.notify_all();
            }
            interrupted = state.stop;
            changes.swap(state.changes);
            for (std::size_t i = 0; i < targets.size(); ++i) {
                // reported makes each verdict print once; the labels of the hosts still undecided
                // form the status text.
                if (state.decided[i] && !reported[i]) {
                    newlyDecided.push_back(i);
                    reported[i] = true;
                }
                if (!state.decided[i]) {
                    all = false;
                    waitingFor += (waitingFor.empty() ? "" : ", ") + HostLabel(targets[i].host);
                }
            }
        }
        // Each change as it happens ("pc-07 silent after 3.1 s"), before the host's verdict.
        for (const StateChange& change : changes)
            console.Out(HostLabel(targets[change.index].host) + " " +
                        std::string(PresenceWord(change.state)) + " after " +
                        Seconds(change.seconds));
        // The verdicts are checked in this order: not probeable, goal reached, interrupted, limit
        // passed. For example, with goal Gone and a 30 s limit, a host still up prints "<label>
        // was still up after 30.0 s".
        for (const std::size_t i : newlyDecided) {
            const WaitOutcome& outcome = state.outcomes[i];
            const std::string label = HostLabel(targets[i].host);
            const bool gone = goal == WaitGoal::Gone;
            if (!outcome.probeable)
                console.Error(label + ": cannot be probed at this address");
            else if (outcome.answered)
                console.Out(label + (gone ? " was down after " : " answered after ") +
                            Seconds(outcome.seconds));
            else if (interrupted)
                console.Error(label + (gone ? " was still up when the wait was interrupted"
                                            : " did not answer before the wait was interrupted"));
            else
                console.Error(label + (gone ? " was still up after " : " did not answer within ") +
                              Seconds(limitSeconds));
        }
        // Ends only once every host is decided; the workers guarantee that by each host's
        // deadline, or on stop.
        if (all)
            break;
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        console.Status("waiting for " + waitingFor + "  " + Seconds(elapsed) + " / " +
                       Seconds(limitSeconds));
    }
    // The status line is cleared before the join, which may still wait for a worker finishing its
    // last probe; outcomes come back in the order of targets.
    console.ClearStatus();
    for (std::thread& thread : threads)
        thread.join();
    return state.outcomes;
}

}  // namespace cli
