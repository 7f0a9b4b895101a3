/*
 * Opens raw ICMP sockets while the process can still do so and keeps them in the shared reserve
 * under the RawIcmp kind, from which a later take hands one back.
 */
#include "net/IcmpSocketReserve.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>

#include "net/SocketReserve.h"

int ICMP_ReserveRawSockets(int count, int* error) {
    int number = 0;
    for (; number < count; ++number) {
        UniqueFd fd(::socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP));
        if (!fd) {
            if (error)
                *error = errno;
            // Sockets opened before the failure stay reserved.
            return number;
        }
        NET_KeepReservedSocket(ReservedKind::RawIcmp, 0, std::move(fd));
    }
    if (error)
        *error = 0;
    return number;
}

UniqueFd ICMP_TakeReservedRawSocket() {
    return NET_TakeReservedSocket(ReservedKind::RawIcmp, 0);
}
