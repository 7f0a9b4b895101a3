#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

// A process's capability sets as the kernel reports them in /proc/<pid>/status: an oracle
// of its own, apart from the capget the code under test uses.
struct StatusCapabilities {
    std::uint64_t inheritable = 0;
    std::uint64_t permitted = 0;
    std::uint64_t effective = 0;
    std::uint64_t ambient = 0;

    bool Empty() const { return (inheritable | permitted | effective | ambient) == 0; }
    friend bool operator==(const StatusCapabilities&, const StatusCapabilities&) = default;
};

// The sets of a status text; empty when one of the four lines is missing.
std::optional<StatusCapabilities> ParseStatusCapabilities(const std::string& statusText);

// The sets of a running process, read from /proc/<pid>/status.
std::optional<StatusCapabilities> ReadStatusCapabilities(pid_t pid);

// "CapInh=... CapPrm=... CapEff=... CapAmb=..." for failure messages.
std::string Describe(const StatusCapabilities& sets);

// The number of threads a running process has (the Threads line); 0 when unreadable.
int ReadThreadCount(pid_t pid);
