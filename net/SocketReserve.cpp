/*
 * Keeps sockets in one process-wide list guarded by a mutex. Each is tagged with the network
 * namespace current when it was kept, its kind and its key. Taking one moves its descriptor out
 * and erases the entry, so each is handed out once.
 */
#include "net/SocketReserve.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "net/NetworkNamespace.h"

namespace {

struct ReservedSocket {
    std::pair<dev_t, ino_t> networkNamespace;
    ReservedKind kind;
    int key = 0;
    UniqueFd fd;
};

struct Reserve {
    std::mutex mutex;
    std::vector<ReservedSocket> sockets;
};

Reserve& TheReserve() {
    // A function-local static is built once, on first use, even when several threads ask at once.
    static Reserve reserve;
    return reserve;
}

// The kept socket for kind and key in the calling thread's namespace; end() when none.
std::vector<ReservedSocket>::iterator Find(Reserve& reserve, ReservedKind kind, int key) {
    const auto here = CurrentNetworkNamespace();
    return std::find_if(reserve.sockets.begin(), reserve.sockets.end(), [&](const auto& socket) {
        return socket.networkNamespace == here && socket.kind == kind && socket.key == key;
    });
}

}  // namespace

void NET_KeepReservedSocket(ReservedKind kind, int key, UniqueFd fd) {
    // Read before locking, so the namespace look-up runs outside the lock; a second socket for the
    // same kind, key and namespace is added beside the first, and Find returns the earlier one.
    const auto here = CurrentNetworkNamespace();
    Reserve& reserve = TheReserve();
    std::lock_guard lock(reserve.mutex);
    reserve.sockets.push_back({here, kind, key, std::move(fd)});
}

UniqueFd NET_TakeReservedSocket(ReservedKind kind, int key) {
    Reserve& reserve = TheReserve();
    std::lock_guard lock(reserve.mutex);
    const auto found = Find(reserve, kind, key);
    if (found == reserve.sockets.end())
        return {};
    UniqueFd fd = std::move(found->fd);
    reserve.sockets.erase(found);
    return fd;
}

bool NET_HoldsReservedSocket(ReservedKind kind, int key) {
    Reserve& reserve = TheReserve();
    std::lock_guard lock(reserve.mutex);
    return Find(reserve, kind, key) != reserve.sockets.end();
}
