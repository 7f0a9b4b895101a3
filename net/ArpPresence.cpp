#include "net/ArpPresence.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kStopPoll{5};

// What the ARP thread tells the coordinating one.
struct ArpEvent {
    std::size_t index = 0;  // within the link's group
    bool asking = false;    // else decided
    std::optional<MacBytes> mac;
};

class ArpEvents {
  public:
    void Post(ArpEvent event) {
        {
            std::lock_guard lock(mutex_);
            events_.push_back(std::move(event));
        }
        changed_.notify_one();
    }
    void Finish() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        changed_.notify_one();
    }
    // The events so far, waiting a little when there are none; false once all are taken.
    bool Take(std::vector<ArpEvent>& taken) {
        std::unique_lock lock(mutex_);
        if (events_.empty() && !finished_)
            changed_.wait_for(lock, kStopPoll);
        taken.swap(events_);
        return !finished_ || !taken.empty();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<ArpEvent> events_;
    bool finished_ = false;
};

class ArpPresence {
  public:
    ArpPresence(std::span<const PresenceTarget> targets, const PresenceRules& rules,
                std::chrono::milliseconds timeout, const ProbePacing& pacing,
                const EchoProbes& echo, const PresenceBatchReport& report)
        : targets_(targets),
          rules_(rules),
          timeout_(timeout),
          pacing_(pacing),
          echo_(echo),
          report_(report),
          started_(targets.size(), false),
          asked_(targets.size()) {
        waveRules_ = rules;
        waveRules_.neighbourTable = false;  // the ARP reply has told
    }

    // The targets probed as NET_ProbePresence probes them.
    void ProbeOthers(const std::vector<std::size_t>& indices) {
        if (indices.empty())
            return;
        std::vector<PresenceTarget> others;
        for (const std::size_t index : indices)
            others.push_back(targets_[index]);
        PresenceBatchReport part;
        part.sending = [&](std::size_t i) { Started(indices[i]); };
        part.decided = [&](std::size_t i, const PresenceAnswer& answer) {
            Decided(indices[i], answer);
        };
        part.stop = [&] { return Stopped(); };
        NET_ProbePresence(others, rules_, timeout_, pacing_, echo_, part);
    }

    // The targets of one link: ARP on a thread of its own, the echo and TCP probes of those
    // that answered here, in waves while the asking goes on.
    void ProbeOnLink(const LocalLink& link, int fd, const std::vector<std::size_t>& indices) {
        std::vector<std::uint32_t> addresses;
        for (const std::size_t index : indices)
            addresses.push_back(targets_[index].address);
        Stopped();  // a batch stopped before it starts asks nothing at all
        ArpEvents events;
        std::thread asking([&] {
            ArpAskReport arp;
            arp.asking = [&](std::size_t i) { events.Post({i, true, std::nullopt}); };
            arp.decided = [&](std::size_t i, const std::optional<MacBytes>& mac) {
                events.Post({i, false, mac});
            };
            arp.stop = [&] { return stop_.load(); };
            ARP_AskAll(fd, link, addresses,
                       ArpAskPacing{timeout_, pacing_.maxInFlight, rules_.arpPerSecond}, arp);
            events.Finish();
        });
        std::vector<ArpEvent> taken;
        std::vector<std::pair<std::size_t, MacBytes>> answered;
        while (events.Take(taken)) {
            for (const ArpEvent& event : taken) {
                const std::size_t index = indices[event.index];
                if (event.asking) {
                    asked_[index] = Clock::now();
                    Started(index);
                } else if (event.mac) {
                    answered.emplace_back(index, *event.mac);
                } else {
                    PresenceAnswer absent;
                    absent.state = PresenceState::Down;
                    absent.took = Took(index);
                    Decided(index, absent);
                }
            }
            taken.clear();
            if (!answered.empty())
                ProbeAnswered(answered);
            answered.clear();
            if (!stop_.load() && report_.stop && report_.stop())
                stop_.store(true);
        }
        asking.join();
    }

