#include "net/ParallelEcho.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

#include "net/IcmpChannel.h"
#include "net/IcmpMessage.h"

namespace {

using Clock = std::chrono::steady_clock;

// The kernel keeps no room for the request now: wait a little and send it again.
bool OutOfBuffer(int error) {
    return error == ENOBUFS || error == EAGAIN || error == EWOULDBLOCK || error == ENOMEM;
}

constexpr std::chrono::milliseconds kFirstBackOff{1};
constexpr std::chrono::milliseconds kLongestBackOff{50};
// A buffer that stays full this long is no longer a passing shortage.
constexpr std::chrono::seconds kBufferShortageLimit{5};
// The most datagrams read in one go before deadlines are judged.
constexpr int kMostReadAtOnce = 1024;

}  // namespace

// The friend of IcmpChannel that runs a batch over its socket steps.
class IcmpEchoBatch {
  public:
    IcmpEchoBatch(IcmpChannel& channel, std::span<const std::uint32_t> targets,
                  std::chrono::milliseconds timeout, const ProbePacing& pacing,
                  const ProbeBatchReport& report)
        : channel_(channel),
          targets_(targets),
          timeout_(std::max(timeout, std::chrono::milliseconds::zero())),
          maxInFlight_(static_cast<std::size_t>(std::max(pacing.maxInFlight, 1))),
          pacer_(pacing, NET_ReadNeighbourLimits()),
          report_(report) {}

    void Run() {
        channel_.BeginProbe();
        struct End {
            IcmpChannel& channel;
            ~End() { channel.EndProbe(); }
        } end{channel_};

        for (;;) {
            Clock::time_point now = Clock::now();
            ReadWhatWaits();
            Expire(now);
            const bool stopping = stopped_ || (report_.stop && report_.stop());
            std::optional<Clock::time_point> wake;
            if (!stopping)
                wake = SendWhatMayGo(now);
            if ((stopping || next_ >= targets_.size()) && flights_.empty())
                return;
            if (!order_.empty() && (!wake || order_.front().deadline < *wake))
                wake = order_.front().deadline;
            if (!wake)  // nothing in flight, nothing may go: only a stop can be waited for
                wake = Clock::now() + std::chrono::milliseconds(10);
            Receive(*wake);
        }
    }

  private:
    struct Flight {
        EchoTag tag;
        std::vector<std::size_t> indices;
    };
    struct Due {
        Clock::time_point deadline;
        std::uint32_t target;
        std::uint16_t sequence;
    };

    // Sends while the cap, the pacer and the socket allow; the time to come back, if any.
    std::optional<Clock::time_point> SendWhatMayGo(Clock::time_point now) {
        while (next_ < targets_.size() && flights_.size() < maxInFlight_) {
            const std::uint32_t target = targets_[next_];
            if (const auto known = answers_.find(target); known != answers_.end()) {
                Announce(next_);
                Decide(next_++, known->second);
                continue;
            }
            if (const auto flying = flights_.find(target); flying != flights_.end()) {
                Announce(next_);
                flying->second.indices.push_back(next_++);
                continue;
            }
            if (retryAt_ > now)
                return retryAt_;
            const Clock::time_point earliest = pacer_.EarliestSend(target, now);
            if (earliest > now)
                return earliest;

            Announce(next_);
            const EchoTag tag = channel_.NextTag();
            const int error = channel_.Send(target, ICMP_BuildEchoRequest(tag));
            if (OutOfBuffer(error)) {
                if (!shortageSince_)
                    shortageSince_ = now;
                if (now - *shortageSince_ < kBufferShortageLimit) {
                    retryAt_ = now + backOff_;
                    backOff_ = std::min(backOff_ * 2, kLongestBackOff);
                    return retryAt_;
                }
            }
            shortageSince_.reset();
            backOff_ = kFirstBackOff;
            pacer_.Sent(target, now);
            if (error != 0) {
                answers_[target] = false;
                Decide(next_++, false);
                continue;
            }
            // The wait is counted from the send itself: the announcement before it may take
            // a while on a loaded machine, and must not shorten the host's timeout.
            now = Clock::now();
            flights_[target] = Flight{tag, {next_++}};
            order_.push_back(Due{now + timeout_, target, tag.sequence});
        }
        return std::nullopt;
    }

