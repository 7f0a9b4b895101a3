/*
 * Probes a list of IPv4 targets with nonblocking TCP connects to every given port of each, and
 * decides each target alive or not from the first answer. Run drives one loop: it expires flights
 * past their deadline, drops targets settled elsewhere, starts new flights while the pacer, the
 * back-off and the in-flight cap allow, then waits on epoll for connects to finish. Each Flight
 * groups one target's open sockets with the target indices waiting on it. owners_ and portsOf_ map
 * each open socket back to its target and port until Close erases them. Every answer is kept in
 * answers_, so a repeated address reuses it.
 */
#include "net/TcpConnectBatch.h"

#include <arpa/inet.h>
#include <linux/errqueue.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

#include "net/UniqueFd.h"

namespace {

using Clock = std::chrono::steady_clock;

// The kernel keeps no room (or no local port) for the connect now: try again a little later.
bool OutOfBuffer(int error) {
    // Connect also reports running out of descriptors as ENOBUFS, so that case lands here and
    // takes the back-off path too.
    return error == ENOBUFS || error == EAGAIN || error == ENOMEM;
}

// The back-off doubles from 1 ms and stops growing at 50 ms: 1, 2, 4, 8, 16, 32, then 50. A
// shortage lasting 5 s ends the retries for that target.
constexpr std::chrono::milliseconds kFirstBackOff{1};
constexpr std::chrono::milliseconds kLongestBackOff{50};
constexpr std::chrono::seconds kBufferShortageLimit{5};
// Descriptors left for the rest of the process while a batch holds its sockets.
constexpr rlim_t kReservedDescriptors = 256;

// How many sockets a batch may hold at once. A pass of many silent hosts needs one socket
// per port and host in flight, more than the usual soft limit, so that limit is raised to
// the hard one (the process uses poll and epoll only, never select).
std::size_t SocketBudget() {
    rlimit limit{};
    // If the limit cannot be read, the budget is 64 sockets.
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 64;
    // The soft limit is raised to the hard one, or to 65536 when the hard limit is unlimited; if
    // setrlimit fails, the old soft limit stands.
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max == RLIM_INFINITY ? 65536 : limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > 65536)
        limit.rlim_cur = 65536;
    // Example: a soft limit of 1024 raised to a hard limit of 4096 gives 4096 - 256 = 3840
    // sockets. A limit of 300, no more than twice the reserve, gives half of it, 150.
    return limit.rlim_cur > 2 * kReservedDescriptors
               ? static_cast<std::size_t>(limit.rlim_cur - kReservedDescriptors)
               : static_cast<std::size_t>(limit.rlim_cur / 2);
}

// A refusal counts when the target itself sent it: a reset, or an ICMP error whose sender is
// the target (a router's port-unreachable for it says nothing of the target).
bool RefusedByTarget(int fd, std::uint32_t target) {
    alignas(cmsghdr) char control[512];
    sockaddr_in offender{};
    msghdr message{};
    message.msg_name = &offender;
    message.msg_namelen = sizeof offender;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    // IP_RECVERR, set in Connect, queues a received ICMP error on the socket's error queue
    // together with the address of its sender. MSG_DONTWAIT makes an empty queue fail at once
    // instead of blocking.
    if (::recvmsg(fd, &message, MSG_ERRQUEUE | MSG_DONTWAIT) < 0)
        return true;  // no ICMP error queued: the target's own reset
    // The first ICMP-origin error decides, and its offender must be the target, compared in host
    // order. A queue holding only non-ICMP errors counts as the target's own reset.
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level != SOL_IP || header->cmsg_type != IP_RECVERR)
            continue;
        const auto* error = reinterpret_cast<const sock_extended_err*>(CMSG_DATA(header));
        if (error->ee_origin != SO_EE_ORIGIN_ICMP)
            continue;
        const auto* from = reinterpret_cast<const sockaddr_in*>(SO_EE_OFFENDER(error));
        return from->sin_family == AF_INET && ntohl(from->sin_addr.s_addr) == target;
    }
    return true;
}

}  // namespace