    // Reports the answers held back; at the end, all that are left.
    void Release(bool all) {
        while (!held_.empty()) {
            const auto first = held_.begin();
            if (!all && !stop_.load() && first->first >= announced_)
                return;
            // Once stopped nothing more is announced; the caller counts it as sent all the same.
            while (announced_ <= first->first)
                Announce();
            if (report_.decided)
                report_.decided(first->first, first->second);
            held_.erase(first);
        }
    }

  private:
    // Echo and TCP for the targets whose ARP answered; never stopped, so that each of them,
    // present for sure, gets its answer.
    void ProbeAnswered(const std::vector<std::pair<std::size_t, MacBytes>>& answered) {
        std::vector<PresenceTarget> wave;
        for (const auto& [index, mac] : answered)
            wave.push_back(targets_[index]);
        PresenceBatchReport part;
        part.decided = [&](std::size_t i, PresenceAnswer answer) {
            const auto& [index, mac] = answered[i];
            answer.mac = mac;
            if (answer.state != PresenceState::Up) {
                answer.state = PresenceState::Silent;
                answer.by = PresenceSource::Arp;
                answer.took = Took(index);
            }
            if (rules_.checkMac && targets_[index].mac && *targets_[index].mac != mac)
                answer.state = PresenceState::Other;
            Decided(index, answer);
        };
        NET_ProbePresence(wave, waveRules_, timeout_, pacing_, echo_, part);
    }

    std::chrono::microseconds Took(std::size_t index) const {
        return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - asked_[index]);
    }

    bool Stopped() {
        if (!stop_.load() && report_.stop && report_.stop())
            stop_.store(true);
        return stop_.load();
    }

    // Sendings are announced in the targets' order, once every target before has started.
    void Started(std::size_t index) {
        started_[index] = true;
        while (!stop_.load() && announced_ < started_.size() && started_[announced_])
            Announce();
        Release(false);
    }
    // An answer waits until its sending is announced: the targets off the link are probed
    // first, and one of them may come after on-link targets not asked yet.
    void Decided(std::size_t index, const PresenceAnswer& answer) {
        held_.emplace(index, answer);
        Release(false);
    }
    void Announce() {
        if (!stop_.load() && report_.sending)
            report_.sending(announced_);
        ++announced_;
    }

    const std::span<const PresenceTarget> targets_;
    const PresenceRules& rules_;
    PresenceRules waveRules_;
    const std::chrono::milliseconds timeout_;
    const ProbePacing& pacing_;
    const EchoProbes& echo_;
    const PresenceBatchReport& report_;
    std::vector<bool> started_;
    std::vector<Clock::time_point> asked_;
    std::size_t announced_ = 0;
    std::map<std::size_t, PresenceAnswer> held_;
    std::atomic<bool> stop_{false};
};

}  // namespace

void NET_ProbePresenceByArp(std::span<const PresenceTarget> targets, const PresenceRules& rules,
                            std::chrono::milliseconds timeout, const ProbePacing& pacing,
                            const ArpSocketOf& socketOf, const EchoProbes& echo,
                            const PresenceBatchReport& report) {
    if (targets.empty())
        return;
    const std::vector<LocalLink> links = NET_ReadLocalLinks();
    struct Group {
        const LocalLink* link = nullptr;
        int fd = -1;
        std::vector<std::size_t> indices;
    };
    std::map<int, Group> onLinks;  // by interface
    std::vector<std::size_t> others;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const LocalLink* link = NET_LinkOf(links, targets[i].address);
        int fd = -1;
        if (link && link->hasMac) {
            const auto known = onLinks.find(link->interfaceIndex);
            fd = known != onLinks.end() ? known->second.fd : socketOf ? socketOf(*link) : -1;
        }
        if (fd < 0) {
            others.push_back(i);
            continue;
        }
        Group& group = onLinks[link->interfaceIndex];
        group.link = link;
        group.fd = fd;
        group.indices.push_back(i);
    }
    if (onLinks.empty()) {
        NET_ProbePresence(targets, rules, timeout, pacing, echo, report);
        return;
    }
    ArpPresence presence(targets, rules, timeout, pacing, echo, report);
    presence.ProbeOthers(others);
    for (const auto& [index, group] : onLinks)
        presence.ProbeOnLink(*group.link, group.fd, group.indices);
    presence.Release(true);
}
