/*
 * Follows hosts after a packet, on one thread that the first Follow starts. Follow records or
 * replaces an entry in followed_ under mutex_ and wakes Run. Once per kRoundPeriod, Run expires
 * entries past their deadline, copies the remaining entries and the options, and probes them
 * outside the lock in ProbeRound. ProbeRound drops hosts that are gone from the array and opens
 * one ProbeMethod for the round: ICMP, or the ping command when no channel opens. It stores every
 * decided answer in the host's flag. Reports go out when a follow reaches its goal, when its
 * deadline passes, or when its answer changes. stopping_ ends the waits and the round's batch, and
 * refuses later Follow calls.
 */
#include "monitor/WakeFollower.h"

#include <algorithm>
#include <memory>

#include "monitor/HostProbe.h"
#include "monitor/PresenceFlag.h"
#include "monitor/ProbeMethod.h"

namespace {

// A round's probes end before the next round is due, whatever ICMP_TIME_OUT says.
int32_t RoundTimeoutMs(const Options& options) {
    // With a 1000 ms period the cap is 900 ms. An ICMP_TIME_OUT of 3000 becomes 900, and 0 or a
    // negative value becomes 1.
    const auto cap = static_cast<int32_t>(WakeFollower::kRoundPeriod.count() - 100);
    return std::clamp(options.ICMP_TIME_OUT, int32_t{1}, cap);
}

}  // namespace

WakeFollower::WakeFollower(HostArray& hosts, Reporter reporter)
    : hosts_(hosts), reporter_(std::move(reporter)) {}

WakeFollower::~WakeFollower() {
    Stop();
}

void WakeFollower::SetOptions(const Options& options) {
    std::lock_guard lock(mutex_);
    options_ = options;
}

bool WakeFollower::Reaches(Goal goal, PresenceState state) {
    if (goal == Goal::Up)
        return state == PresenceState::Up;
    // Silent, where only ARP answered, counts as gone, so a suspended host whose card still
    // answers ends a Gone follow.
    return state == PresenceState::Down || state == PresenceState::Silent;
}

void WakeFollower::Follow(HostArray::HostId id, Clock::time_point sentAt, Clock::duration limit,
                          Goal goal) {
    std::lock_guard lock(mutex_);
    if (stopping_)
        return;
    // Dropping any earlier entry for this id keeps at most one entry per host; the new deadline is
    // counted from the new sentAt.
    std::erase_if(followed_, [id](const Followed& f) { return f.id == id; });
    followed_.push_back({id, sentAt, sentAt + limit, goal});
    // The thread is created once and then runs until Stop, even while followed_ is empty. A Follow
    // after Stop returns above, so no thread is started then.
    if (!thread_.joinable())
        thread_ = std::thread([this] { Run(); });
    changed_.notify_all();
}

void WakeFollower::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Clearing here means a Stop ends every follow without any report.
        followed_.clear();
        changed_.notify_all();
    }
    // The join happens outside the mutex, because Run and report.stop both take it.
    if (thread_.joinable())
        thread_.join();
}

void WakeFollower::Run() {
    for (;;) {
        std::vector<Followed> round;
        std::vector<Report> expired;
        Options options;
        // start both decides expiry and paces the loop: a round that takes 300 ms is followed by a
        // wait of 700 ms.
        const Clock::time_point start = Clock::now();
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !followed_.empty(); });
            if (stopping_)
                return;
            std::erase_if(followed_, [&](const Followed& f) {
                if (start < f.deadline)
                    return false;
                // An expired follow is reported with its last seen state and ended set, while
                // reached stays false.
                expired.push_back({f.id, f.seen, start - f.sentAt, true});
                return true;
            });
            // The round works on a copy so that probing holds no lock; a Follow made meanwhile
            // joins the next round.
            round = followed_;
            options = options_;
        }
        // Reporters are called with no lock held.
        for (const Report& report : expired)
            reporter_(report);
        if (!round.empty())
            ProbeRound(options, round);
        std::unique_lock lock(mutex_);
        // A Follow also notifies this condition, but the predicate checks only stopping_, so a new
        // host waits for the next round.
        if (changed_.wait_until(lock, start + kRoundPeriod, [this] { return stopping_; }))
            return;
    }
}

void WakeFollower::ProbeRound(const Options& options, const std::vector<Followed>& round) {
    std::vector<HostArray::Entry> entries;
    std::vector<PresenceTarget> targets;
    std::vector<Followed> probed;
    for (const Followed& f : round) {
        const std::optional<tHostInfo> host = hosts_.Find(f.id);
        if (!host || !IsProbeable(*host)) {
            // Removed, or its address edited to one that cannot be probed: nothing to follow.
            {
                std::lock_guard lock(mutex_);
                std::erase_if(followed_, [&](const Followed& g) { return g.id == f.id; });
            }
            // The dropped follow ends with state Unknown and reached false.
            reporter_({f.id, PresenceState::Unknown, Clock::now() - f.sentAt, true});
            continue;
        }
        entries.push_back({f.id, *host});
        targets.push_back(PresenceTargetOf(*host));
        probed.push_back(f);
    }
    if (targets.empty())
        return;

    const int32_t timeoutMs = RoundTimeoutMs(options);
    // The method lives for one round, so its channel is reopened each round with the options
    // current at the round's start.
    ProbeMethod icmpOrPing(options.NO_EXTERNAL_COMMAND == 1, timeoutMs, PresenceRulesOf(options));
    std::unique_ptr<ProbeMethod> ping;
    if (!icmpOrPing.Ready())  // no ICMP socket: the ping command serves, as for one host
        ping = std::make_unique<ProbeMethod>(false, timeoutMs, PresenceRulesOf(options));
    ProbeMethod& method = ping ? *ping : icmpOrPing;

    PresenceBatchReport report;
    report.decided = [&](std::size_t k, const PresenceAnswer& answer) {
        // An Unknown answer neither changes the flag nor the follow; the host is probed again next
        // round.
        if (answer.state == PresenceState::Unknown)
            return;
        const HostArray::Entry& entry = entries[k];
        // Unlike a status pass, no array index is passed.
        hosts_.SetActiveFor(entry.id, entry.host, PresenceFlag(answer.state));
        bool reached = false;
        bool changed = false;
        {
            std::lock_guard lock(mutex_);
            // A host woken again meanwhile follows its new packet; this answer still counts.
            const auto it = std::find_if(followed_.begin(), followed_.end(),
                                         [&](const Followed& f) { return f.id == entry.id; });
            // No entry is left when Stop has cleared the list during the round: the flag is
            // stored, but nothing is reported.
            if (it == followed_.end())
                return;
            // The first answer always differs from the initial Unknown, so going from Unknown to
            // Down is reported once without ending the follow.
            changed = it->seen != answer.state;
            it->seen = answer.state;
            reached = Reaches(it->goal, answer.state);
            if (reached)
                followed_.erase(it);
        }
        // A reached goal reports ended and reached as true; a change alone reports both as false.
        // elapsed is measured from the round's copy of sentAt.
        if (reached || changed)
            reporter_(
                {entry.id, answer.state, Clock::now() - probed[k].sentAt, reached, reached});
    };
    // The batch polls this, so Stop cuts a round short between probes.
    report.stop = [this] {
        std::lock_guard lock(mutex_);
        return stopping_;
    };
    method.ProbePresenceAll(targets, options.PARALLEL_PROBES, report);
}
