/*
 * Crafts ICMP messages that must not count as answers to the client's probes, and reads the ICMP
 * counters of the calling thread's network namespace from /proc.
 */
#include "tests/support/UnrelatedIcmp.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "core/base/Address.h"
#include "net/IcmpMessage.h"

std::vector<CraftedIcmp> UnrelatedIcmp(const TestLan& lan) {
    const IcmpIdentifier ours = ICMP_ProcessIdentifier();
    // XOR with nonzero bytes changes each byte of our identifier, so otherId never equals it.
    const std::uint8_t otherId[2] = {static_cast<std::uint8_t>(ours[0] ^ 0x5A),
                                     static_cast<std::uint8_t>(ours[1] ^ 0xA5)};
    const std::vector<std::uint8_t> echoData(kEchoDataSize, kEchoDataByte);
    const std::uint32_t mute = NET_ParseIPv4(lan.Mute().address);
    const std::uint32_t alpha = NET_ParseIPv4(lan.Alpha().address);
    const std::uint32_t absent = NET_ParseIPv4(TestLan::kAbsentAddress);
    const std::uint32_t stranger = NET_ParseIPv4("10.1.1.77");
    const auto reply = [&](std::uint8_t id0, std::uint8_t id1, std::uint8_t seq) {
        // An echo reply: type 0, code 0, the identifier bytes, a zero high sequence byte and seq,
        // with the probes' data.
        return MakeIcmp(0, 0, {id0, id1, 0, seq}, echoData);
    };
    return {
        {mute, reply(otherId[0], otherId[1], 0)},
        {mute, reply(otherId[0], otherId[1], 7)},
        {mute, MakeIcmp(11, 0, {0, 0, 0, 0})},
        {absent, reply(otherId[0], otherId[1], 0)},
        {alpha, reply(otherId[0], otherId[1], 0)},
        {stranger, reply(ours[0], ours[1], 0)},
        {stranger, MakeIcmp(3, 1, {0, 0, 0, 0})},
        {mute, MakeIcmp(8, 0, {0x12, 0x34, 0, 1}, echoData)},
    };
}

long IcmpCountHere(const std::string& counter) {
    // thread-self rather than self, so the counters are those of the calling thread's namespace,
    // which RunIn may have changed.
    std::ifstream snmp("/proc/thread-self/net/snmp");
    std::string names;
    std::string values;
    while (std::getline(snmp, names) && std::getline(snmp, values)) {
        // Lines come in pairs of names and values with the same prefix; "IcmpMsg:" fails this
        // test. "Icmp: InMsgs InErrors" with "Icmp: 45 0" gives 45 for InMsgs, and -1 comes back
        // when the file is unreadable or lacks the counter.
        if (names.rfind("Icmp:", 0) != 0)
            continue;
        std::istringstream nameWords(names.substr(5));
        std::istringstream valueWords(values.substr(5));
        for (std::string name, value; nameWords >> name && valueWords >> value;) {
            if (name == counter)
                return std::stol(value);
        }
    }
    return -1;
}

long IcmpMessagesReceived() {
    return IcmpCountHere("InMsgs");
}
