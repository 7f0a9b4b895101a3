#pragma once

#include "net/UniqueFd.h"

// Raw ICMP sockets opened ahead, while the process still holds CAP_NET_RAW, for channels
// opened after it has given the capability up: a process that probes over ICMP opens what
// it needs first and drops its privilege before it reads a reply or starts a program.
// Each socket belongs to the network namespace it was opened in.

// Opens count raw ICMP sockets in the calling thread's network namespace and keeps them.
// The number opened; when it falls short, *error (when given) holds the errno of the
// first socket that did not open.
int ICMP_ReserveRawSockets(int count, int* error = nullptr);

// A reserved socket of the calling thread's namespace, handed over once; an empty one
// when none is left.
UniqueFd ICMP_TakeReservedRawSocket();
