#include "tests/support/IcmpPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "net/IcmpMessage.h"
#include "tests/support/TestLan.h"

std::vector<std::uint8_t> SeenRequest::Quote() const {
    const std::size_t header = static_cast<std::size_t>(packet[0] & 0x0F) * 4;
    return {packet.begin(),
            packet.begin() + static_cast<std::ptrdiff_t>(std::min(packet.size(), header + 8))};
}

std::vector<std::uint8_t> MakeIcmp(std::uint8_t type, std::uint8_t code,
                                   std::array<std::uint8_t, 4> rest,
                                   std::span<const std::uint8_t> payload) {
    std::vector<std::uint8_t> message(8 + payload.size(), 0);
    message[0] = type;
    message[1] = code;
    std::memcpy(message.data() + 4, rest.data(), rest.size());
    // memcpy of the exact size: GCC 12 misjudges std::copy into the tail at -O2.
    if (!payload.empty())
        std::memcpy(message.data() + 8, payload.data(), payload.size());
    const std::uint16_t checksum = ICMP_CheckSum(message);
    message[2] = static_cast<std::uint8_t>(checksum >> 8);
    message[3] = static_cast<std::uint8_t>(checksum & 0xFF);
    return message;
}

std::vector<std::uint8_t> EchoReplyTo(const SeenRequest& request) {
    return EchoReplyTo(request, request.identifier);
}

std::vector<std::uint8_t> EchoReplyTo(const SeenRequest& request,
                                      std::array<std::uint8_t, 2> identifier) {
    const std::size_t header = static_cast<std::size_t>(request.packet[0] & 0x0F) * 4;
    const std::span<const std::uint8_t> data(request.packet.data() + header + 8,
                                             request.packet.size() - header - 8);
    return MakeIcmp(0, 0, {identifier[0], identifier[1], request.sequence[0], request.sequence[1]},
                    data);
}

IcmpPeer::IcmpPeer(const std::string& ns, Responder responder) : responder_(std::move(responder)) {
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_ < 0)
        throw std::runtime_error("eventfd");
    thread_ = std::thread([this, ns] { Run(ns); });
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return ready_ || !error_.empty(); });
    if (!error_.empty()) {
        lock.unlock();
        thread_.join();
        ::close(wake_);
        throw std::runtime_error(error_);
    }
}

IcmpPeer::~IcmpPeer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t w = ::write(wake_, &one, sizeof one);
    thread_.join();
    ::close(wake_);
}

bool IcmpPeer::WaitForRequests(int count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return answered_ >= count; });
}

bool IcmpPeer::WaitForMessagesSent(int count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return sent_.load() >= count; });
}

bool IcmpPeer::SleepUnlessStopped(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex_);
    return !changed_.wait_for(lock, delay, [this] { return stop_; });
}

bool SendForgedIcmp(int rawSocket, std::uint32_t source, std::uint32_t destination,
                    std::span<const std::uint8_t> icmp) {
    std::vector<std::uint8_t> packet(20, 0);
    packet[0] = 0x45;
    packet[8] = 64;  // time to live
    packet[9] = IPPROTO_ICMP;
    const std::uint32_t from = htonl(source);
    const std::uint32_t target = htonl(destination);
    std::memcpy(&packet[12], &from, 4);
    std::memcpy(&packet[16], &target, 4);
    packet.insert(packet.end(), icmp.begin(), icmp.end());
    // The kernel fills in total length, identification and header checksum.
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = target;
    return ::sendto(rawSocket, packet.data(), packet.size(), 0,
                    reinterpret_cast<const sockaddr*>(&to),
                    sizeof to) == static_cast<ssize_t>(packet.size());
}

void IcmpPeer::Send(int fd, const CraftedIcmp& message, std::uint32_t destination) {
    if (SendForgedIcmp(fd, message.source, destination, message.icmp)) {
        std::lock_guard lock(mutex_);
        ++sent_;
        changed_.notify_all();
    }
}

void IcmpPeer::Run(const std::string& ns) {
    int listen = -1;
    int send = -1;
    try {
        EnterNamespace(ns, false);
        listen = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        send = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_RAW);
        if (listen < 0 || send < 0)
            throw std::runtime_error("peer: cannot open raw sockets");
        // The kernel's time of arrival: a busy machine may let the peer read late.
        const int on = 1;
        ::setsockopt(listen, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
    } catch (const std::exception& e) {
        if (listen >= 0)
            ::close(listen);
        if (send >= 0)
            ::close(send);
        std::lock_guard lock(mutex_);
        error_ = e.what();
        changed_.notify_all();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        ready_ = true;
    }
    changed_.notify_all();

    for (;;) {
        pollfd fds[2] = {{listen, POLLIN, 0}, {wake_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            break;
        if (fds[1].revents)
            break;
        if (!(fds[0].revents & POLLIN))
            continue;
        std::uint8_t buffer[2048];
        alignas(cmsghdr) char control[256];
        iovec data{buffer, sizeof buffer};
        msghdr header{};
        header.msg_iov = &data;
        header.msg_iovlen = 1;
        header.msg_control = control;
        header.msg_controllen = sizeof control;
        const ssize_t n = ::recvmsg(listen, &header, 0);
        if (n < 28)
            continue;
        auto arrived = std::chrono::system_clock::now();
        for (cmsghdr* c = CMSG_FIRSTHDR(&header); c; c = CMSG_NXTHDR(&header, c)) {
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
                timespec stamp;
                std::memcpy(&stamp, CMSG_DATA(c), sizeof stamp);
                arrived = std::chrono::system_clock::time_point(
                    std::chrono::duration_cast<std::chrono::system_clock::duration>(
                        std::chrono::seconds(stamp.tv_sec) +
                        std::chrono::nanoseconds(stamp.tv_nsec)));
            }
        }
        const std::size_t ipHeader = static_cast<std::size_t>(buffer[0] & 0x0F) * 4;
        if (static_cast<std::size_t>(n) < ipHeader + 8 || buffer[ipHeader] != 8)
            continue;
        SeenRequest request;
        request.arrived = arrived;
        std::uint32_t address;
        std::memcpy(&address, &buffer[12], 4);
        request.source = ntohl(address);
        std::memcpy(&address, &buffer[16], 4);
        request.destination = ntohl(address);
        request.packet.assign(buffer, buffer + n);
        request.identifier = {buffer[ipHeader + 4], buffer[ipHeader + 5]};
        request.sequence = {buffer[ipHeader + 6], buffer[ipHeader + 7]};
        ++requests_;
        for (const CraftedIcmp& message : responder_(request)) {
            if (message.delay.count() > 0 && !SleepUnlessStopped(message.delay))
                break;
            Send(send, message, request.source);
        }
        std::unique_lock lock(mutex_);
        ++answered_;
        changed_.notify_all();
        if (stop_)
            break;
    }
    ::close(listen);
    ::close(send);
}
