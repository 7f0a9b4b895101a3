/*
 * Opens AF_PACKET datagram sockets for ARP, one per interface, with a kernel filter that passes
 * only replies, and hands them out either from a reserve filled earlier or freshly opened.
 * ARP_ReserveSockets opens sockets while the process can still do so and stores them under
 * ReservedKind::Arp keyed by interface index. ARP_TakeSocket takes from that reserve first and
 * falls back to ARP_OpenSocket. ARP_SocketAvailable tests the same two sources without taking
 * anything.
 */
#include "net/ArpSocket.h"

#include <arpa/inet.h>
#include <linux/filter.h>
#include <linux/if_ether.h>
#include <linux/if_packet.h>
#include <sys/socket.h>

#include <cerrno>
#include <utility>

#include "net/SocketReserve.h"

namespace {

// Keeps ARP replies (operation 2 at offset 6 of the payload) and drops everything else in
// the kernel, above all the requests a sweep sends by the thousand.
bool FilterReplies(int fd) {
    static sock_filter code[] = {
        BPF_STMT(BPF_LD | BPF_H | BPF_ABS, 6),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 2, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, 0xFFFF),
        BPF_STMT(BPF_RET | BPF_K, 0),
    };
    // The program length counts instructions, four here, not bytes; SOCK_DGRAM makes each packet
    // start at the ARP header, so the filter's offset needs no Ethernet header.
    const sock_fprog program{static_cast<unsigned short>(sizeof code / sizeof code[0]), code};
    return ::setsockopt(fd, SOL_SOCKET, SO_ATTACH_FILTER, &program, sizeof program) == 0;
}

}  // namespace

UniqueFd ARP_OpenSocket(int interfaceIndex, int* error) {
    // Copies errno right after the failing call, so the value reported is that call's own.
    const auto fail = [&]() {
        if (error)
            *error = errno;
        return UniqueFd();
    };
    UniqueFd fd(::socket(AF_PACKET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, htons(ETH_P_ARP)));
    if (!fd)
        return fail();
    // Older kernels lack it; the filter drops the socket's own requests there too.
    const int one = 1;
    (void)::setsockopt(fd.Get(), SOL_PACKET, PACKET_IGNORE_OUTGOING, &one, sizeof one);
    if (!FilterReplies(fd.Get()))
        return fail();
    sockaddr_ll local{};
    local.sll_family = AF_PACKET;
    local.sll_protocol = htons(ETH_P_ARP);
    local.sll_ifindex = interfaceIndex;
    if (::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
        return fail();
    if (error)
        *error = 0;
    return fd;
}

int ARP_ReserveSockets(const std::vector<int>& interfaceIndexes) {
    int number = 0;
    for (const int index : interfaceIndexes) {
        // Interfaces whose socket fails to open are skipped silently; only the count shows it.
        if (UniqueFd fd = ARP_OpenSocket(index)) {
            NET_KeepReservedSocket(ReservedKind::Arp, index, std::move(fd));
            ++number;
        }
    }
    return number;
}

bool ARP_SocketAvailable(int interfaceIndex) {
    // Without a reserved socket, this opens one and closes it at once, purely as a test.
    return NET_HoldsReservedSocket(ReservedKind::Arp, interfaceIndex) ||
           ARP_OpenSocket(interfaceIndex).IsOpen();
}

UniqueFd ARP_TakeSocket(int interfaceIndex, int* error) {
    if (UniqueFd fd = NET_TakeReservedSocket(ReservedKind::Arp, interfaceIndex)) {
        // A reserved socket reports no error, matching a successful open.
        if (error)
            *error = 0;
        return fd;
    }
    return ARP_OpenSocket(interfaceIndex, error);
}
