#include "net/IcmpChannel.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <random>

#include "net/IcmpChannelKinds.h"
#include "net/Resolver.h"

namespace {

// The errors an ICMP message about an earlier request leaves pending on the socket.
bool MaybeEarlierError(int error) {
    return error == EHOSTUNREACH || error == ENETUNREACH || error == EHOSTDOWN ||
           error == ENETDOWN || error == ECONNREFUSED || error == EPROTO;
}

void FillRandom(std::span<std::uint8_t> bytes) {
    if (::getrandom(bytes.data(), bytes.size(), GRND_NONBLOCK) ==
        static_cast<ssize_t>(bytes.size()))
        return;
    // Only before the kernel's pool is ready (early boot): still unpredictable enough for
    // a tag that must merely be guessed blind.
    std::random_device device;
    for (std::uint8_t& byte : bytes)
        byte = static_cast<std::uint8_t>(device());
}

std::uint16_t RandomSequence() {
    std::uint8_t bytes[2];
    FillRandom(bytes);
    return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
}

}  // namespace

IcmpIdentifier RandomIcmpIdentifier() {
    IcmpIdentifier identifier;
    FillRandom(identifier);
    return identifier;
}

IcmpChannel::IcmpChannel(IcmpSocketKind kind, const IcmpIdentifier& identifier)
    : kind_(kind), identifier_(identifier), nextSequence_(RandomSequence()) {}

EchoTag IcmpChannel::NextTag() {
    EchoTag tag;
    tag.identifier = identifier_;
    tag.sequence = nextSequence_++;
    FillRandom(tag.cookie);
    return tag;
}

int IcmpChannel::Echo(std::uint32_t target, std::chrono::milliseconds timeout) {
    struct ProbeScope {
        IcmpChannel& channel;
        explicit ProbeScope(IcmpChannel& c) : channel(c) { channel.BeginProbe(); }
        ~ProbeScope() { channel.EndProbe(); }
    } scope(*this);

    const EchoTag tag = NextTag();
    if (Send(target, ICMP_BuildEchoRequest(tag)) != 0)
        return -1;
    // Counted from the send: unrelated datagrams must not keep a probe waiting.
    const Clock::time_point deadline =
        Clock::now() + std::max(timeout, std::chrono::milliseconds::zero());
    Received received;
    for (;;) {
        Receive(deadline, received);
        switch (received.status) {
            case Received::Status::TimedOut:
            case Received::Status::WaitFailed:
                return -1;
            case Received::Status::Failed:
                break;
            case Received::Status::Datagram: {
                const IcmpVerdict verdict = ICMP_FilterReply(
                    std::span(received.bytes, received.length), DeliversIpHeader(),
                    received.source, target, tag);
                if (verdict == IcmpVerdict::Alive)
                    return 0;
                if (verdict == IcmpVerdict::NotAlive)
                    return -1;
                break;
            }
        }
        // Past the deadline a receive still takes what waits; a flood must not go on forever.
        if (Clock::now() >= deadline)
            return -1;
    }
}

namespace {

// Errors of the raw socket that mean "not allowed or not offered here": try the datagram
// socket then. Others (no descriptors, no memory) would fail it alike.
bool RawRefused(int error) {
    return error == EPERM || error == EACCES || error == EPROTONOSUPPORT ||
           error == ESOCKTNOSUPPORT || error == EAFNOSUPPORT;
}

}  // namespace

std::unique_ptr<IcmpChannel> ICMP_Init(int* errorCode) {
    int rawError = 0;
    if (auto channel = OpenRawIcmpChannel(&rawError)) {
        if (errorCode)
            *errorCode = 0;
        return channel;
    }
    if (RawRefused(rawError)) {
        int datagramError = 0;
        if (auto channel = OpenDatagramIcmpChannel(&datagramError)) {
            if (errorCode)
                *errorCode = 0;
            return channel;
        }
        // Refused as well: the raw socket's reason is the one the user can act on.
        if (datagramError != EACCES && datagramError != EPERM)
            rawError = datagramError;
    }
    if (errorCode)
        *errorCode = rawError;
    return nullptr;
}

std::unique_ptr<IcmpChannel> ICMP_Open(IcmpSocketKind kind, int* errorCode) {
    int error = 0;
    auto channel =
        kind == IcmpSocketKind::Raw ? OpenRawIcmpChannel(&error) : OpenDatagramIcmpChannel(&error);
    if (errorCode)
        *errorCode = error;
    return channel;
}

int IcmpChannel::Send(std::uint32_t target, std::span<const std::uint8_t> request) {
    const int error = SendRequest(target, request);
    return MaybeEarlierError(error) ? SendRequest(target, request) : error;
}

int ICMP_Echo(IcmpChannel& channel, int timeoutMs, std::string_view host) {
    const auto target = NET_ProbeDestination(host);
    if (!target)
        return -1;
    return channel.Echo(*target, std::chrono::milliseconds(timeoutMs));
}
