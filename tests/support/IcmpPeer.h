#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

// A test peer that plays a host sending crafted ICMP. It runs on a thread inside a
// namespace of the test LAN (normally the mute host, whose kernel does not answer pings
// itself), watches the echo requests that arrive there with a raw socket, and answers
// each with what the responder returns, sent through a raw IP socket that writes its own
// IPv4 header, so any source address can be given.

// An echo request as it arrived: the whole IPv4 datagram.
struct SeenRequest {
    std::uint32_t source = 0;       // host order
    std::uint32_t destination = 0;  // host order
    std::vector<std::uint8_t> packet;
    std::array<std::uint8_t, 2> identifier{};  // bytes 4 and 5 of the ICMP message
    std::array<std::uint8_t, 2> sequence{};
    std::chrono::system_clock::time_point arrived;  // as the kernel stamped it

    // The IPv4 header and the first 8 bytes of the ICMP message: what an ICMP error
    // quotes so that the sender's kernel can tell which socket it concerns.
    std::vector<std::uint8_t> Quote() const;
};

struct CraftedIcmp {
    std::uint32_t source = 0;            // forged source address, host order
    std::vector<std::uint8_t> icmp;      // the ICMP message as sent
    std::chrono::milliseconds delay{0};  // wait before sending it
};

// An ICMP message: type, code, checksum (computed), the four bytes after it, payload.
std::vector<std::uint8_t> MakeIcmp(std::uint8_t type, std::uint8_t code,
                                   std::array<std::uint8_t, 4> rest,
                                   std::span<const std::uint8_t> payload = {});
// An echo reply to the request, with the given identifier (the request's by default).
std::vector<std::uint8_t> EchoReplyTo(const SeenRequest& request);
std::vector<std::uint8_t> EchoReplyTo(const SeenRequest& request,
                                      std::array<std::uint8_t, 2> identifier);

// Sends one ICMP message from source to destination (host order) through a raw IP socket
// (IPPROTO_RAW) that writes its own IPv4 header. True when the whole datagram went out.
bool SendForgedIcmp(int rawSocket, std::uint32_t source, std::uint32_t destination,
                    std::span<const std::uint8_t> icmp);

class IcmpPeer {
  public:
    using Responder = std::function<std::vector<CraftedIcmp>(const SeenRequest&)>;

    // Starts listening in ns; returns once the peer's sockets are open.
    IcmpPeer(const std::string& ns, Responder responder);
    ~IcmpPeer();
    IcmpPeer(const IcmpPeer&) = delete;
    IcmpPeer& operator=(const IcmpPeer&) = delete;

    int RequestsSeen() const { return requests_.load(); }
    // Waits until at least count requests have been answered; false when time runs out.
    bool WaitForRequests(int count, std::chrono::milliseconds timeout);
    int MessagesSent() const { return sent_.load(); }
    // Waits until at least count messages have gone out; false when time runs out. On a
    // loaded machine the peer may begin late: a test that needs its messages under way waits.
    bool WaitForMessagesSent(int count, std::chrono::milliseconds timeout);

  private:
    void Run(const std::string& ns);
    bool SleepUnlessStopped(std::chrono::milliseconds delay);
    void Send(int fd, const CraftedIcmp& message, std::uint32_t destination);

    Responder responder_;
    std::atomic<int> requests_{0};
    std::atomic<int> sent_{0};
    std::mutex mutex_;
    std::condition_variable changed_;
    bool ready_ = false;
    int answered_ = 0;
    bool stop_ = false;
    std::string error_;
    int wake_ = -1;
    std::thread thread_;
};
