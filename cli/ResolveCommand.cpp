// resolve: the address, name and MAC look-ups of the window's tool dialogs.
#include <optional>
#include <string>

#include "cli/Commands.h"
#include "core/base/Address.h"
#include "engine/Texts.h"
#include "net/MacLookup.h"
#include "net/Resolver.h"

namespace cli {

int RunResolve(Context& context, const ResolveArgs& args) {
    Console& console = context.console;
    // Without flags, all three values print with labels; with flags, only the values asked for
    // print, bare, one per line.
    const bool all = !args.address && !args.name && !args.mac;
    // A dotted address needs no look-up; a name goes to the resolver.
    const std::optional<std::string> address = NET_GetHostAddress(args.target);
    // An unresolvable target ends the command at once, since both the name and MAC look-ups need
    // the address.
    if (!address) {
        console.Error(args.target + ": " + engine::English(engine::IDS_IP_ADDRESS_NOT_FOUND));
        return kExitFailed;
    }
    int status = kExitOk;
    // The labels are padded to one width, so the values line up in a column.
    const auto show = [&](const char* label, const std::string& value) {
        console.Data(all ? std::string(label) + "  " + value + "\n" : value + "\n");
    };
    if (all || args.address)
        show("address", *address);
    if (all || args.name) {
        // A failed name look-up does not stop the MAC look-up; it only sets the exit status.
        if (const std::optional<std::string> name = NET_GetHostName(NET_ParseIPv4(*address))) {
            show("name   ", *name);
        } else {
            console.Error(*address + ": " + engine::English(engine::IDS_HOST_NAME_NOT_FOUND));
            status = kExitFailed;
        }
    }
    if (all || args.mac) {
        if (const std::optional<std::string> mac = NET_GetMacAddress(*address)) {
            show("mac    ", *mac);
        } else {
            console.Error(*address + ": " + engine::English(engine::IDS_MAC_NOT_FOUND));
            status = kExitFailed;
        }
    }
    return status;
}

}  // namespace cli
