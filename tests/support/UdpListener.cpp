/*
 * Binds a UDP socket inside a named network namespace and reads datagrams from it, each with the
 * address it was sent to. The socket is made on a short-lived thread that enters the namespace,
 * and it keeps that namespace after the thread ends, so Next, ReceiveAll and ReceiveAllSentBefore
 * use it from the calling thread. ReceiveAllSentBefore bounds a collection by sending a unique
 * marker and reading until the marker returns.
 */
#include "tests/support/UdpListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "core/base/Address.h"
#include "tests/support/TestLan.h"

UdpListener::UdpListener(const TestLan& lan, const std::string& ns, std::uint16_t port)
    : UdpListener(ns, port) {
    // The namespace alone decides where the listener binds.
    static_cast<void>(lan);
}

UdpListener::UdpListener(const std::string& ns, std::uint16_t port) : port_(port) {
    std::string failure;
    // The lambda captures failure and fd_ by reference; join settles both before they are read
    // below.
    std::thread([&] {
        try {
            EnterNamespace(ns, false);
        } catch (const std::runtime_error& e) {
            failure = e.what();
            return;
        }
        fd_.Reset(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
        const int on = 1;
        ::setsockopt(fd_.Get(), IPPROTO_IP, IP_PKTINFO, &on, sizeof on);
        // A listener made on the port of one just closed: some network stacks release the
        // port only a moment after the close.
        ::setsockopt(fd_.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // The zeroed address is INADDR_ANY, so unicasts and the broadcasts of both netmasks on the
        // link all arrive.
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(port);
        if (::bind(fd_.Get(), reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
            failure = "bind to port " + std::to_string(port) + ": " + std::strerror(errno);
            fd_.Reset();
        }
    }).join();
    // A failed bind resets fd_, which turns the failure into an exception here.
    if (!fd_)
        throw std::runtime_error("UDP listener in " + ns + ": " + failure);
}

std::optional<UdpListener::Datagram> UdpListener::Next(std::chrono::milliseconds wait) {
    pollfd fds{fd_.Get(), POLLIN, 0};
    if (::poll(&fds, 1, static_cast<int>(wait.count())) != 1)
        return std::nullopt;
    std::uint8_t buffer[2048];
    alignas(cmsghdr) char control[256];
    iovec data{buffer, sizeof buffer};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t n = ::recvmsg(fd_.Get(), &message, 0);
    if (n < 0)
        return std::nullopt;
    Datagram datagram;
    // A datagram longer than the 2048-byte buffer is cut to it.
    datagram.payload.assign(buffer, buffer + n);
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
            in_pktinfo info;
            std::memcpy(&info, CMSG_DATA(c), sizeof info);
            // destination stays empty when no IP_PKTINFO message came with the datagram.
            datagram.destination = NET_FormatIPv4(ntohl(info.ipi_addr.s_addr));
        }
    }
    return datagram;
}

std::vector<UdpListener::Datagram> UdpListener::ReceiveAll(std::chrono::milliseconds wait) {
    std::vector<Datagram> received;
    // Each Next waits afresh, so the whole call can last longer than wait; it ends at the first
    // gap of wait with nothing.
    while (auto datagram = Next(wait))
        received.push_back(std::move(*datagram));
    return received;
}

std::vector<UdpListener::Datagram> UdpListener::ReceiveAllSentBefore(
    const std::string& fromNs, const std::string& address, std::chrono::milliseconds limit) {
    // Process id plus a per-process counter make each marker unique, so only this call's marker
    // ends the loop; a marker left from another call is collected like any datagram.
    static std::atomic<int> counter{0};
    const std::string text =
        "marker " + std::to_string(::getpid()) + " " + std::to_string(++counter);
    const std::vector<std::uint8_t> marker(text.begin(), text.end());
    std::thread([&] {
        try {
            EnterNamespace(fromNs, false);
        } catch (const std::runtime_error&) {
            return;  // no marker: the wait runs to its limit
        }
        const UniqueFd fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port_);
        to.sin_addr.s_addr = htonl(NET_ParseIPv4(address));
        ::sendto(fd.Get(), marker.data(), marker.size(), 0, reinterpret_cast<sockaddr*>(&to),
                 sizeof to);
    }).join();
    std::vector<Datagram> received;
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        // duration_cast truncates, so less than a millisecond left counts as none and ends the
        // wait.
        if (left.count() <= 0)
            break;
        auto datagram = Next(left);
        if (!datagram || datagram->payload == marker)
            break;
        received.push_back(std::move(*datagram));
    }
    return received;
}
