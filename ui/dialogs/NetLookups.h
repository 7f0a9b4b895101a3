#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "net/MacLookup.h"
#include "net/Resolver.h"

// The look-ups the tool dialogs make, the system's own unless a test puts others in (for
// example the same functions run inside a network namespace of its own).
struct NetLookups {
    std::function<std::optional<std::string>(std::string_view)> hostAddress = NET_GetHostAddress;
    std::function<std::optional<std::string>(std::uint32_t)> hostName = NET_GetHostName;
    std::function<std::optional<std::string>(std::string_view)> macAddress = NET_GetMacAddress;
};
