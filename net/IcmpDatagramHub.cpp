/*
 * Shares one ICMP datagram socket per network namespace among all datagram channels of the
 * process, and builds the datagram channel on top of it. Acquire finds or opens the hub for the
 * calling thread's namespace in a process-wide registry of weak pointers, so a hub lives only
 * while some channel holds it. A probe attaches its inbox, sends on the hub's socket, then takes
 * queued messages. When none is queued it polls the socket and its own eventfd; a thread that
 * finds the socket ready pumps it, copying every datagram and error-queue message into each
 * attached inbox and signalling each inbox's eventfd. Inbox lists and queues change only under the
 * hub's mutex.
 */
#include "net/IcmpDatagramHub.h"

#include <linux/errqueue.h>
#include <netinet/in.h>
#include <sys/eventfd.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <utility>

#include "net/IcmpChannelKinds.h"
#include "net/NetworkNamespace.h"

namespace {

// Each of Pump's two read loops has this bound on its own, so one call reads at most 1024
// datagrams plus 1024 error-queue messages.
constexpr int kPumpLimit = 1024;  // per call, so a flood cannot hold a reader for ever

// Returns 0 or the errno of the failing step. On success, bound holds the port the kernel reports,
// which differs from wanted when the first bind hit EADDRINUSE. On failure fd may already hold a
// socket; Acquire discards it.
int OpenBoundSocket(const IcmpIdentifier& wanted, UniqueFd& fd, IcmpIdentifier& bound) {
    fd.Reset(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP));
    if (!fd)
        return errno;
    if (const int failed = ConfigureIcmpSocket(fd.Get()))
        return failed;
    // ICMP errors about our requests reach a datagram socket only through its error queue.
    const int on = 1;
    if (::setsockopt(fd.Get(), IPPROTO_IP, IP_RECVERR, &on, sizeof on) != 0)
        return errno;

    sockaddr_in local{};
    local.sin_family = AF_INET;
    // The bytes go straight into the network-order port, so they reach the wire unchanged. With
    // the process identifier, pid 0x1234 gives {0x34, 0x12}, and offset 4 carries 0x34.
    std::memcpy(&local.sin_port, wanted.data(), wanted.size());  // wire order, as is
    if (::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        // Another socket holds this identifier (or it is 0): let the kernel choose one,
        // and let the filter compare with what is really on the wire.
        if (errno != EADDRINUSE)
            return errno;
        local.sin_port = 0;
        if (::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
            return errno;
        }
    }
    // Reads back the port actually bound, so the channel's tag and the reply filter use the
    // identifier really sent.
    socklen_t length = sizeof local;
    if (::getsockname(fd.Get(), reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        return errno;
    }
    std::memcpy(bound.data(), &local.sin_port, bound.size());
    return 0;
}

// The ICMP header the error queue describes: type, code, and the four bytes after the
// checksum as far as the kernel reports them (the MTU of "fragmentation needed" at bytes
// 6 and 7, the pointer of "parameter problem" at byte 4).
IcmpDatagramHub::Message MessageFromError(const sock_extended_err& error,
                                          const sockaddr_in& offender) {
    IcmpDatagramHub::Message message;
    message.source = ntohl(offender.sin_addr.s_addr);
    message.length = 8;
    message.bytes[0] = error.ee_type;
    message.bytes[1] = error.ee_code;
    if (error.ee_type == 12) {
        message.bytes[4] = static_cast<std::uint8_t>(error.ee_info & 0xFF);
    } else {
        // For example, ee_info 1400 puts 0x05 0x78 in bytes 6 and 7, where ICMP_FilterReply reads
        // the sequence field.
        message.bytes[6] = static_cast<std::uint8_t>(error.ee_info >> 8 & 0xFF);
        message.bytes[7] = static_cast<std::uint8_t>(error.ee_info & 0xFF);
    }
    return message;
}

}  // namespace

