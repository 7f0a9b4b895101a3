#pragma once

#include <poll.h>

#include <chrono>
#include <memory>

#include "net/IcmpChannel.h"

// The two kinds of channel behind ICMP_Init. Each returns nullptr and sets *error to the
// errno of the failed step when it cannot open.
std::unique_ptr<IcmpChannel> OpenRawIcmpChannel(int* error);
std::unique_ptr<IcmpChannel> OpenDatagramIcmpChannel(int* error);

// A random identifier for a channel whose socket does not choose its own (a raw socket
// sees every echo reply, so the identifier must not be guessable from the process id).
IcmpIdentifier RandomIcmpIdentifier();

// Sets the options both kinds share: time-to-live 30 for outgoing packets. 0 or an errno.
int ConfigureIcmpSocket(int fd);

// ppoll until the deadline: the number of ready descriptors, 0 when the deadline passed,
// -1 when waiting failed. Interrupted waits resume with the time that is left. A deadline
// that has passed still looks once at what is ready: a thread that comes late (a loaded
// machine) must not take an answer that arrived in time for silence.
int PollUntil(pollfd* fds, nfds_t count, std::chrono::steady_clock::time_point deadline);
