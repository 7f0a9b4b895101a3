/*
 * Sorts local links into those that collect can sweep with its own ARP requests and those left to
 * the kernel's neighbour table, then turns each group into a note for standard error.
 */
#include "cli/SweepWay.h"

#include <unistd.h>

#include <string>

#include "net/ArpSocket.h"

namespace cli {
namespace {

// readlink writes no terminating NUL, so the returned length builds the string; on failure the
// bare program name is used.
std::string ProgramPath() {
    char buffer[4096];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : "nudgerctl";
}

}  // namespace

std::vector<int> ArpInterfaces(const std::vector<LocalLink>& links) {
    std::vector<int> interfaces;
    for (const LocalLink& link : links)
        if (link.hasMac)
            interfaces.push_back(link.interfaceIndex);
    return interfaces;
}

std::vector<std::string> SweepWayNotes(const std::vector<LocalLink>& links, int arpPerSecond) {
    std::vector<std::string> notes;
    std::string byArp, paced;
    for (const LocalLink& link : links) {
        // A link counts as ARP only when it has a MAC and ARP_SocketAvailable reports an open
        // socket on its interface; every other link is paced.
        std::string& names =
            link.hasMac && ARP_SocketAvailable(link.interfaceIndex) ? byArp : paced;
        // Joins names with ", ": eth0 then wlan0 gives "eth0, wlan0".
        names += (names.empty() ? "" : ", ") + link.interfaceName;
    }
    if (!byArp.empty()) {
        notes.push_back("collect: asks by ARP itself on " + byArp + ", at most " +
                        std::to_string(arpPerSecond) +
                        " requests a second (ARP_REQUESTS_PER_SECOND)");
    }
    if (!paced.empty()) {
        notes.push_back(
            "collect: on " + paced +
            " each address goes through the kernel's neighbour table, paced to the room "
            "it has; with CAP_NET_RAW nudgerctl asks by ARP itself, many times faster "
            "(sudo setcap cap_net_raw+ep " +
            ProgramPath() + ")");
    }
    return notes;
}

}  // namespace cli
