/*
 * Builds Wake-on-LAN magic packets and tells which known MAC each received datagram wakes.
 */
#include "tests/support/WakePackets.h"

#include <gtest/gtest.h>

#include "core/base/Address.h"

std::vector<std::uint8_t> MagicPacketFor(const std::string& macText) {
    MacBytes mac{};
    // A bad MAC text fails the running test but does not stop it.
    EXPECT_EQ(NET_ParseMacText(macText, mac), 0) << macText;
    // Six 0xFF bytes, then the MAC sixteen times: 6 + 16 × 6 = 102 bytes.
    std::vector<std::uint8_t> packet(6, 0xFF);
    for (int i = 0; i < 16; ++i) {
        packet.insert(packet.end(), mac.begin(), mac.end());
    }
    return packet;
}

std::vector<std::string> WokenMacs(const std::vector<UdpListener::Datagram>& datagrams,
                                   const std::vector<std::string>& known) {
    std::vector<std::string> woken;
    for (const UdpListener::Datagram& datagram : datagrams) {
        std::string which = "?";
        for (const std::string& mac : known) {
            // A later matching known MAC wins; the result has one entry per datagram, in order.
            if (datagram.payload == MagicPacketFor(mac)) {
                which = mac;
            }
        }
        woken.push_back(which);
    }
    return woken;
}