class TcpConnectBatch {
  public:
    // The cap on flights is the smaller of pacing.maxInFlight (raised to at least 1) and the
    // socket budget divided by the port count, and never below 1. Example: a budget of 3840 with
    // 10 ports allows 384 targets at once. A negative timeout becomes zero.
    TcpConnectBatch(std::span<const std::uint32_t> targets, std::span<const std::uint16_t> ports,
                    std::chrono::milliseconds timeout, const ProbePacing& pacing,
                    const TcpBatchReport& report)
        : targets_(targets),
          ports_(ports),
          timeout_(std::max(timeout, std::chrono::milliseconds::zero())),
          maxInFlight_(std::max<std::size_t>(
              1, std::min(static_cast<std::size_t>(std::max(pacing.maxInFlight, 1)),
                          SocketBudget() / std::max<std::size_t>(ports.size(), 1)))),
          pacer_(pacing, NET_ReadNeighbourLimits()),
          report_(report) {}

    // Closes the sockets of any flight still held when the batch object goes away.
    ~TcpConnectBatch() {
        for (auto& [target, flight] : flights_)
            CloseAll(flight);
    }

    void Run() {
        epoll_.Reset(::epoll_create1(EPOLL_CLOEXEC));
        // Without an epoll descriptor, or with no ports, nothing can be probed: each target is
        // announced and reported not alive.
        if (!epoll_ || ports_.empty()) {
            for (std::size_t index = 0; index < targets_.size(); ++index) {
                Announce(index);
                Decide(index, TcpAnswer{});
            }
            return;
        }
        // Overdue and settled flights are cleared before new ones start, so their freed slots are
        // reused in the same pass. Once stop returns true, no flight starts, and the loop ends
        // when the last flight lands.
        for (;;) {
            Clock::time_point now = Clock::now();
            Expire(now);
            DropSettled();
            const bool stopping = report_.stop && report_.stop();
            std::optional<Clock::time_point> wake;
            if (!stopping)
                wake = StartWhatMayGo(now);
            if ((stopping || next_ >= targets_.size()) && flights_.empty())
                return;
            // The earliest deadline also bounds the wait, so Expire runs on time. order_ stays in
            // deadline order because each entry is a later now plus the same timeout on a steady
            // clock.
            if (!order_.empty() && (!wake || order_.front().deadline < *wake))
                wake = order_.front().deadline;
            // Also a bound on how late a stop or an echo reply elsewhere is noticed.
            const Clock::time_point soon = Clock::now() + std::chrono::milliseconds(10);
            Wait(wake && *wake < soon ? *wake : soon);
        }
    }

  private:
    // indices are the positions in targets_ waiting for this target's answer, more than one when
    // the address repeats. serial matches the flight's Due entry.
    struct Flight {
        std::vector<std::size_t> indices;
        std::vector<int> sockets;  // open, not answered yet
        std::uint64_t serial = 0;
    };
    // A deadline queued in order_; its serial lets Expire ignore an entry whose flight has already
    // landed.
    struct Due {
        Clock::time_point deadline;
        std::uint32_t target;
        std::uint64_t serial;
    };

    // Handles targets in order until the cap is reached or none are left. It returns when the
    // back-off or the pacer holds the next target, giving the time to try again, or nothing when
    // no early wake is needed.
    std::optional<Clock::time_point> StartWhatMayGo(Clock::time_point now) {
        while (next_ < targets_.size() && flights_.size() < maxInFlight_) {
            const std::uint32_t target = targets_[next_];
            // An address answered before is decided from answers_ without a new connect.
            if (const auto known = answers_.find(target); known != answers_.end()) {
                Announce(next_);
                Decide(next_++, known->second);
                continue;
            }
            // An address already in flight joins that flight and is decided with it.
            if (const auto flying = flights_.find(target); flying != flights_.end()) {
                Announce(next_);
                flying->second.indices.push_back(next_++);
                continue;
            }
            if (report_.settled && report_.settled(next_)) {
                Announce(next_);
                Decide(next_++, TcpAnswer{});
                continue;
            }
            // Both holds leave next_ in place, so the same target is tried again at the returned
            // time.
            if (retryAt_ > now)
                return retryAt_;
            const Clock::time_point earliest = pacer_.EarliestSend(target, now);
            if (earliest > now)
                return earliest;

            // announced_ drops repeats, so a target retried after a shortage is announced only
            // once.
            Announce(next_);
            Flight flight;
            std::optional<TcpAnswer> answer;
            int shortage = 0;
            // The first port whose connect ends at once in a refusal (or a completion) decides the
            // target and ends the loop; sockets already opened are closed below.
            for (const std::uint16_t port : ports_) {
                const int error = Connect(target, port, flight);
                if (error == ECONNREFUSED)
                    answer = TcpAnswer{true, port};
                else if (OutOfBuffer(error))
                    shortage = error;
                if (answer)
                    break;
            }
            // A shortage with no answer closes every socket opened for this target and retries it
            // after the back-off, while the shortage has lasted under 5 s. Past that, the target
            // goes on with no sockets and is decided not alive.
            if (shortage != 0 && !answer) {
                CloseAll(flight);
                if (!shortageSince_)
                    shortageSince_ = now;
                if (now - *shortageSince_ < kBufferShortageLimit) {
                    retryAt_ = now + backOff_;
                    backOff_ = std::min(backOff_ * 2, kLongestBackOff);
                    return retryAt_;
                }
            }
            // Any start that gets this far ends the shortage run and resets the back-off to 1 ms.
            shortageSince_.reset();
            backOff_ = kFirstBackOff;
            pacer_.Sent(target, now);
            flight.indices.push_back(next_++);
            flight.serial = ++serial_;
            // The target is decided at once when an immediate answer came, or when every connect
            // failed at once; in that second case it is not alive.
            if (answer || flight.sockets.empty()) {
                CloseAll(flight);
                answers_[target] = answer.value_or(TcpAnswer{});
                for (const std::size_t index : flight.indices)
                    Decide(index, answers_[target]);
                continue;
            }
            // Otherwise the flight waits: its deadline is queued and each socket is mapped to the
            // target for Settle. now is refreshed so that the next target's pacing and deadline
            // use the current time.
            order_.push_back(Due{now + timeout_, target, flight.serial});
            for (const int fd : flight.sockets)
                owners_[fd] = target;
            flights_.emplace(target, std::move(flight));
            now = Clock::now();
        }
        return std::nullopt;
    }

