#include "cli/Privilege.h"

#include <linux/capability.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

#include "core/base/SystemError.h"
#include "net/ArpSocket.h"
#include "net/IcmpSocketReserve.h"
#include "net/ProcessPrivileges.h"

namespace cli {
namespace {

bool Restrict(Console& console, std::uint64_t keep) {
    const PrivilegeChange change = RestrictCapabilities(keep);
    if (change.outcome != PrivilegeChange::Outcome::Failed)
        return true;
    console.Error("cannot give up the capabilities this program was started with: " +
                  GetSystemErrorText(change.error));
    return false;
}

// At most half of the descriptors a process may open: the command still needs its own
// (magic packet sockets, settings file, started programs' pipes). Probes beyond them use
// the datagram socket or the ping command.
int ReservableSockets() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 512;
    return static_cast<int>(std::min<rlim_t>(limit.rlim_cur / 2, 1 << 16));
}

}  // namespace

bool KeepOnlyRawIcmpPrivilege(Console& console) {
    return Restrict(console, CapabilityMask(CAP_NET_RAW));
}

bool DropPrivilege(Console& console) {
    return Restrict(console, 0);
}

bool DropPrivilegeAfterOpeningProbes(Console& console, const Options& options, int channels,
                                     const std::vector<int>& arpInterfaces) {
    // Only a capability that is about to go needs sockets opened ahead: root keeps its own
    // and opens its sockets when it needs them.
    const auto held = ReadCapabilities();
    const bool rawGoes = held && HoldsForeignPrivilege(::getuid(), *held) &&
                         (held->effective & CapabilityMask(CAP_NET_RAW)) != 0;
    if (options.NO_EXTERNAL_COMMAND == 1 && rawGoes)
        ICMP_ReserveRawSockets(std::min(channels, ReservableSockets()));
    if (rawGoes)
        ARP_ReserveSockets(arpInterfaces);
    return DropPrivilege(console);
}

}  // namespace cli
