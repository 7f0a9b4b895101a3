#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "net/IcmpMessage.h"

// The channel a probe sends its echo request on and reads the answers from. Opened by
// ICMP_Init, closed when the object goes; any number of probes may use it in turn. One
// channel serves one thread at a time; threads that probe at once each open their own.
enum class IcmpSocketKind {
    Raw,       // a raw ICMP socket (needs CAP_NET_RAW): sees every ICMP message that arrives
    Datagram,  // the unprivileged ICMP datagram socket (net.ipv4.ping_group_range)
};

class IcmpChannel {
  public:
    virtual ~IcmpChannel() = default;
    IcmpChannel(const IcmpChannel&) = delete;
    IcmpChannel& operator=(const IcmpChannel&) = delete;

    IcmpSocketKind Kind() const { return kind_; }
    // The identifier this channel's requests carry on the wire (offsets 4 and 5).
    const IcmpIdentifier& Identifier() const { return identifier_; }

    // One probe of target (host order): sends the echo request once and waits for its
    // answer. 0 when the target answered, -1 otherwise. The whole wait is bounded by
    // timeout, counted from the send, however many unrelated datagrams arrive.
    int Echo(std::uint32_t target, std::chrono::milliseconds timeout);

  protected:
    IcmpChannel(IcmpSocketKind kind, const IcmpIdentifier& identifier);

    using Clock = std::chrono::steady_clock;
    struct Received {
        enum class Status {
            Datagram,    // bytes/length/source hold one datagram
            Failed,      // a receive that failed (for example a datagram that did not fit)
            TimedOut,    // the deadline passed
            WaitFailed,  // waiting itself failed
        };
        Status status = Status::TimedOut;
        std::uint32_t source = 0;
        std::size_t length = 0;
        std::uint8_t bytes[kIcmpReceiveBufferSize] = {};
    };

    // The tag of the next request: this channel's identifier, the next sequence number (they
    // run on from a random start, so a late reply to an earlier request never matches a
    // later one) and a fresh random cookie.
    EchoTag NextTag();

    // A probe runs BeginProbe, Send, Receive until decided, EndProbe; a batch of probes in
    // flight at once (ICMP_EchoAll) runs BeginProbe once, sends and receives in turn, then
    // EndProbe.
    friend class IcmpEchoBatch;
    virtual void BeginProbe() = 0;
    // Sends request to target: 0, or the errno of the send. A datagram socket reports an
    // ICMP error that came after its request's probe had ended on its next send, whatever
    // that send's target; such a send is made once more, so it gets its own result.
    int Send(std::uint32_t target, std::span<const std::uint8_t> request);
    virtual int SendRequest(std::uint32_t target, std::span<const std::uint8_t> request) = 0;
    virtual void Receive(Clock::time_point deadline, Received& received) = 0;
    virtual void EndProbe() = 0;
    // Whether received datagrams start with the IPv4 header.
    virtual bool DeliversIpHeader() const = 0;

  private:
    IcmpSocketKind kind_;
    IcmpIdentifier identifier_;
    std::uint16_t nextSequence_;
};

// Opens a channel: a raw socket where the process may open one, else the ICMP datagram
// socket. nullptr on failure, with *errorCode (when given) set to the errno of the raw
// socket's failure (or of the step that failed).
std::unique_ptr<IcmpChannel> ICMP_Init(int* errorCode = nullptr);

// Opens a channel of the given kind only (benchmarks and tests compare the kinds).
std::unique_ptr<IcmpChannel> ICMP_Open(IcmpSocketKind kind, int* errorCode = nullptr);

// One probe of host (a dotted address, else a name resolved to its first IPv4 address):
// 0 when it answered within timeoutMs, -1 otherwise (also when the name does not resolve).
int ICMP_Echo(IcmpChannel& channel, int timeoutMs, std::string_view host);