    // Starts one connect: 0 when it is under way (its socket joins flight), else the error
    // it ended with at once.
    int Connect(std::uint32_t target, std::uint16_t port, Flight& flight) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        // Running out of descriptors is reported as ENOBUFS, so the caller backs off instead of
        // deciding the target.
        if (fd < 0)
            return errno == EMFILE || errno == ENFILE ? ENOBUFS : errno;
        // Closing sends a reset: no FIN handshake, no TIME_WAIT.
        const linger reset{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        const int on = 1;
        ::setsockopt(fd, SOL_IP, IP_RECVERR, &on, sizeof on);
        sockaddr_in destination{};
        destination.sin_family = AF_INET;
        destination.sin_addr.s_addr = htonl(target);
        destination.sin_port = htons(port);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&destination), sizeof destination) ==
            0) {
            ::close(fd);
            return ECONNREFUSED;  // completed at once: as good as a refusal for the verdict
        }
        const int error = errno;
        // EINPROGRESS is the normal result of a nonblocking connect. Any other error, such as an
        // unreachable network, counts for this port alone.
        if (error != EINPROGRESS) {
            ::close(fd);
            return error;
        }
        epoll_event event{};
        // EPOLLOUT fires when the connect finishes either way; Settle reads the outcome from
        // SO_ERROR.
        event.events = EPOLLOUT;
        event.data.fd = fd;
        // A socket that cannot be watched is closed and treated as a shortage.
        if (::epoll_ctl(epoll_.Get(), EPOLL_CTL_ADD, fd, &event) != 0) {
            ::close(fd);
            return ENOBUFS;
        }
        flight.sockets.push_back(fd);
        portsOf_[fd] = port;
        return 0;
    }

    void Wait(Clock::time_point wake) {
        // The time left is rounded up to whole milliseconds, so a wake less than 1 ms away does
        // not become a zero timeout and spin; a wake already past polls without blocking.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(wake - Clock::now());
        epoll_event events[256];
        const int count = ::epoll_wait(epoll_.Get(), events, 256,
                                       static_cast<int>(std::max<long long>(left.count(), 0)));
        // At most 256 events are taken per call; the rest stay ready for the next Wait.
        for (int i = 0; i < count; ++i)
            Settle(events[i].data.fd);
    }

    // A connect that finished one way or the other.
    void Settle(int fd) {
        const auto owner = owners_.find(fd);
        // A socket closed earlier in the same event batch, because its flight landed, is no longer
        // in owners_ and is skipped. No socket opens during Wait, so its number cannot have been
        // reused meanwhile.
        if (owner == owners_.end())
            return;
        const std::uint32_t target = owner->second;
        int error = 0;
        socklen_t length = sizeof error;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
        // Example with ports 22 and 80: 22 is refused by a router's ICMP, so only that socket
        // closes and the target keeps waiting on 80. The target is decided not alive only when 80
        // fails as well.
        const bool answered = error == 0 || (error == ECONNREFUSED && RefusedByTarget(fd, target));
        // The port is read before Close, which erases it.
        const std::uint16_t port = PortOf(fd);
        Flight& flight = flights_.at(target);
        std::erase(flight.sockets, fd);
        Close(fd);
        if (answered)
            Land(target, TcpAnswer{true, port});
        else if (flight.sockets.empty())
            Land(target, TcpAnswer{});
    }

    std::uint16_t PortOf(int fd) const {
        const auto port = portsOf_.find(fd);
        return port == portsOf_.end() ? 0 : port->second;
    }

    void Expire(Clock::time_point now) {
        // Pops every entry due by now. An entry whose target has landed, or whose serial is not
        // the current flight's, has no effect.
        while (!order_.empty() && order_.front().deadline <= now) {
            const Due due = order_.front();
            order_.pop_front();
            const auto flying = flights_.find(due.target);
            if (flying != flights_.end() && flying->second.serial == due.serial)
                Land(due.target, TcpAnswer{});
        }
    }

    // Targets decided elsewhere meanwhile stop waiting for their connects.
    void DropSettled() {
        if (!report_.settled)
            return;
        // Targets are collected first because Land erases from flights_, which would break the
        // loop over it.
        std::vector<std::uint32_t> settled;
        for (const auto& [target, flight] : flights_)
            if (std::all_of(flight.indices.begin(), flight.indices.end(), report_.settled))
                settled.push_back(target);
        for (const std::uint32_t target : settled)
            Land(target, TcpAnswer{});
    }

    // Does nothing for a target no longer in flight, so a second answer for the same target is
    // ignored.
    void Land(std::uint32_t target, const TcpAnswer& answer) {
        const auto flying = flights_.find(target);
        if (flying == flights_.end())
            return;
        // The flight is moved out and erased before any Decide call. Its answer is stored for
        // repeated addresses.
        Flight flight = std::move(flying->second);
        flights_.erase(flying);
        CloseAll(flight);
        answers_[target] = answer;
        for (const std::size_t index : flight.indices)
            Decide(index, answer);
    }

    void CloseAll(Flight& flight) {
        for (const int fd : flight.sockets)
            Close(fd);
        flight.sockets.clear();
    }

    // The socket leaves epoll before it is closed, and its target and port are forgotten, so a
    // later look-up of the number finds nothing.
    void Close(int fd) {
        if (epoll_)
            ::epoll_ctl(epoll_.Get(), EPOLL_CTL_DEL, fd, nullptr);
        owners_.erase(fd);
        portsOf_.erase(fd);
        ::close(fd);
    }

    // sending fires once per index, and only for indices in rising order.
    void Announce(std::size_t index) {
        if (report_.sending && (!announced_ || *announced_ < index)) {
            announced_ = index;
            report_.sending(index);
        }
    }

    void Decide(std::size_t index, const TcpAnswer& answer) {
        if (report_.decided)
            report_.decided(index, answer);
    }

    const std::span<const std::uint32_t> targets_;
    const std::span<const std::uint16_t> ports_;
    const std::chrono::milliseconds timeout_;
    const std::size_t maxInFlight_;
    SendPacer pacer_;
    const TcpBatchReport& report_;
    UniqueFd epoll_;

    // Position in targets_ of the next target not yet started or decided.
    std::size_t next_ = 0;
    std::optional<std::size_t> announced_;
    std::uint64_t serial_ = 0;
    std::unordered_map<std::uint32_t, Flight> flights_;
    std::unordered_map<int, std::uint32_t> owners_;  // socket -> target
    std::unordered_map<int, std::uint16_t> portsOf_;  // socket -> port
    std::deque<Due> order_;
    std::unordered_map<std::uint32_t, TcpAnswer> answers_;
    // The earliest time the next start may be tried during a shortage; shortageSince_ marks when
    // the current run of shortages began.
    Clock::time_point retryAt_{};
    std::chrono::milliseconds backOff_ = kFirstBackOff;
    std::optional<Clock::time_point> shortageSince_;
};

void TCP_ConnectAll(std::span<const std::uint32_t> targets, std::span<const std::uint16_t> ports,
                    std::chrono::milliseconds timeout, const ProbePacing& pacing,
                    const TcpBatchReport& report) {
    // Runs the whole batch on the calling thread and returns when it ends.
    TcpConnectBatch(targets, ports, timeout, pacing, report).Run();
}
