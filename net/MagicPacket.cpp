/*
 * Builds Wake-on-LAN magic packets and sends one over UDP to a directed broadcast. WOL_SendWake
 * checks the texts with WOL_CheckWakeTexts, parses the MAC and opens a socket with broadcast
 * permission. It then computes the destination with WOL_Destination and sends the packet with any
 * password appended. Each failed step maps to a WolOutcome and a message, which
 * WOL_SendMagicPacket flattens into a negative result code and an errno.
 */
#include "net/MagicPacket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>

#include "core/base/MessageIds.h"
#include "core/base/SystemError.h"
#include "net/UniqueFd.h"

MagicPacket WOL_BuildMagicPacket(const MacBytes& mac) {
    MagicPacket packet;
    std::fill_n(packet.begin(), 6, std::uint8_t{0xFF});
    // Sixteen copies fill offsets 6 to 101, since (102 - 6) / 6 = 16, and the loop stops when
    // offset reaches 102.
    for (std::size_t offset = 6; offset < packet.size(); offset += mac.size()) {
        std::copy(mac.begin(), mac.end(), packet.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    return packet;
}

std::vector<std::uint8_t> WOL_BuildMagicPacket(const MacBytes& mac,
                                               std::span<const std::uint8_t> password) {
    std::vector<std::uint8_t> bytes(kMagicPacketSize + password.size());
    const MagicPacket packet = WOL_BuildMagicPacket(mac);
    std::copy(packet.begin(), packet.end(), bytes.begin());
    std::copy(password.begin(), password.end(),
              bytes.begin() + static_cast<std::ptrdiff_t>(kMagicPacketSize));
    return bytes;
}

std::uint32_t WOL_Netmask(std::string_view ipAddr, std::string_view netMask) {
    return NET_EffectiveNetmask(NET_ParseIPv4(ipAddr), netMask);
}

std::uint32_t WOL_Destination(std::string_view ipAddr, std::string_view netMask) {
    return NET_BroadcastAddress(NET_ParseIPv4(ipAddr), WOL_Netmask(ipAddr, netMask));
}

Result<WolOutcome> WOL_CheckWakeTexts(std::string_view ipAddr, std::string_view macAddr,
                                      WakeTextOrder order, MacTextRule macRule) {
    MacBytes mac{};
    // With MacTextRule::Present only emptiness counts; a nonzero return from NET_ParseMacText
    // marks a text that does not parse.
    const bool noMac =
        macAddr.empty() || (macRule == MacTextRule::Parses && NET_ParseMacText(macAddr, mac) != 0);
    const Result<WolOutcome> badMac{WolOutcome::BadMac, {IDS_ILLEGAL_MAC_ADDRESS, {}}};
    // MacFirst reports a bad MAC before an empty address; AddressFirst reaches the same MAC
    // refusal only after the address check.
    if (order == WakeTextOrder::MacFirst && noMac)
        return badMac;
    if (ipAddr.empty())
        return {WolOutcome::NoAddress, {IDS_IP_ADDRESS_NOT_SET, {}}};
    if (noMac)
        return badMac;
    return {};
}

namespace {

// A failed step of the socket, in the user's words.
WolSend SocketFailure(WolOutcome outcome, int error, std::int32_t port) {
    WolSend failed;
    failed.outcome = outcome;
    // Only the low 16 bits of port are the real port, so 65536 is refused as port 0 too, and the
    // message names it with its full value.
    failed.error = error;
    // The kernel refuses port 0 as "Invalid argument", which names no field.
    if ((static_cast<std::uint32_t>(port) & 0xFFFFu) == 0)
        failed.message = {IDS_FMT_INVALID_PORT, {std::to_string(port)}};
    else
        failed.message = {IDS_FMT_SENDTO_ERROR, {GetSystemErrorText(error)}};
    return failed;
}

}  // namespace

WolSend WOL_SendWake(std::string_view ipAddr, std::string_view netMask, std::string_view macAddr,
                     std::int32_t port, std::span<const std::uint8_t> password) {
    if (Result<WolOutcome> refused =
            WOL_CheckWakeTexts(ipAddr, macAddr, WakeTextOrder::AddressFirst, MacTextRule::Parses);
        !refused.Succeeded()) {
        // The refusal's outcome and message pass through unchanged; destination, port and error
        // stay 0.
        return {std::move(refused), 0, 0, 0};
    }
    MacBytes mac{};
    NET_ParseMacText(macAddr, mac);  // parses: checked above

    UniqueFd sock(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP));
    if (!sock)
        return SocketFailure(WolOutcome::NoSocket, errno, port);
    // Whatever the destination: a netmask of all ones makes it unicast, any other a broadcast.
    const int on = 1;
    // Without SO_BROADCAST the kernel refuses a send to a broadcast address, so the permission is
    // set before the destination is worked out.
    if (::setsockopt(sock.Get(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0)
        return SocketFailure(WolOutcome::NoBroadcast, errno, port);

    WolSend send;
    send.destination = WOL_Destination(ipAddr, netMask);
    // Example: port 65545 becomes 65545 & 0xFFFF = 9.
    send.port = static_cast<std::uint16_t>(static_cast<std::uint32_t>(port) & 0xFFFFu);
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_addr.s_addr = htonl(send.destination);
    destination.sin_port = htons(send.port);

    const std::vector<std::uint8_t> packet = WOL_BuildMagicPacket(mac, password);
    const ssize_t sent =
        ::sendto(sock.Get(), packet.data(), packet.size(), 0,
                 reinterpret_cast<const sockaddr*>(&destination), sizeof destination);
    // A short send that set no errno is reported as EMSGSIZE.
    if (sent != static_cast<ssize_t>(packet.size()))
        return SocketFailure(WolOutcome::SendFailed, sent < 0 ? errno : EMSGSIZE, port);
    return send;
}

int WOL_SendMagicPacket(std::string_view ipAddr, std::string_view netMask, std::string_view macAddr,
                        std::int32_t port, int* errorCode, std::span<const std::uint8_t> password) {
    const WolSend send = WOL_SendWake(ipAddr, netMask, macAddr, port, password);
    // error stays 0 unless a socket step failed, so a refusal also clears *errorCode.
    if (errorCode)
        *errorCode = send.error;
    return WOL_ResultCode(send.outcome);
}
