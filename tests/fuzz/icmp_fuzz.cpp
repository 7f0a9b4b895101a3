// The ICMP reply filter fed any received datagram, as any host on the LAN may send one.
//
// The first input byte chooses the socket kind (raw: IPv4 header in front; datagram: the
// ICMP message alone) and whether the datagram comes from the probed target; the rest is
// the datagram, exactly as long as received. Checked besides the sanitizers, on the
// message that follows the header the datagram's first byte announces:
//   - a datagram from another address is ignored, whatever it holds;
//   - a datagram too short for an ICMP header is a failure, never a success;
//   - the host is alive only on an echo reply with sequence 0 and the probe's identifier,
//     and always on one;
//   - nothing after the 8-byte ICMP header changes the verdict.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "net/IcmpMessage.h"

namespace {

constexpr std::uint32_t kTarget = 0x0A000002;  // 10.0.0.2
constexpr std::uint32_t kOther = 0x0A000001;
constexpr IcmpIdentifier kIdentifier{0x34, 0x12};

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
    const IcmpVerdict verdict = ICMP_FilterReply(datagram, raw, source, kTarget, kIdentifier);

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
    const bool ourReply = icmp[0] == 0 && icmp[6] == 0 && icmp[7] == 0 &&
                          icmp[4] == kIdentifier[0] && icmp[5] == kIdentifier[1];
    if ((verdict == IcmpVerdict::Alive) != ourReply)
        Fail("alive does not match an echo reply to this probe");

    // The verdict rests on the ICMP header alone: the same header with the rest cut off
    // or turned over must give the same answer.
    const std::vector<std::uint8_t> bare(datagram.begin(), datagram.begin() + header + 8);
    std::vector<std::uint8_t> flipped = datagram;
    for (std::size_t i = header + 8; i < flipped.size(); ++i)
        flipped[i] = static_cast<std::uint8_t>(~flipped[i]);
    if (ICMP_FilterReply(bare, raw, source, kTarget, kIdentifier) != verdict ||
        ICMP_FilterReply(flipped, raw, source, kTarget, kIdentifier) != verdict)
        Fail("bytes after the ICMP header changed the verdict");
    return 0;
}
