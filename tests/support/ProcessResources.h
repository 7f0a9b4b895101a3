#pragma once

#include <cstddef>
#include <string>

// What this process holds right now, for tests and benchmarks that check that repeated work
// gives back everything it takes.
struct ProcessResources {
    int descriptors = 0;         // entries of /proc/self/fd
    int threads = 0;             // entries of /proc/self/task
    std::size_t heapBytes = 0;   // bytes of live heap blocks (the sanitizer's count under one)
    std::size_t residentKb = 0;  // VmRSS

    static ProcessResources Now();
    std::string Describe() const;  // "fds 7, threads 2, heap 123456 B, rss 20480 kB"
};
