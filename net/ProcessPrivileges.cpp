/*
 * Reads and writes the calling thread's capability sets through the raw capget and capset calls,
 * whose 64 capability bits travel as two 32-bit words per set. RestrictCapabilities reads the sets
 * and decides with HoldsForeignPrivilege and NarrowedTo whether anything is to be given up. Only
 * then, in a single-threaded process, does it clear the ambient set, write the narrowed sets and
 * read them back to check.
 */
#include "net/ProcessPrivileges.h"

#include <dirent.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace {

using CapabilityData = __user_cap_data_struct[_LINUX_CAPABILITY_U32S_3];

std::uint64_t Join(std::uint32_t low, std::uint32_t high) {
    // Word 0 holds capabilities 0 to 31, and word 1 holds capabilities 32 to 63.
    return std::uint64_t{high} << 32 | low;
}

// The threads of this process; -1 when /proc cannot tell.
int ThreadCount() {
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks)
        return -1;
    int count = 0;
    while (const dirent* entry = ::readdir(tasks)) {
        // Skips the . and .. entries; every other entry is one thread.
        if (entry->d_name[0] != '.')
            ++count;
    }
    ::closedir(tasks);
    return count;
}

int WriteCapabilities(const CapabilitySets& sets) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    CapabilityData data{};
    for (int word = 0; word < 2; ++word) {
        const int shift = 32 * word;
        data[word].effective = static_cast<std::uint32_t>(sets.effective >> shift);
        data[word].permitted = static_cast<std::uint32_t>(sets.permitted >> shift);
        data[word].inheritable = static_cast<std::uint32_t>(sets.inheritable >> shift);
    }
    // Returns 0 on success, else the errno of capset, so the caller can report it.
    return ::syscall(SYS_capset, &header, data) == 0 ? 0 : errno;
}

}  // namespace

bool HoldsForeignPrivilege(uid_t realUid, const CapabilitySets& held) {
    if (realUid == 0)
        return false;
    return held.effective != 0 || held.permitted != 0 || held.inheritable != 0;
}

CapabilitySets NarrowedTo(const CapabilitySets& held, std::uint64_t keep) {
    CapabilitySets narrowed;
    narrowed.permitted = held.permitted & keep;
    // Effective cannot exceed permitted; for example, permitted 0b110 with keep 0b010 leaves
    // permitted 0b010, and an effective 0b100 becomes 0.
    narrowed.effective = held.effective & narrowed.permitted;
    return narrowed;
}

std::optional<CapabilitySets> ReadCapabilities() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    CapabilityData data{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return std::nullopt;
    CapabilitySets sets;
    sets.effective = Join(data[0].effective, data[1].effective);
    sets.permitted = Join(data[0].permitted, data[1].permitted);
    sets.inheritable = Join(data[0].inheritable, data[1].inheritable);
    return sets;
}

PrivilegeChange RestrictCapabilities(std::uint64_t keep) {
    const auto held = ReadCapabilities();
    if (!held)
        return {PrivilegeChange::Outcome::Failed, errno};
    if (!HoldsForeignPrivilege(::getuid(), *held))
        return {};
    const CapabilitySets wanted = NarrowedTo(*held, keep);
    // Equality also needs inheritable to be empty already, since NarrowedTo never keeps any.
    if (wanted == *held)
        return {};
    if (const int threads = ThreadCount(); threads != 1)
        return {PrivilegeChange::Outcome::Failed, threads < 0 ? errno : EBUSY};

    // Ambient capabilities would reach every program started from here on. Kernels
    // without them refuse the call with EINVAL: there is nothing to clear then.
    if (::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0) != 0 && errno != EINVAL)
        return {PrivilegeChange::Outcome::Failed, errno};
    if (const int failed = WriteCapabilities(wanted))
        return {PrivilegeChange::Outcome::Failed, failed};
    // Read back: a change that did not take must not pass for one that did.
    const auto now = ReadCapabilities();
    if (!now)
        return {PrivilegeChange::Outcome::Failed, errno};
    if (*now != wanted)
        return {PrivilegeChange::Outcome::Failed, EPERM};
    return {PrivilegeChange::Outcome::Narrowed, 0};
}
