#include "net/IcmpSocketReserve.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <mutex>
#include <utility>
#include <vector>

#include "net/NetworkNamespace.h"

namespace {

struct ReservedSocket {
    std::pair<dev_t, ino_t> networkNamespace;
    UniqueFd fd;
};

// Process-wide like the capability it stands for.
struct Reserve {
    std::mutex mutex;
    std::vector<ReservedSocket> sockets;
};

Reserve& TheReserve() {
    static Reserve reserve;
    return reserve;
}

}  // namespace

int ICMP_ReserveRawSockets(int count, int* error) {
    const auto here = CurrentNetworkNamespace();
    std::vector<ReservedSocket> opened;
    for (int i = 0; i < count; ++i) {
        UniqueFd fd(::socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP));
        if (!fd) {
            if (error)
                *error = errno;
            break;
        }
        opened.push_back({here, std::move(fd)});
    }
    const int number = static_cast<int>(opened.size());
    if (number == count && error)
        *error = 0;
    Reserve& reserve = TheReserve();
    std::lock_guard lock(reserve.mutex);
    for (ReservedSocket& socket : opened)
        reserve.sockets.push_back(std::move(socket));
    return number;
}

UniqueFd ICMP_TakeReservedRawSocket() {
    Reserve& reserve = TheReserve();
    std::lock_guard lock(reserve.mutex);
    if (reserve.sockets.empty())
        return {};
    const auto here = CurrentNetworkNamespace();
    for (auto it = reserve.sockets.begin(); it != reserve.sockets.end(); ++it) {
        if (it->networkNamespace == here) {
            UniqueFd fd = std::move(it->fd);
            reserve.sockets.erase(it);
            return fd;
        }
    }
    return {};
}
