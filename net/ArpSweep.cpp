#include "net/ArpSweep.h"

#include <arpa/inet.h>
#include <linux/if_ether.h>
#include <linux/if_packet.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <unordered_map>
#include <vector>

#include "net/ArpMessage.h"
#include "net/ProbePacing.h"

namespace {

using Clock = std::chrono::steady_clock;

// A /24 asked at once: a few dozen kilobytes on the wire, over in a fraction of a
// millisecond, and the rate holds over every longer while.
constexpr std::chrono::milliseconds kArpBurst{50};
// How long a sweep sleeps without looking at its stop, and after a full send queue.
constexpr std::chrono::milliseconds kStopPoll{5};
constexpr std::chrono::milliseconds kFullQueueWait{1};

class ArpAsking {
  public:
    ArpAsking(int fd, const LocalLink& link, std::span<const std::uint32_t> addresses,
              const ArpAskPacing& pacing, const ArpAskReport& report)
        : fd_(fd),
          link_(link),
          asker_{link.address, link.mac},
          addresses_(addresses),
          // Each ask gets its share of the wait, and at least a millisecond.
          askWait_(std::max<Clock::duration>(
              std::chrono::duration_cast<Clock::duration>(pacing.wait) / kArpAsks,
              std::chrono::milliseconds(1))),
          maxInFlight_(static_cast<std::size_t>(std::max(pacing.maxInFlight, 1))),
          report_(report),
          // The rate alone: ARP holds no neighbour entry.
          pacer_(ProbePacing{1, std::max(pacing.perSecond, 1), kArpBurst}, NeighbourLimits{}),
          asks_(addresses.size(), 0),
          done_(addresses.size(), false),
          sameAddress_(addresses.size(), kNone) {
        // Addresses listed twice are answered together: each index points to the next one.
        indexOf_.reserve(addresses.size());
        for (std::size_t i = addresses.size(); i-- > 0;) {
            auto [at, added] = indexOf_.try_emplace(addresses[i], i);
            if (!added) {
                sameAddress_[i] = at->second;
                at->second = i;
            }
        }
        destination_.sll_family = AF_PACKET;
        destination_.sll_protocol = htons(ETH_P_ARP);
        destination_.sll_ifindex = link.interfaceIndex;
        destination_.sll_halen = ETH_ALEN;
        std::fill(destination_.sll_addr, destination_.sll_addr + ETH_ALEN, 0xFF);
    }

    int Run() {
        for (;;) {
            const Clock::time_point now = Clock::now();
            Expire(now);
            if (!stopped_ && report_.stop && report_.stop()) {
                stopped_ = true;
                for (const std::size_t index : retries_)
                    Decide(index, std::nullopt);
                retries_.clear();
            }
            Clock::time_point wake = now + kStopPoll;
            if (!stopped_)
                wake = std::min(wake, Send(now));
            // Over once every address asked is decided: the waits of answered ones need no end.
            if (inFlight_ == 0 && (stopped_ || next_ >= addresses_.size()))
                return error_;
            while (!waiting_.empty() && done_[waiting_.front().index])
                waiting_.pop_front();
            if (!waiting_.empty())
                wake = std::min(wake, waiting_.front().deadline);
            Receive(wake);
        }
    }

  private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    struct Awaited {
        std::size_t index;
        Clock::time_point deadline;
    };

    void Decide(std::size_t index, const std::optional<MacBytes>& mac) {
        if (done_[index])
            return;
        done_[index] = true;
        --inFlight_;
        if (report_.decided)
            report_.decided(index, mac);
    }

    // Waits that ended: a second ask, or the address counts as absent.
    void Expire(Clock::time_point now) {
        while (!waiting_.empty() && waiting_.front().deadline <= now) {
            const std::size_t index = waiting_.front().index;
            waiting_.pop_front();
            if (done_[index])
                continue;
            if (asks_[index] < kArpAsks && !stopped_)
                retries_.push_back(index);
            else
                Decide(index, std::nullopt);
        }
    }

