/*
 * Writes one host's presence answer as a single JSON line for check, with each text escaped by
 * JsonString and null where no source or MAC is known.
 */
#include "engine/PresenceJson.h"

#include "core/base/Address.h"
#include "engine/Json.h"

namespace engine {

std::string PresenceJson(const tHostInfo& host, const PresenceAnswer& answer) {
    const std::string by = PresenceSourceText(answer);
    std::string line = "{\"address\":" + JsonString(host.szIpAddr);
    line += ",\"name\":" + JsonString(host.szHostName);
    line += ",\"state\":" + JsonString(PresenceWord(answer.state));
    line += ",\"by\":" + (by.empty() ? std::string("null") : JsonString(by));
    line += ",\"mac\":" + (answer.mac ? JsonString(NET_FormatMac(*answer.mac)) : "null");
    line += "}\n";
    return line;
}

}  // namespace engine
