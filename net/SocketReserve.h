#pragma once

#include "net/UniqueFd.h"

// Sockets opened ahead, while the process still holds CAP_NET_RAW, for the probes that run
// after it has given the capability up; process-wide, like the capability they stand for.
// Each socket belongs to the network namespace it was opened in and is handed out only
// there, once, by a key of its kind's own (the interface of an ARP socket; 0 for ICMP).
enum class ReservedKind { RawIcmp, Arp };

// Keeps fd for the calling thread's namespace.
void NET_KeepReservedSocket(ReservedKind kind, int key, UniqueFd fd);
// A kept socket of the calling thread's namespace, handed over once; empty when none is left.
UniqueFd NET_TakeReservedSocket(ReservedKind kind, int key);
// Whether one is kept (without taking it).
bool NET_HoldsReservedSocket(ReservedKind kind, int key);
