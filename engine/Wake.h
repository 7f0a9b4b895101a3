#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/HostInfo.h"
#include "core/base/Result.h"
#include "engine/Relay.h"
#include "engine/RelaySsh.h"
#include "engine/Texts.h"

// Waking hosts: the checks of a host's texts, the class netmask for an empty netmask, the
// other-network question (CHECK_NETWORK_SEGMENT) and the magic packet, with one result per
// host that says what to show.
namespace engine {

// How a wake of several hosts goes on. The two front ends differ on purpose: the window wakes
// host by host as the user watches; a script gets all of a wake or, on a refusal, none of it.
enum class WakeWalk {
    // The window's Wakeup command: host by host in order. A missing MAC or address text ends
    // the whole command before that host; any other refusal or failure stops the walk there.
    HostByHost,
    // nudgerctl: every host's texts are checked, then every other-network question is asked,
    // before the first packet. Any refusal sends nothing; a failed send does not stop the rest.
    AllCheckedFirst,
};

// Asked for a host outside the local segment; true sends to it.
using AskOtherNetwork = std::function<bool(const tHostInfo& host)>;

enum class WakeOutcome {
    Sent,
    MissingField,  // a check of the walk refused the host's texts before its wake began
    Refused,       // the wake of the host refused an empty address or MAC text
    Declined,      // the other-network question was not answered yes
    Failed,        // the packet could not be sent (or its MAC text does not parse)
};

// The wake of one host: its outcome and what to show (none for Sent and Declined).
struct HostWake : Result<WakeOutcome> {
    std::size_t index = 0;          // of the host in the list given
    std::uint32_t destination = 0;  // Sent: the address the packet went to (host order)
    std::uint16_t port = 0;         // Sent: its UDP port
    int sendResult = 0;             // WOL_SendMagicPacket's result, when it was called
    std::string relay = {};         // the relay that sent it (or failed to); empty: local
};

struct WakeRules {
    std::int32_t portNo = 7;           // PORT_NO: its low 16 bits are the UDP port
    bool checkNetworkSegment = false;  // CHECK_NETWORK_SEGMENT
    WakeWalk walk = WakeWalk::HostByHost;
    // nudgerctl also refuses, in the checks before anything is sent, a MAC text or a SecureOn
    // password that does not parse; the window's command leaves that to the send, which
    // refuses them with the same texts.
    bool refuseUnparsableMacFirst = false;
    // This machine's address for the segment check; empty: NET_GetLocalAddress.
    std::function<std::uint32_t()> localAddress;
    // Subnets woken through a relay ([RELAY]): a host inside one is woken by nudgerctl on
    // its relay, and never asked about as another network. Empty: every wake is local.
    RelayTable relays;
    RelayTimes relayTimes;
    // Runs a relayed wake, which waits on ssh for up to relayTimes.deadline; empty: in the
    // calling thread. The window runs it on a thread of its own and goes on painting.
    std::function<HostWake(const std::function<HostWake()>& wake)> runRelayed;
};

struct WakeReport {
    std::vector<HostWake> hosts;  // the hosts the walk reached, in the order it reached them
    // HostByHost: a missing MAC or address text ended the command (the window then leaves
    // DEFAULT_HOST alone).
    bool endedByMissingField = false;
};

// Wakes the hosts as the rules say.
WakeReport WakeHosts(const std::vector<tHostInfo>& hosts, const WakeRules& rules,
                     const AskOtherNetwork& ask);

// The wake of one host: empty address, then empty MAC (each refused, WOL_CheckWakeTexts), the
// class netmask for an empty netmask (for this wake only), the other-network question, the
// packet.
HostWake WakeupHost(const tHostInfo& host, const WakeRules& rules, const AskOtherNetwork& ask);

// One magic packet with PORT_NO (and the SecureOn password after it, when given); a failure
// comes with WOL_SendWake's message.
HostWake SendMagicPacket(std::string_view ipAddr, std::string_view netMask,
                         std::string_view macAddr, std::int32_t portNo,
                         std::span<const std::uint8_t> password = {});

// The other-network question about host: otherNetworkText (IDS_OTHER_NETWORK in some language)
// with the host's name as %1 and its address as %2.
std::string OtherNetworkQuestion(const tHostInfo& host, std::string_view otherNetworkText);

}  // namespace engine