    // Sends what the rate allows now, second asks first; when to come back.
    Clock::time_point Send(Clock::time_point now) {
        for (;;) {
            while (!retries_.empty() && done_[retries_.front()])
                retries_.pop_front();
            const bool retry = !retries_.empty();
            if (!retry && (next_ >= addresses_.size() || inFlight_ >= maxInFlight_))
                return now + kStopPoll;
            const Clock::time_point earliest = pacer_.EarliestSend(0, now);
            if (earliest > now)
                return earliest;
            const std::size_t index = retry ? retries_.front() : next_;
            const ArpPayload request = ARP_BuildRequest(asker_, addresses_[index]);
            if (::sendto(fd_, request.data(), request.size(), 0,
                         reinterpret_cast<const sockaddr*>(&destination_),
                         sizeof destination_) < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOBUFS || errno == EINTR)
                    return now + kFullQueueWait;  // the same address again, a little later
                error_ = errno;
                asks_[index] = kArpAsks;  // asked no more: it cannot be sent
            } else {
                ++asks_[index];
            }
            pacer_.Sent(0, now);
            if (retry) {
                retries_.pop_front();
            } else {
                if (report_.asking)
                    report_.asking(index);
                ++next_;
                ++inFlight_;
            }
            waiting_.push_back({index, now + askWait_});
        }
    }

    // Takes the replies that came, waiting for one until wake.
    void Receive(Clock::time_point wake) {
        const auto left = std::max(wake - Clock::now(), Clock::duration::zero());
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
        const timespec timeout{static_cast<time_t>(seconds.count()),
                               static_cast<long>((left - seconds).count())};
        pollfd entry{fd_, POLLIN, 0};
        if (::ppoll(&entry, 1, &timeout, nullptr) <= 0)
            return;
        alignas(4) std::uint8_t buffer[128];
        for (;;) {
            sockaddr_ll from{};
            socklen_t fromLength = sizeof from;
            const ssize_t received = ::recvfrom(fd_, buffer, sizeof buffer, MSG_DONTWAIT,
                                                reinterpret_cast<sockaddr*>(&from), &fromLength);
            if (received < 0)
                return;
            // Only what came in on the link, for this machine alone.
            if (from.sll_ifindex != link_.interfaceIndex || from.sll_pkttype != PACKET_HOST)
                continue;
            const auto answer =
                ARP_ParseReplyTo(asker_, std::span(buffer, static_cast<std::size_t>(received)));
            if (!answer)
                continue;
            const auto found = indexOf_.find(answer->address);
            if (found == indexOf_.end())
                continue;  // never asked: unsolicited
            for (std::size_t index = found->second; index != kNone; index = sameAddress_[index])
                if (asks_[index] > 0)  // asked, and awaited until decided
                    Decide(index, answer->mac);
        }
    }

    const int fd_;
    const LocalLink& link_;
    const ArpAsker asker_;
    const std::span<const std::uint32_t> addresses_;
    const Clock::duration askWait_;
    const std::size_t maxInFlight_;
    const ArpAskReport& report_;
    SendPacer pacer_;
    sockaddr_ll destination_{};
    std::vector<std::uint8_t> asks_;
    std::vector<bool> done_;
    std::vector<std::size_t> sameAddress_;
    std::unordered_map<std::uint32_t, std::size_t> indexOf_;
    std::deque<Awaited> waiting_;
    std::deque<std::size_t> retries_;
    std::size_t next_ = 0;
    std::size_t inFlight_ = 0;  // asked, not decided
    bool stopped_ = false;
    int error_ = 0;
};

}  // namespace

int ARP_AskAll(int fd, const LocalLink& link, std::span<const std::uint32_t> addresses,
               const ArpAskPacing& pacing, const ArpAskReport& report) {
    if (addresses.empty())
        return 0;
    return ArpAsking(fd, link, addresses, pacing, report).Run();
}
