#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>

// The futex word a thread of this process sleeps on (a lock or a condition variable it
// waits for), read from /proc/self/task/<tid>/syscall; nothing while the thread runs or
// sleeps in any other call. Lets a test wait until a thread has reached a wait of its own,
// where no post or report says so.
std::optional<std::uintptr_t> FutexSleptOn(pid_t tid);

// True when that word lies inside the object at [object, object + size).
bool SleepsInside(pid_t tid, const void* object, std::size_t size);
