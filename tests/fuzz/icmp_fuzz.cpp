// The ICMP reply filter fed any received datagram, as any host on the LAN may send one.
//
// The first input byte chooses the socket kind (raw: IPv4 header in front; datagram: the
// ICMP message alone) and whether the datagram comes from the probed target; the rest is
// the datagram, exactly as long as received. Checked besides the sanitizers, on the
// message that follows the header the datagram's first byte announces:
//   - a datagram from another address is ignored, whatever it holds;
//   - a datagram too short for an ICMP header is a failure, never a success;
//   - the host is alive only on an echo reply with the probe's identifier, sequence and
//     cookie (the first bytes of its data), and always on one;
//   - nothing after the cookie changes the verdict.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "net/IcmpMessage.h"

namespace {

constexpr std::uint32_t kTarget = 0x0A000002;  // 10.0.0.2
constexpr std::uint32_t kOther = 0x0A000001;
constexpr EchoTag kTag{{0x34, 0x12}, 0x0102, {0xC0, 0x0C, 0x1E, 0x5A, 0x11, 0x22, 0x33, 0x44}};

void Fail(const char* what) {
    std::fprintf(stderr, "ICMP filter invariant broken: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const bool raw = (data[0] & 1) != 0;
    const std::uint32_t source = (data[0] & 2) != 0 ? kOther : kTarget;
    // Its own allocation of exactly the received length, so that a read past it is caught.
    const std::vector<std::uint8_t> datagram(data + 1, data + size);
    const IcmpVerdict verdict = ICMP_FilterReply(datagram, raw, source, kTarget, kTag);

    if (source != kTarget) {
        if (verdict != IcmpVerdict::Ignore)
            Fail("a datagram from another address counted");
        return 0;
    }

    const std::size_t header = raw && !datagram.empty() ? (datagram[0] & 0x0F) * 4u : 0;
    if (raw && datagram.empty()) {
        if (verdict != IcmpVerdict::NotAlive)
            Fail("an empty datagram did not end the probe");
        return 0;
    }
    if (datagram.size() < header + 8) {
        if (verdict != IcmpVerdict::NotAlive)
            Fail("a datagram too short for its ICMP header did not end the probe");
        return 0;
    }
    const std::uint8_t* icmp = datagram.data() + header;
    const std::size_t payload = header + 8;
    const bool carriesCookie =
        datagram.size() >= payload + kEchoCookieSize &&
        std::equal(kTag.cookie.begin(), kTag.cookie.end(), datagram.begin() + payload);
    const bool ourReply = icmp[0] == 0 && icmp[6] == 0x01 && icmp[7] == 0x02 &&
                          icmp[4] == kTag.identifier[0] && icmp[5] == kTag.identifier[1] &&
                          carriesCookie;
    if ((verdict == IcmpVerdict::Alive) != ourReply)
        Fail("alive does not match an echo reply to this probe");

    // The verdict rests on the ICMP header and the cookie alone: the same with the rest cut
    // off or turned over must give the same answer.
    const std::size_t kept = std::min(datagram.size(), payload + kEchoCookieSize);
    const std::vector<std::uint8_t> bare(datagram.begin(), datagram.begin() + kept);
    std::vector<std::uint8_t> flipped = datagram;
    for (std::size_t i = kept; i < flipped.size(); ++i)
        flipped[i] = static_cast<std::uint8_t>(~flipped[i]);
    if (ICMP_FilterReply(bare, raw, source, kTarget, kTag) != verdict ||
        ICMP_FilterReply(flipped, raw, source, kTarget, kTag) != verdict)
        Fail("bytes after the cookie changed the verdict");
    return 0;
}
