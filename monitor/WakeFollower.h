#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "core/HostArray.h"
#include "core/Options.h"
#include "net/PresenceAnswer.h"

// After a wake: probes each woken host once a second with the presence probe until it is up
// or its wait (WAKE_FOLLOW_SECONDS, counted from its own packet) runs out; after a shut down
// or a suspend, until it is gone (down, or only its card answering ARP). One thread for all
// followed hosts; each round is one batch of probes in flight together, paced as a status
// pass is. Every answer is stored in the host's flag as a pass would store it.
class WakeFollower {
  public:
    using Clock = std::chrono::steady_clock;

    // What a follow waits for: the host up (a wake), or gone (a shut down or a suspend).
    enum class Goal { Up, Gone };
    static bool Reaches(Goal goal, PresenceState state);

    // What became of a followed host; reported on the follower's thread.
    struct Report {
        HostArray::HostId id = 0;
        PresenceState state = PresenceState::Unknown;  // the last answer
        Clock::duration elapsed{};                     // from the packet to this answer
        bool ended = false;  // the follow is over: up, or its time ran out (state: last seen)
        bool reached = false;  // it ended at its goal
    };
    using Reporter = std::function<void(const Report& report)>;

    WakeFollower(HostArray& hosts, Reporter reporter);
    ~WakeFollower();  // Stop()
    WakeFollower(const WakeFollower&) = delete;
    WakeFollower& operator=(const WakeFollower&) = delete;

    // NO_EXTERNAL_COMMAND, ICMP_TIME_OUT, PARALLEL_PROBES and the presence rules of the next
    // round.
    void SetOptions(const Options& options);

    // Follows the host from sentAt for limit; a host followed already starts again. The
    // thread starts with the first host.
    void Follow(HostArray::HostId id, Clock::time_point sentAt, Clock::duration limit,
                Goal goal = Goal::Up);

    // Ends every follow without reports and joins the thread; safe more than once.
    void Stop();

    // The gap between the starts of two rounds.
    static constexpr std::chrono::milliseconds kRoundPeriod{1000};

  private:
    struct Followed {
        HostArray::HostId id;
        Clock::time_point sentAt;
        Clock::time_point deadline;
        Goal goal = Goal::Up;
        PresenceState seen = PresenceState::Unknown;
    };
    void Run();
    void ProbeRound(const Options& options, const std::vector<Followed>& round);

    HostArray& hosts_;
    const Reporter reporter_;

    std::mutex mutex_;
    std::condition_variable changed_;
    Options options_;
    std::vector<Followed> followed_;
    bool stopping_ = false;
    std::thread thread_;
};
