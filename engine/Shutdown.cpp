/*
 * Sends a remote shutdown to each host after a single confirmation and reports each host's result
 * by its index.
 */
#include "engine/Shutdown.h"

#include "net/RemoteShutdown.h"

namespace engine {

ShutdownResult ShutdownHost(std::string_view ipAddr) {
    if (ipAddr.empty()) {
        return {false, {IDS_HOST_ADDRESS_EMPTY, {}}};
    }
    const RemoteShutdownOutcome outcome = CMD_RemoteShutdownWithReason(ipAddr);
    if (!outcome.accepted) {
        return {false, {IDS_SHUTDOWN_FAILED, {outcome.reason}}};
    }
    return {true, {}};
}

bool ShutdownHosts(const std::vector<tHostInfo>& hosts, const ConfirmShutdown& confirm,
                   const ShutdownReport& report) {
    // A missing confirm callback counts as no, so nothing runs without an explicit yes.
    if (!confirm || !confirm()) {
        return false;
    }
    for (std::size_t i = 0; i < hosts.size(); ++i) {
        const ShutdownResult result = ShutdownHost(hosts[i].szIpAddr);
        if (report) {
            // Failures do not stop the loop; the index lets the caller match each result to its
            // host.
            report(i, result);
        }
    }
    return true;
}

}  // namespace engine
