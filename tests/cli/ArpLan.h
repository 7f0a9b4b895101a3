#pragma once

#include <set>
#include <string>

#include "tests/support/TestLan.h"

// A /22 on the client's link (10.5.0.0/22, inside its /8) for sweeps that ask by ARP:
// alpha holds 10.5.0.10 and 10.5.1.10 and answers echo; mute holds 10.5.2.10 and
// 10.5.3.10 and ignores it; the client itself holds the last address, 10.5.3.254; every
// other address is silent.
struct ArpLan {
    static constexpr const char* kFirst = "10.5.0.1";
    static constexpr const char* kLast = "10.5.3.254";
    static constexpr const char* kNetmask = "255.255.252.0";

    static void Build(const TestLan& lan) {
        lan.Ip(lan.Alpha().ns, "addr add 10.5.0.10/32 dev eth0\naddr add 10.5.1.10/32 dev eth0\n");
        lan.Ip(lan.Mute().ns, "addr add 10.5.2.10/32 dev eth0\naddr add 10.5.3.10/32 dev eth0\n");
        lan.Ip(lan.Client().ns, "addr add 10.5.3.254/32 dev eth0\n");
    }

    // The collect --format json host lines a sweep must print, without their names (the
    // resolver knows none of these addresses), in address order.
    static std::set<std::string> ExpectedHosts(const TestLan& lan, bool echoOnly) {
        const auto host = [](const std::string& address, const std::string& mac,
                             const std::string& state) {
            return address + " " + mac + " " + state;
        };
        const std::string muteState = echoOnly ? "silent" : "up";
        return {host("10.5.0.10", lan.Alpha().mac, "up"), host("10.5.1.10", lan.Alpha().mac, "up"),
                host("10.5.2.10", lan.Mute().mac, muteState),
                host("10.5.3.10", lan.Mute().mac, muteState),
                host("10.5.3.254", lan.Client().mac, "up")};
    }
};
