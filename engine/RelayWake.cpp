/*
 * Wakes a host of a relayed subnet by running nudgerctl wake on the relay over ssh. RelayWake
 * rebuilds the command words from the parsed MAC, address and netmask through RelayWakeWords, and
 * a text that does not parse is refused before any ssh runs. Otherwise it runs the words on the
 * relay and reads the destination and port from the last output line with ParseRelaySentLine. Any
 * other outcome is a Failed wake whose message names the relay.
 */
#include "engine/RelayWake.h"

#include <charconv>
#include <utility>

#include "core/base/Address.h"
#include "net/MagicPacket.h"

namespace engine {
namespace {

std::optional<std::uint32_t> ParseAddress(std::string_view text) {
    const std::uint32_t address = NET_ParseIPv4(text);
    // kAddressNone is also what the broadcast text parses to, so only that exact text may yield
    // it; any other text giving it failed to parse.
    if (address == kAddressNone && text != "255.255.255.255")
        return std::nullopt;
    return address;
}

}  // namespace

std::optional<std::vector<std::string>> RelayWakeWords(std::string_view ipAddr,
                                                       std::string_view netMask,
                                                       std::string_view macAddr) {
    MacBytes mac{};
    const std::optional<std::uint32_t> address = ParseAddress(ipAddr);
    const std::optional<std::uint32_t> netmask = ParseAddress(netMask);
    // All three texts must parse; the caller learns which one failed only through its own check.
    if (NET_ParseMacText(macAddr, mac) != 0 || !address || !netmask)
        return std::nullopt;
    return std::vector<std::string>{"nudgerctl", "wake",
                                    "--mac",     NET_FormatMac(mac),
                                    "--ip",      NET_FormatIPv4(*address),
                                    "--netmask", NET_FormatIPv4(*netmask),
                                    "--yes"};
}

std::optional<RelaySentLine> ParseRelaySentLine(std::string_view line) {
    constexpr std::string_view kSent = ": magic packet sent to ";
    constexpr std::string_view kPort = " port ";
    // The label before the colon is not checked, and the first occurrence of the marker is the one
    // taken.
    const std::size_t sent = line.find(kSent);
    if (sent == std::string_view::npos)
        return std::nullopt;
    const std::string_view rest = line.substr(sent + kSent.size());
    const std::size_t port = rest.find(kPort);
    if (port == std::string_view::npos)
        return std::nullopt;
    const std::string_view addressText = rest.substr(0, port);
    const std::string_view portText = rest.substr(port + kPort.size());
    const std::optional<std::uint32_t> destination = ParseAddress(addressText);
    unsigned number = 0;
    const auto [end, error] =
        std::from_chars(portText.data(), portText.data() + portText.size(), number);
    if (!destination || NET_FormatIPv4(*destination) != addressText || error != std::errc() ||
        end != portText.data() + portText.size() || number > 65535)
        return std::nullopt;
    return RelaySentLine{*destination, static_cast<std::uint16_t>(number)};
}

HostWake RelayWake(const RelayDestination& relay, const RelayTimes& times, std::string_view ipAddr,
                   std::string_view netMask, std::string_view macAddr) {
    HostWake wake;
    wake.relay = relay.Text();
    wake.outcome = WakeOutcome::Failed;
    const std::optional<std::vector<std::string>> words = RelayWakeWords(ipAddr, netMask, macAddr);
    if (!words) {
        // Refused as the relay's nudgerctl would refuse it; an address or a netmask that does
        // not parse counts as no address.
        Result<WolOutcome> refused =
            WOL_CheckWakeTexts(ipAddr, macAddr, WakeTextOrder::MacFirst, MacTextRule::Parses);
        wake.message =
            refused.Succeeded() ? Message{IDS_IP_ADDRESS_NOT_SET, {}} : std::move(refused.message);
        return wake;
    }
    const CapturedRun run = RunOnRelay(relay, times, *words);
    // Success needs both exit status 0 and a sent line as the last line of output; a timed-out run
    // goes to the failure line whatever its status.
    if (!run.timedOut && run.exitCode == 0) {
        if (const std::optional<RelaySentLine> sent =
                ParseRelaySentLine(CMD_LastLine(run.output))) {
            wake.outcome = WakeOutcome::Sent;
            wake.destination = sent->destination;
            wake.port = sent->port;
            return wake;
        }
        const std::string answer = CMD_LastLine(run.output);
        wake.message = RelayFailure(
            relay, answer.empty() ? "no answer from nudgerctl on the relay"
                                  : "unexpected answer from the relay: " + answer.substr(0, 200));
        return wake;
    }
    wake.message = RelayFailure(relay, RelayFailureLine(run, times));
    return wake;
}

}  // namespace engine
