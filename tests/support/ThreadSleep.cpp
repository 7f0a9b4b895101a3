/*
 * Reads a thread's current system call from /proc to tell whether it sleeps in futex(2), and on
 * which address.
 */
#include "tests/support/ThreadSleep.h"

#include <sys/syscall.h>

#include <fstream>
#include <string>

std::optional<std::uintptr_t> FutexSleptOn(pid_t tid) {
    // "202 0x7f12... 0x89 ..." while blocked in futex(2); "running" while it runs.
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/syscall");
    long number = -1;
    std::string address;
    // The first field is the call number and the second its first argument, the futex address; the
    // word "running" fails the number read.
    if (!(in >> number >> address) || number != SYS_futex)
        return std::nullopt;
    return static_cast<std::uintptr_t>(std::stoull(address, nullptr, 16));
}

bool SleepsInside(pid_t tid, const void* object, std::size_t size) {
    const std::optional<std::uintptr_t> word = FutexSleptOn(tid);
    const auto begin = reinterpret_cast<std::uintptr_t>(object);
    return word && *word >= begin && *word < begin + size;
}
