#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>

// The capabilities a process holds, and giving them up. A program file may carry
// capabilities (setcap) and a wrapper may pass some on; a process started by a user other
// than root keeps only those it needs, and passes none to the programs it starts.

// Capability sets as bit masks: bit n is capability n of <linux/capability.h>.
struct CapabilitySets {
    std::uint64_t effective = 0;
    std::uint64_t permitted = 0;
    std::uint64_t inheritable = 0;

    friend bool operator==(const CapabilitySets&, const CapabilitySets&) = default;
};

constexpr std::uint64_t CapabilityMask(int capability) {
    return std::uint64_t{1} << capability;
}

// Whether a process of realUid holding held has something to give up. Root keeps what it
// holds: its programs get every capability back at their start anyway.
bool HoldsForeignPrivilege(uid_t realUid, const CapabilitySets& held);

// The sets that keep only the capabilities in keep: effective and permitted narrowed to
// them, nothing inheritable (no program started later inherits any).
CapabilitySets NarrowedTo(const CapabilitySets& held, std::uint64_t keep);

// The calling thread's sets (capget); empty on failure.
std::optional<CapabilitySets> ReadCapabilities();

// What RestrictCapabilities did.
struct PrivilegeChange {
    enum class Outcome {
        Kept,      // nothing to give up (root, or nothing held)
        Narrowed,  // gave up everything outside keep
        Failed,    // could not: error says why; the process holds what it held
    };
    Outcome outcome = Outcome::Kept;
    int error = 0;  // errno of the failed step
};

// Gives up every capability outside keep and empties the inheritable and ambient sets,
// when HoldsForeignPrivilege says so for the real user. The bounding set is left as it
// is: it limits what other program files may grant, it grants nothing itself. No new
// privileges is not set either: it would also take the ping command's own file
// capability, which a probe may need.
//
// Capabilities belong to a thread: call this while the process has one thread only (it
// fails with EBUSY otherwise, rather than leave other threads privileged).
PrivilegeChange RestrictCapabilities(std::uint64_t keep);
