#pragma once

#include <sys/stat.h>

#include <utility>

// The calling thread's network namespace (threads may each have entered another one), as
// the device and inode of its /proc entry; {0, 0} when /proc cannot tell.
inline std::pair<dev_t, ino_t> CurrentNetworkNamespace() {
    struct stat info {};
    if (::stat("/proc/thread-self/ns/net", &info) != 0)
        return {0, 0};
    return {info.st_dev, info.st_ino};
}
