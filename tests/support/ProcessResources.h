#pragma once

#include <cstddef>
#include <string>

// What this process holds right now, for tests and benchmarks that check that repeated work
// gives back everything it takes.
struct ProcessResources {
    int descriptors = 0;  // entries of /proc/self/fd
    int threads = 0;      // entries of /proc/self/task, once their count has settled
    // Bytes of live heap blocks (the sanitizer's count under one). Exact with glibc's malloc
    // only when its per-thread caches are off (GLIBC_TUNABLES=glibc.malloc.tcache_count=0):
    // a block freed into such a cache still counts as in use.
    std::size_t heapBytes = 0;
    std::size_t residentKb = 0;  // VmRSS

    static ProcessResources Now();
    std::string Describe() const;  // "fds 7, threads 2, heap 123456 B, rss 20480 kB"
};
