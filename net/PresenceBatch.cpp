/*
 * Probes each target for presence by running the echo prober on one thread and, when ports are
 * given, TCP connects on a second, both over the same address list. Each half posts its sending
 * and decided events to a shared queue, and only the calling thread applies them to per-target
 * state and runs the report's callbacks. A target is decided once either half says up, once both
 * say nothing, or at the end with whatever was found. Answers for targets on a local link are then
 * refined from the neighbour table. The caller's stop reaches the halves only through an atomic
 * flag set on the calling thread.
 */
#include "net/PresenceBatch.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "net/LocalLinks.h"
#include "net/NeighbourSnapshot.h"
#include "net/TcpConnectBatch.h"

namespace {

using Clock = std::chrono::steady_clock;

// How often the coordinating thread looks at the caller's stop while nothing arrives.
constexpr std::chrono::milliseconds kStopPoll{5};

// Alive is meaningful only for the decided kinds, and port only for TcpDecided.
struct Event {
    enum class Kind { EchoSending, EchoDecided, TcpSending, TcpDecided } kind;
    std::size_t index = 0;
    bool alive = false;
    std::uint16_t port = 0;
};

// The events both halves post, taken by the coordinating thread.
class EventQueue {
  public:
    void Post(const Event& event) {
        {
            std::lock_guard lock(mutex_);
            events_.push_back(event);
        }
        changed_.notify_one();
    }
    void Finish() {
        {
            std::lock_guard lock(mutex_);
            ++finished_;
        }
        changed_.notify_one();
    }
    // The events so far; waits a little when there are none. True while a half still runs.
    bool Take(std::vector<Event>& taken, int halves) {
        std::unique_lock lock(mutex_);
        if (events_.empty() && finished_ < halves)
            changed_.wait_for(lock, kStopPoll);
        taken.swap(events_);
        return finished_ < halves || !taken.empty();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Event> events_;
    // How many halves have called Finish, compared against the halves count passed to Take.
    int finished_ = 0;
};

class PresenceCoordinator {
  public:
    PresenceCoordinator(std::span<const PresenceTarget> targets, const PresenceRules& rules,
                        const PresenceBatchReport& report)
        : targets_(targets),
          rules_(rules),
          report_(report),
          links_(NET_ReadLocalLinks()),
          states_(targets.size()),
          settled_(std::make_unique<std::atomic<bool>[]>(targets.size())) {
        // A plain address list built from the targets, because both halves take addresses only.
        addresses_.reserve(targets.size());
        for (const PresenceTarget& target : targets)
            addresses_.push_back(target.address);
    }

    void Run(std::chrono::milliseconds timeout, const ProbePacing& pacing, const EchoProbes& echo) {
        const bool withTcp = !rules_.ports.empty();
        // A batch stopped before it starts sends nothing at all.
        if (report_.stop && report_.stop())
            stop_.store(true);
        // The lambdas capture by reference; both threads are joined before Run returns, so the
        // members and parameters they use outlive them.
        std::thread echoHalf([&] {
            ProbeBatchReport half;
            half.sending = [&](std::size_t i) { queue_.Post({Event::Kind::EchoSending, i}); };
            half.decided = [&](std::size_t i, bool alive) {
                queue_.Post({Event::Kind::EchoDecided, i, alive});
            };
            // The halves never call the caller's stop themselves; they read stop_, which only the
            // calling thread sets.
            half.stop = [&] { return stop_.load(); };
            echo(addresses_, half);
            queue_.Finish();
        });
        std::thread tcpHalf;
        if (withTcp) {
            tcpHalf = std::thread([&] {
                TcpBatchReport half;
                half.sending = [&](std::size_t i) { queue_.Post({Event::Kind::TcpSending, i}); };
                half.decided = [&](std::size_t i, const TcpAnswer& answer) {
                    queue_.Post({Event::Kind::TcpDecided, i, answer.alive, answer.port});
                };
                half.stop = [&] { return stop_.load(); };
                // Lets the TCP half skip a target whose presence is already reported, for example
                // one that answered the echo.
                half.settled = [&](std::size_t i) { return settled_[i].load(); };
                TCP_ConnectAll(addresses_, rules_.ports, timeout, pacing, half);
                queue_.Finish();
            });
        }
        const int halves = withTcp ? 2 : 1;
        std::vector<Event> events;
        // Events are applied in batches, and after each batch the ready targets are judged and the
        // caller's stop is polled.
        while (queue_.Take(events, halves)) {
            for (const Event& event : events)
                Apply(event, withTcp);
            events.clear();
            DecideReady(false);
            if (!stop_.load() && report_.stop && report_.stop())
                stop_.store(true);
        }
        // Joining before the final DecideReady guarantees that no more events can arrive, so atEnd
        // may decide everything left.
        echoHalf.join();
        if (tcpHalf.joinable())
            tcpHalf.join();
        // A stop can leave a target probed by one half only: what it found stands.
        DecideReady(true);
    }

  private:
    // Started is the time of the target's first event from either half; a zero time point means no
    // event has come yet.
    struct State {
        bool echoStarted = false, tcpStarted = false;
        std::optional<bool> echo;
        std::optional<TcpAnswer> tcp;
        Clock::time_point started{};
        bool reported = false;
    };