    // Every datagram already received, read before any deadline is judged: a thread that
    // comes back late (a loaded machine) must not take an answer that arrived in time for
    // silence. Bounded, so that a flood cannot hold the batch here.
    void ReadWhatWaits() {
        for (int i = 0; i < kMostReadAtOnce && !flights_.empty(); ++i) {
            if (!Receive(Clock::time_point{}))
                return;
        }
    }

    // Takes one datagram, or waits for one until wake; false when none came.
    bool Receive(Clock::time_point wake) {
        IcmpChannel::Received received;
        channel_.Receive(wake, received);
        switch (received.status) {
            case IcmpChannel::Received::Status::TimedOut:
                return false;
            case IcmpChannel::Received::Status::Failed:
                return true;
            case IcmpChannel::Received::Status::WaitFailed:
                // Nothing can be heard any more: every request in flight goes unanswered.
                stopped_ = true;
                for (const Due& due : order_)
                    Land(due.target, due.sequence, false);
                order_.clear();
                return false;
            case IcmpChannel::Received::Status::Datagram:
                break;
        }
        const auto flying = flights_.find(received.source);
        if (flying == flights_.end())
            return true;
        const IcmpVerdict verdict = ICMP_FilterReply(
            std::span(received.bytes, received.length), channel_.DeliversIpHeader(),
            received.source, received.source, flying->second.tag);
        if (verdict != IcmpVerdict::Ignore)
            Land(received.source, flying->second.tag.sequence, verdict == IcmpVerdict::Alive);
        return true;
    }

    void Expire(Clock::time_point now) {
        while (!order_.empty() && order_.front().deadline <= now) {
            Land(order_.front().target, order_.front().sequence, false);
            order_.pop_front();
        }
    }

    // The answer for the request in flight to target, when it is still that request.
    void Land(std::uint32_t target, std::uint16_t sequence, bool alive) {
        const auto flying = flights_.find(target);
        if (flying == flights_.end() || flying->second.tag.sequence != sequence)
            return;
        const std::vector<std::size_t> indices = std::move(flying->second.indices);
        flights_.erase(flying);
        answers_[target] = alive;
        for (const std::size_t index : indices)
            Decide(index, alive);
    }

    void Announce(std::size_t index) {
        if (report_.sending && (!announced_ || *announced_ < index)) {
            announced_ = index;
            report_.sending(index);
        }
    }

    void Decide(std::size_t index, bool alive) {
        if (report_.decided)
            report_.decided(index, alive);
    }

    IcmpChannel& channel_;
    const std::span<const std::uint32_t> targets_;
    const std::chrono::milliseconds timeout_;
    const std::size_t maxInFlight_;
    SendPacer pacer_;
    const ProbeBatchReport& report_;

    std::size_t next_ = 0;
    std::optional<std::size_t> announced_;
    std::unordered_map<std::uint32_t, Flight> flights_;
    std::deque<Due> order_;  // by deadline: every request waits as long
    std::unordered_map<std::uint32_t, bool> answers_;
    Clock::time_point retryAt_{};
    std::chrono::milliseconds backOff_ = kFirstBackOff;
    std::optional<Clock::time_point> shortageSince_;
    bool stopped_ = false;
};

void ICMP_EchoAll(IcmpChannel& channel, std::span<const std::uint32_t> targets,
                  std::chrono::milliseconds timeout, const ProbePacing& pacing,
                  const ProbeBatchReport& report) {
    IcmpEchoBatch(channel, targets, timeout, pacing, report).Run();
}
