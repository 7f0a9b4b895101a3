#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/UniqueFd.h"

class TestLan;

// A UDP socket bound to a port inside a namespace of the test LAN, for the packets a wake
// sends. It sees the broadcasts of its link and tells the address each datagram was sent to.
class UdpListener {
  public:
    UdpListener(const TestLan& lan, const std::string& ns, std::uint16_t port);
    // The same in any namespace made by `ip netns add`.
    UdpListener(const std::string& ns, std::uint16_t port);

    struct Datagram {
        std::vector<std::uint8_t> payload;
        std::string destination;  // the address it was sent to
    };

    // The next datagram within the wait, or nothing.
    std::optional<Datagram> Next(std::chrono::milliseconds wait = std::chrono::milliseconds(2000));

    // Every datagram that arrives until none has come for the wait.
    std::vector<Datagram> ReceiveAll(std::chrono::milliseconds wait);

    // Every datagram sent to it before a marker that this call sends from the namespace
    // fromNs to address (the listener's) on the listener's port: what was sent before
    // arrives before the marker, so no fixed wait decides what counts. The marker is left
    // out; after limit without it, what came until then.
    std::vector<Datagram> ReceiveAllSentBefore(
        const std::string& fromNs, const std::string& address,
        std::chrono::milliseconds limit = std::chrono::seconds(20));

  private:
    UniqueFd fd_;
    std::uint16_t port_ = 0;
};