// The whole lookup-or-open runs under registryMutex, so two threads in one namespace never open
// two sockets for it.
std::shared_ptr<IcmpDatagramHub> IcmpDatagramHub::Acquire(int* error) {
    static std::mutex registryMutex;
    static std::map<std::pair<dev_t, ino_t>, std::weak_ptr<IcmpDatagramHub>> registry;

    const auto key = CurrentNetworkNamespace();
    std::lock_guard lock(registryMutex);
    // operator[] inserts an empty weak pointer for a namespace not yet seen; lock() on it, or on
    // an expired one, yields null.
    if (auto hub = registry[key].lock()) {
        *error = 0;
        return hub;
    }
    UniqueFd fd;
    IcmpIdentifier bound{};
    if (const int failed = OpenBoundSocket(ICMP_ProcessIdentifier(), fd, bound)) {
        *error = failed;
        return nullptr;
    }
    std::shared_ptr<IcmpDatagramHub> hub(new IcmpDatagramHub(std::move(fd), bound));
    // Entries whose hub has closed are pruned only here, when a new hub is opened.
    std::erase_if(registry, [](const auto& entry) { return entry.second.expired(); });
    registry[key] = hub;
    *error = 0;
    return hub;
}

IcmpDatagramHub::IcmpDatagramHub(UniqueFd fd, const IcmpIdentifier& identifier)
    : fd_(std::move(fd)), identifier_(identifier) {}

IcmpDatagramHub::~IcmpDatagramHub() = default;

// Clearing the queue drops anything left from this inbox's earlier probe, so only messages pumped
// from now on can answer the new request.
void IcmpDatagramHub::Attach(Inbox& inbox) {
    std::lock_guard lock(mutex_);
    inbox.messages.clear();
    inboxes_.push_back(&inbox);
}

// Once removed under the mutex, no Pump can still push into this inbox, so the channel that owns
// it may destroy it afterwards.
void IcmpDatagramHub::Detach(Inbox& inbox) {
    std::lock_guard lock(mutex_);
    std::erase(inboxes_, &inbox);
    inbox.messages.clear();
}

bool IcmpDatagramHub::Take(Inbox& inbox, Message& message) {
    std::lock_guard lock(mutex_);
    if (inbox.messages.empty())
        return false;
    message = inbox.messages.front();
    inbox.messages.pop_front();
    return true;
}

// Caller holds mutex_. Each write adds 1 to the eventfd counter; poll only needs it nonzero, and
// one read in DrainWake clears any number of deliveries.
void IcmpDatagramHub::DeliverLocked(const Message& message) {
    const std::uint64_t one = 1;
    for (Inbox* inbox : inboxes_) {
        inbox->messages.push_back(message);
        [[maybe_unused]] const ssize_t written = ::write(inbox->wake.Get(), &one, sizeof one);
    }
}

// Holding mutex_ for the whole call lets only one thread read the socket at a time, and every
// inbox gets messages in the order they were read.
void IcmpDatagramHub::Pump() {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < kPumpLimit; ++i) {
        Message message;
        sockaddr_in source{};
        iovec data{message.bytes, sizeof message.bytes};
        msghdr header{};
        header.msg_name = &source;
        header.msg_namelen = sizeof source;
        header.msg_iov = &data;
        header.msg_iovlen = 1;
        const ssize_t length = ::recvmsg(fd_.Get(), &header, MSG_DONTWAIT);
        if (length < 0) {
            // A pending socket error is reported once by a receive; the messages behind it
            // are in the error queue, read below.
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                break;
            // Any other error, such as a pending socket error reported once, still counts toward
            // the limit, and reading goes on.
            continue;
        }
        // A datagram that did not fit is a failed receive: nobody's answer.
        if ((header.msg_flags & MSG_TRUNC) || source.sin_family != AF_INET)
            continue;
        message.source = ntohl(source.sin_addr.s_addr);
        message.length = static_cast<std::size_t>(length);
        DeliverLocked(message);
    }
    for (int i = 0; i < kPumpLimit; ++i) {
        // Only the control messages are examined; the quoted bytes land here because recvmsg needs
        // a buffer.
        std::uint8_t quoted[64];
        alignas(cmsghdr) char control[512];
        sockaddr_in target{};
        iovec data{quoted, sizeof quoted};
        msghdr header{};
        header.msg_name = &target;
        header.msg_namelen = sizeof target;
        header.msg_iov = &data;
        header.msg_iovlen = 1;
        header.msg_control = control;
        header.msg_controllen = sizeof control;
        if (::recvmsg(fd_.Get(), &header, MSG_ERRQUEUE | MSG_DONTWAIT) < 0)
            break;
        for (cmsghdr* c = CMSG_FIRSTHDR(&header); c; c = CMSG_NXTHDR(&header, c)) {
            if (c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_RECVERR)
                continue;
            sock_extended_err error;
            std::memcpy(&error, CMSG_DATA(c), sizeof error);
            if (error.ee_origin != SO_EE_ORIGIN_ICMP)
                continue;
            sockaddr_in offender;
            // The offender address follows the sock_extended_err in the same control message.
            std::memcpy(&offender, CMSG_DATA(c) + sizeof error, sizeof offender);
            if (offender.sin_family != AF_INET)
                continue;
            DeliverLocked(MessageFromError(error, offender));
        }
    }
}