    // A decided event also counts as a start, so a target is consistent even if its sending event
    // was never seen. Without TCP, the tcp side is filled in at once so that the echo answer alone
    // can decide the target.
    void Apply(const Event& event, bool withTcp) {
        State& state = states_[event.index];
        switch (event.kind) {
            case Event::Kind::EchoSending:
                Started(state);
                state.echoStarted = true;
                if (!withTcp)
                    state.tcpStarted = true, state.tcp = TcpAnswer{};
                break;
            case Event::Kind::TcpSending:
                Started(state);
                state.tcpStarted = true;
                break;
            case Event::Kind::EchoDecided:
                Started(state);
                state.echoStarted = true;
                state.echo = event.alive;
                if (!withTcp)
                    state.tcpStarted = true, state.tcp = TcpAnswer{};
                break;
            case Event::Kind::TcpDecided:
                Started(state);
                state.tcpStarted = true;
                state.tcp = TcpAnswer{event.alive, event.port};
                break;
        }
        // An index can be queued twice, once per half; DecideReady skips a target already
        // reported.
        if (state.echo || state.tcp)
            ready_.push_back(event.index);
        // Once stopped, nothing more is announced, as with any batch.
        while (!stop_.load() && announced_ < states_.size() && states_[announced_].echoStarted &&
               states_[announced_].tcpStarted) {
            if (report_.sending)
                report_.sending(announced_);
            ++announced_;
        }
    }

    // A target's answer is never reported before its sending: one half may answer before
    // the other has started. The halves send in order, so every target before it has gone
    // out too. Once stopped nothing more is announced; the caller counts an answer's target
    // as sent all the same.
    void AnnounceThrough(std::size_t index) {
        // Advances announced_ even when stopped, so a later Apply never announces an index that
        // has already been answered.
        for (; announced_ <= index; ++announced_)
            if (!stop_.load() && report_.sending)
                report_.sending(announced_);
    }

    static void Started(State& state) {
        if (state.started == Clock::time_point{})
            state.started = Clock::now();
    }

    // Reports the targets whose answer is known: one half said up, or both said nothing;
    // at the end, whatever a half found.
    void DecideReady(bool atEnd) {
        std::vector<std::size_t> waiting;
        std::vector<std::pair<std::size_t, PresenceAnswer>> decided;
        bool needNeighbours = false;
        for (const std::size_t index : ready_) {
            State& state = states_[index];
            if (state.reported)
                continue;
            PresenceAnswer answer;
            if (state.echo.value_or(false)) {
                answer.state = PresenceState::Up;
                answer.by = PresenceSource::Icmp;
            } else if (state.tcp && state.tcp->alive) {
                answer.state = PresenceState::Up;
                answer.by = PresenceSource::Tcp;
                answer.port = state.tcp->port;
            } else if ((state.echo && state.tcp) || atEnd) {
                answer.state = PresenceState::Down;
            } else {
                waiting.push_back(index);
                continue;
            }
            // Marking the target settled here is what lets the TCP half skip its remaining ports.
            state.reported = true;
            settled_[index].store(true);
            answer.took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() -
                                                                                 state.started);
            // The neighbour table is read only when some decided target is on a local link and the
            // rules ask for it.
            needNeighbours = needNeighbours || (rules_.neighbourTable &&
                                                NET_OnLocalLink(links_, targets_[index].address));
            decided.emplace_back(index, answer);
        }
        // Targets that are still undecided are kept for the next round.
        ready_.swap(waiting);
        if (decided.empty())
            return;
        // Read after the probes: their requests made the kernel resolve the address.
        std::unordered_map<std::uint32_t, MacBytes> neighbours;
        // One read of the table serves every target decided in this round.
        if (needNeighbours)
            neighbours = NET_ReadResolvedNeighbours();
        for (auto& [index, answer] : decided) {
            const PresenceTarget& target = targets_[index];
            if (rules_.neighbourTable && NET_OnLocalLink(links_, target.address))
                Judge(target, neighbours, answer);
            // Announcing first keeps the rule that a target's sending always comes before its
            // answer.
            AnnounceThrough(index);
            if (report_.decided)
                report_.decided(index, answer);
        }
    }

    // Without a neighbour entry the answer stays as it is. Down becomes Silent, credited to Arp. A
    // MAC that differs from the expected one makes the answer Other, even when it was Up.
    void Judge(const PresenceTarget& target,
               const std::unordered_map<std::uint32_t, MacBytes>& neighbours,
               PresenceAnswer& answer) const {
        const auto entry = neighbours.find(target.address);
        if (entry == neighbours.end())
            return;
        answer.mac = entry->second;
        if (answer.state == PresenceState::Down) {
            answer.state = PresenceState::Silent;
            answer.by = PresenceSource::Arp;
        }
        if (rules_.checkMac && target.mac && *target.mac != entry->second)
            answer.state = PresenceState::Other;
    }

    const std::span<const PresenceTarget> targets_;
    const PresenceRules& rules_;
    const PresenceBatchReport& report_;
    const std::vector<LocalLink> links_;
    std::vector<std::uint32_t> addresses_;
    std::vector<State> states_;
    // Atomics, since the TCP thread reads these flags while the calling thread sets them.
    std::unique_ptr<std::atomic<bool>[]> settled_;
    std::atomic<bool> stop_{false};
    EventQueue queue_;
    // Indices with at least one half's answer that have not yet been reported.
    std::vector<std::size_t> ready_;
    // The next target to announce; every index below it has been announced, or skipped because of
    // a stop.
    std::size_t announced_ = 0;
};

}  // namespace

void NET_ProbePresence(std::span<const PresenceTarget> targets, const PresenceRules& rules,
                       std::chrono::milliseconds timeout, const ProbePacing& pacing,
                       const EchoProbes& echo, const PresenceBatchReport& report) {
    // With no targets, no thread starts and no callback runs.
    if (targets.empty())
        return;
    PresenceCoordinator(targets, rules, report).Run(timeout, pacing, echo);
}
