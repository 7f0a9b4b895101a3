#include "net/MacLookup.h"

#include "core/base/Address.h"
#include "net/LocalAdapters.h"
#include "net/NeighbourTable.h"

namespace {

// The kernel gives up after 3 solicitations a second apart; the bound only guards against
// a table that never reports.
constexpr std::chrono::milliseconds kResolutionBound{5000};

}  // namespace

std::optional<std::string> NET_GetMacAddress(std::string_view address) {
    const std::uint32_t parsed = NET_ParseIPv4(address);
    const std::string canonical = NET_FormatIPv4(parsed);
    if (auto own = NET_GetLocalMacAddress(canonical))
        return own;
    const auto mac = NET_ResolveNeighbour(parsed, kResolutionBound);
    if (!mac)
        return std::nullopt;
    return NET_FormatMac(*mac);
}
