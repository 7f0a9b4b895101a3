// The follower after a wake, against real peers of the namespace LAN: a host is probed each
// round until it is up or its own time runs out, each change of state is reported once, the
// answers land in the host's flag, and a host removed meanwhile ends the follow.
#include <condition_variable>
#include <mutex>
#include <vector>

#include "core/HostInfo.h"
#include "monitor/PresenceFlag.h"
#include "monitor/WakeFollower.h"
#include "tests/monitor/MonitorTestSupport.h"

namespace {

using namespace std::chrono_literals;
using Report = WakeFollower::Report;

class Reports {
  public:
    WakeFollower::Reporter Reporter() {
        return [this](const Report& report) {
            std::lock_guard lock(mutex_);
            reports_.push_back(report);
            changed_.notify_all();
        };
    }
    // Waits for the end of the host's follow; its reports up to then, in order.
    std::vector<Report> UntilEnded(HostArray::HostId id, std::chrono::seconds limit = 30s) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, limit, [&] { return EndedLocked(id); });
        std::vector<Report> mine;
        for (const Report& r : reports_)
            if (r.id == id)
                mine.push_back(r);
        return mine;
    }
    std::size_t Count() {
        std::lock_guard lock(mutex_);
        return reports_.size();
    }

  private:
    bool EndedLocked(HostArray::HostId id) const {
        for (const Report& r : reports_)
            if (r.id == id && r.ended)
                return true;
        return false;
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Report> reports_;
};

class WakeFollowerTest : public MonitorLanTest {
  protected:
    static Options EchoOnly() {
        Options options;
        options.NO_EXTERNAL_COMMAND = 1;
        options.PRESENCE_TCP_PORTS = "";
        return options;
    }
};

// The mute peer answers ARP only, then echo once it is let: one report of silent on the
// way, then up, which ends the follow; the flag holds each answer as it comes.
TEST_F(WakeFollowerTest, AHostComingUpIsReportedAtEachChangeAndEndsUp) {
    InClient([&] {
        HostArray hosts;
        const HostArray::HostId id =
            hosts.Append(MakeHostInfo("pc-07", "", Lan().Mute().address, "255.255.255.0",
                                      Lan().Mute().mac));
        Reports reports;
        WakeFollower follower(hosts, reports.Reporter());
        follower.SetOptions(EchoOnly());
        const auto sentAt = WakeFollower::Clock::now();
        follower.Follow(id, sentAt, 60s);
        const auto silentSeen = [&] { return hosts.At(0)->bActive == kFlagSilent; };
        for (int i = 0; i < 200 && !silentSeen(); ++i)
            std::this_thread::sleep_for(50ms);
        ASSERT_TRUE(silentSeen());
        Lan().SetSysctl(Lan().Mute().ns, "ipv4/icmp_echo_ignore_all", "0");
        const std::vector<Report> seen = reports.UntilEnded(id);
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].state, PresenceState::Silent);
        EXPECT_FALSE(seen[0].ended);
        EXPECT_EQ(seen[1].state, PresenceState::Up);
        EXPECT_TRUE(seen[1].ended);
        EXPECT_GT(seen[1].elapsed, seen[0].elapsed);
        EXPECT_EQ(hosts.At(0)->bActive, kFlagUp);
    });
}

// Each host's time counts from its own packet; at its end the follow reports what it saw
// last, and a host removed meanwhile ends with nothing seen. Stop ends the rest quietly.
TEST_F(WakeFollowerTest, TimeRunsOutPerHostAndRemovedHostsEnd) {
    InClient([&] {
        HostArray hosts;
        const HostArray::HostId absent = hosts.Append(
            MakeHostInfo("absent", "", TestLan::kAbsentAddress, "255.255.255.0", ""));
        const HostArray::HostId removed =
            hosts.Append(MakeHostInfo("gone", "", Lan().Mute().address, "255.255.255.0", ""));
        const HostArray::HostId later =
            hosts.Append(MakeHostInfo("later", "", Lan().Mute().address, "255.255.255.0", ""));
        Reports reports;
        WakeFollower follower(hosts, reports.Reporter());
        follower.SetOptions(EchoOnly());
        const auto now = WakeFollower::Clock::now();
        follower.Follow(absent, now, 2s);
        follower.Follow(removed, now, 60s);
        follower.Follow(later, now, 60s);
        ASSERT_TRUE(hosts.Remove(1));

        const std::vector<Report> gone = reports.UntilEnded(removed);
        ASSERT_FALSE(gone.empty());
        EXPECT_EQ(gone.back().state, PresenceState::Unknown);

        const std::vector<Report> timedOut = reports.UntilEnded(absent);
        ASSERT_FALSE(timedOut.empty());
        EXPECT_TRUE(timedOut.back().ended);
        EXPECT_EQ(timedOut.back().state, PresenceState::Down);
        EXPECT_GE(timedOut.back().elapsed, 2s);
        EXPECT_LT(timedOut.back().elapsed, 10s);

        follower.Stop();
        const std::size_t atStop = reports.Count();
        std::this_thread::sleep_for(1500ms);
        EXPECT_EQ(reports.Count(), atStop) << "nothing after Stop";
        for (const Report& r : reports.UntilEnded(later, 0s))
            EXPECT_FALSE(r.ended) << "the follow Stop ended is not reported as ended";
    });
}

}  // namespace

// A wake's follow ends at up; a shut down's or a suspend's once the host is gone: down, or only
// its card answering ARP. Another machine at the address, or nothing known, ends neither.
TEST(WakeFollowerGoal, EachGoalEndsAtItsOwnStates) {
    using Goal = WakeFollower::Goal;
    const struct {
        PresenceState state;
        bool up, gone;
    } cases[] = {
        {PresenceState::Up, true, false},      {PresenceState::Silent, false, true},
        {PresenceState::Down, false, true},    {PresenceState::Other, false, false},
        {PresenceState::Unknown, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(PresenceWord(c.state));
        EXPECT_EQ(WakeFollower::Reaches(Goal::Up, c.state), c.up);
        EXPECT_EQ(WakeFollower::Reaches(Goal::Gone, c.state), c.gone);
    }
}
