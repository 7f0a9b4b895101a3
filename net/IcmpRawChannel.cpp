#include <linux/icmp.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "net/IcmpChannelKinds.h"
#include "net/IcmpSocketReserve.h"
#include "net/UniqueFd.h"

namespace {

// Every raw ICMP socket of the machine gets a copy of each ICMP message that arrives, so
// each channel has its own socket and sorts the messages with the reply filter.
class RawIcmpChannel final : public IcmpChannel {
  public:
    explicit RawIcmpChannel(UniqueFd fd)
        : IcmpChannel(IcmpSocketKind::Raw, RandomIcmpIdentifier()), fd_(std::move(fd)) {}

  private:
    void BeginProbe() override {
        // Whatever waits in the socket arrived before this request: it cannot answer it
        // (it may be an earlier probe's late reply, which would look like this one's).
        std::uint8_t scratch[kIcmpReceiveBufferSize];
        for (int i = 0; i < 1024; ++i) {
            if (::recv(fd_.Get(), scratch, sizeof scratch, MSG_DONTWAIT | MSG_TRUNC) < 0) {
                break;
            }
        }
    }

    int SendRequest(std::uint32_t target, std::span<const std::uint8_t> request) override {
        sockaddr_in destination{};
        destination.sin_family = AF_INET;
        destination.sin_addr.s_addr = htonl(target);
        const ssize_t sent =
            ::sendto(fd_.Get(), request.data(), request.size(), 0,
                     reinterpret_cast<const sockaddr*>(&destination), sizeof destination);
        if (sent < 0)
            return errno;
        return sent == static_cast<ssize_t>(request.size()) ? 0 : EMSGSIZE;
    }

    void Receive(Clock::time_point deadline, Received& received) override {
        pollfd fds{fd_.Get(), POLLIN, 0};
        const int ready = PollUntil(&fds, 1, deadline);
        if (ready <= 0) {
            received.status =
                ready == 0 ? Received::Status::TimedOut : Received::Status::WaitFailed;
            return;
        }
        sockaddr_in source{};
        iovec data{received.bytes, sizeof received.bytes};
        msghdr message{};
        message.msg_name = &source;
        message.msg_namelen = sizeof source;
        message.msg_iov = &data;
        message.msg_iovlen = 1;
        const ssize_t length = ::recvmsg(fd_.Get(), &message, MSG_DONTWAIT);
        if (length < 0 || (message.msg_flags & MSG_TRUNC) || source.sin_family != AF_INET) {
            received.status = Received::Status::Failed;
            return;
        }
        received.status = Received::Status::Datagram;
        received.length = static_cast<std::size_t>(length);
        received.source = ntohl(source.sin_addr.s_addr);
    }

    void EndProbe() override {}
    bool DeliversIpHeader() const override { return true; }

    UniqueFd fd_;
};

}  // namespace

int ConfigureIcmpSocket(int fd) {
    const int ttl = 30;
    if (::setsockopt(fd, IPPROTO_IP, IP_TTL, &ttl, sizeof ttl) != 0)
        return errno;
    return 0;
}

int PollUntil(pollfd* fds, nfds_t count, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const auto left = std::max(deadline - std::chrono::steady_clock::now(),
                                   std::chrono::steady_clock::duration::zero());
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        const timespec wait{static_cast<time_t>(ns / 1'000'000'000),
                            static_cast<long>(ns % 1'000'000'000)};
        const int ready = ::ppoll(fds, count, &wait, nullptr);
        if (ready >= 0)
            return ready;
        if (errno != EINTR)
            return -1;
    }
}

std::unique_ptr<IcmpChannel> OpenRawIcmpChannel(int* error) {
    // One opened ahead, when the process has since given up the right to open one.
    UniqueFd fd = ICMP_TakeReservedRawSocket();
    if (!fd)
        fd.Reset(::socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP));
    if (!fd) {
        *error = errno;
        return nullptr;
    }
    if (const int failed = ConfigureIcmpSocket(fd.Get())) {
        *error = failed;
        return nullptr;
    }
    // Echo requests never answer a probe; without this the socket would also see its own
    // request whenever the target is an address of this machine, and the filter would
    // take it for a refusal. The datagram kind never sees requests either.
    icmp_filter filter{};
    filter.data = 1u << ICMP_ECHO;
    if (::setsockopt(fd.Get(), SOL_RAW, ICMP_FILTER, &filter, sizeof filter) != 0) {
        *error = errno;
        return nullptr;
    }
    *error = 0;
    return std::make_unique<RawIcmpChannel>(std::move(fd));
}