namespace {

// Each channel owns an inbox and its eventfd; the socket and identifier come from the shared hub.
class DatagramIcmpChannel final : public IcmpChannel {
  public:
    DatagramIcmpChannel(std::shared_ptr<IcmpDatagramHub> hub, UniqueFd wake)
        : IcmpChannel(IcmpSocketKind::Datagram, hub->Identifier()), hub_(std::move(hub)) {
        inbox_.wake = std::move(wake);
    }

  private:
    // Draining before attaching discards a wake count left by deliveries to the previous probe, so
    // poll does not return at once for nothing.
    void BeginProbe() override {
        DrainWake();
        hub_->Attach(inbox_);
    }

    int SendRequest(std::uint32_t target, std::span<const std::uint8_t> request) override {
        sockaddr_in destination{};
        destination.sin_family = AF_INET;
        destination.sin_addr.s_addr = htonl(target);
        const ssize_t sent =
            ::sendto(hub_->Fd(), request.data(), request.size(), 0,
                     reinterpret_cast<const sockaddr*>(&destination), sizeof destination);
        if (sent < 0)
            return errno;
        return sent == static_cast<ssize_t>(request.size()) ? 0 : EMSGSIZE;
    }

    void Receive(Clock::time_point deadline, Received& received) override {
        IcmpDatagramHub::Message message;
        // looked is false on the first pass, so even a probe that starts past its deadline polls
        // once before timing out.
        for (bool looked = false;; looked = true) {
            if (hub_->Take(inbox_, message)) {
                received.status = Received::Status::Datagram;
                received.source = message.source;
                received.length = message.length;
                std::memcpy(received.bytes, message.bytes, message.length);
                return;
            }
            // Past the deadline one look is taken, however much keeps arriving for others.
            if (looked && Clock::now() >= deadline) {
                received.status = Received::Status::TimedOut;
                return;
            }
            // The socket becomes ready with a datagram or a queued error; the eventfd becomes
            // ready when another thread's Pump queued something here.
            pollfd fds[2] = {{hub_->Fd(), POLLIN, 0}, {inbox_.wake.Get(), POLLIN, 0}};
            const int ready = PollUntil(fds, 2, deadline);
            if (ready <= 0) {
                received.status =
                    ready == 0 ? Received::Status::TimedOut : Received::Status::WaitFailed;
                return;
            }
            // The wake is drained before pumping, so deliveries made by this thread's own Pump
            // leave a count that the next poll sees.
            if (fds[1].revents & POLLIN)
                DrainWake();
            // POLLERR is how the socket signals messages waiting in its error queue.
            if (fds[0].revents & (POLLIN | POLLERR))
                hub_->Pump();
        }
    }

    void EndProbe() override { hub_->Detach(inbox_); }
    bool DeliversIpHeader() const override { return false; }

    void DrainWake() {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t read = ::read(inbox_.wake.Get(), &count, sizeof count);
    }

    std::shared_ptr<IcmpDatagramHub> hub_;
    IcmpDatagramHub::Inbox inbox_;
};

}  // namespace

// The eventfd comes first. If Acquire fails, it has already set *error, and the eventfd is dropped
// with wake.
std::unique_ptr<IcmpChannel> OpenDatagramIcmpChannel(int* error) {
    UniqueFd wake(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    if (!wake) {
        *error = errno;
        return nullptr;
    }
    auto hub = IcmpDatagramHub::Acquire(error);
    if (!hub)
        return nullptr;
    return std::make_unique<DatagramIcmpChannel>(std::move(hub), std::move(wake));
}
