#include "net/MagicPacket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

#include "net/UniqueFd.h"

MagicPacket WOL_BuildMagicPacket(const MacBytes& mac) {
    MagicPacket packet;
    std::fill_n(packet.begin(), 6, std::uint8_t{0xFF});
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

int WOL_SendMagicPacket(std::string_view ipAddr, std::string_view netMask, std::string_view macAddr,
                        std::int32_t port, int* errorCode,
                        std::span<const std::uint8_t> password) {
    int unused = 0;
    int& error = errorCode ? *errorCode : unused;
    error = 0;

    if (ipAddr.empty())
        return kWolNoAddress;
    MacBytes mac{};
    if (NET_ParseMacText(macAddr, mac) != 0)
        return kWolBadMac;

    UniqueFd sock(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP));
    if (!sock) {
        error = errno;
        return kWolNoSocket;
    }
    // Whatever the destination: a netmask of all ones makes it unicast, any other a broadcast.
    const int on = 1;
    if (::setsockopt(sock.Get(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
        error = errno;
        return kWolNoBroadcast;
    }

    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_addr.s_addr = htonl(WOL_Destination(ipAddr, netMask));
    destination.sin_port = htons(static_cast<std::uint16_t>(port & 0xFFFF));

    const std::vector<std::uint8_t> packet = WOL_BuildMagicPacket(mac, password);
    const ssize_t sent =
        ::sendto(sock.Get(), packet.data(), packet.size(), 0,
                 reinterpret_cast<const sockaddr*>(&destination), sizeof destination);
    if (sent != static_cast<ssize_t>(packet.size())) {
        error = sent < 0 ? errno : EMSGSIZE;
        return kWolSendFailed;
    }
    return kWolSent;
}
