#pragma once

#include <vector>

#include "net/UniqueFd.h"

// Packet sockets (AF_PACKET, ETH_P_ARP) that ask for addresses on a link with ARP of their
// own, leaving the kernel's neighbour table alone. Opening one needs CAP_NET_RAW: a process
// that drops it opens its sockets first (ARP_ReserveSockets), as for raw ICMP. Each socket
// is bound to one interface and filtered to ARP replies, and belongs to the network
// namespace it was opened in.

// Opens the socket of an interface of the calling thread's namespace: non-blocking, bound,
// taking replies only (never its own requests). Empty on failure, *error (when given)
// holding the errno (EPERM without the capability).
UniqueFd ARP_OpenSocket(int interfaceIndex, int* error = nullptr);

// Opens and keeps the sockets of these interfaces; the number opened.
int ARP_ReserveSockets(const std::vector<int>& interfaceIndexes);

// Whether ARP_TakeSocket would give the interface a socket now (without taking it; a
// socket taken meanwhile by another thread makes the answer stale).
bool ARP_SocketAvailable(int interfaceIndex);

// The socket of an interface of the calling thread's namespace: a reserved one (handed
// over once), else one opened now; empty when neither.
UniqueFd ARP_TakeSocket(int interfaceIndex, int* error = nullptr);
