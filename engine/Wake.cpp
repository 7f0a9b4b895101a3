#include "engine/Wake.h"

#include <optional>
#include <string>
#include <utility>

#include "core/base/Address.h"
#include "core/base/SecureOn.h"
#include "engine/RelayWake.h"
#include "net/LocalAddress.h"
#include "net/MagicPacket.h"

namespace engine {
namespace {

// The netmask text a wake uses: the host's own, or the class default of its address.
std::string WakeNetmask(const tHostInfo& host) {
    if (host.szNetMask[0] != '\0') {
        return host.szNetMask;
    }
    return NET_FormatIPv4(WOL_Netmask(host.szIpAddr, host.szNetMask));
}

// The checks a walk makes before a host's wake: the MAC text first, then the address text;
// with refuseUnparsable (nudgerctl) also a MAC text or a SecureOn password that does not parse.
Message MissingField(const tHostInfo& host, bool refuseUnparsable) {
    if (Result<WolOutcome> refused =
            WOL_CheckWakeTexts(host.szIpAddr, host.szMacAddr, WakeTextOrder::MacFirst,
                               refuseUnparsable ? MacTextRule::Parses : MacTextRule::Present);
        !refused.Succeeded()) {
        return std::move(refused.message);
    }
    if (refuseUnparsable && !NET_ParseSecureOn(host.szSecureOn)) {
        return {IDS_SECUREON_INVALID, {}};
    }
    return {};
}

// The local address, looked up once per wake and only when a check needs it.
class LocalAddress {
  public:
    explicit LocalAddress(const std::function<std::uint32_t()>& lookUp) : lookUp_(lookUp) {}
    std::uint32_t Get() {
        if (!address_) {
            address_ = lookUp_ ? lookUp_() : NET_GetLocalAddress();
        }
        return *address_;
    }

  private:
    const std::function<std::uint32_t()>& lookUp_;
    std::optional<std::uint32_t> address_;
};

bool OnOtherNetwork(const tHostInfo& host, const std::string& netMask, LocalAddress& local) {
    return !NET_IsSameSegment(NET_ParseIPv4(host.szIpAddr), NET_ParseIPv4(netMask), local.Get());
}

// The other-network question is for hosts this machine sends to itself: a relay sends on
// the host's own segment.
bool NeedsQuestion(const tHostInfo& host, const WakeRules& rules, LocalAddress& local) {
    return rules.checkNetworkSegment && rules.relays.For(host.szIpAddr) == nullptr &&
           OnOtherNetwork(host, WakeNetmask(host), local);
}

HostWake WakeOf(WakeOutcome outcome, Message message = {}, std::size_t index = 0) {
    HostWake wake;
    wake.outcome = outcome;
    wake.message = std::move(message);
    wake.index = index;
    return wake;
}

HostWake Refusal(int id) {
    return WakeOf(WakeOutcome::Failed, {id, {}});
}

// The packet, from here or from the relay of the host's subnet.
HostWake Send(const tHostInfo& host, const WakeRules& rules) {
    const std::string netMask = WakeNetmask(host);
    const auto password = NET_ParseSecureOn(host.szSecureOn);
    if (!password) {
        return Refusal(IDS_SECUREON_INVALID);
    }
    if (const RelayRoute* relay = rules.relays.For(host.szIpAddr)) {
        // The relay's nudgerctl would take it on its command line, which every user of
        // both machines may read.
        if (!password->empty()) {
            return Refusal(IDS_SECUREON_NOT_RELAYED);
        }
        const auto wake = [&] {
            return RelayWake(relay->destination, rules.relayTimes, host.szIpAddr, netMask,
                             host.szMacAddr);
        };
        return rules.runRelayed ? rules.runRelayed(wake) : wake();
    }
    return SendMagicPacket(host.szIpAddr, netMask, host.szMacAddr, rules.portNo, *password);
}

// A wake of one host after its texts are checked: the question, then the packet.
HostWake QuestionAndSend(const tHostInfo& host, const WakeRules& rules, const AskOtherNetwork& ask,
                         LocalAddress& local) {
    if (NeedsQuestion(host, rules, local) && !(ask && ask(host))) {
        return WakeOf(WakeOutcome::Declined);
    }
    return Send(host, rules);
}

HostWake WakeOne(const tHostInfo& host, const WakeRules& rules, const AskOtherNetwork& ask,
                 LocalAddress& local) {
    if (Result<WolOutcome> refused = WOL_CheckWakeTexts(
            host.szIpAddr, host.szMacAddr, WakeTextOrder::AddressFirst, MacTextRule::Present);
        !refused.Succeeded()) {
        return WakeOf(WakeOutcome::Refused, std::move(refused.message));
    }
    return QuestionAndSend(host, rules, ask, local);
}

WakeReport WalkHostByHost(const std::vector<tHostInfo>& hosts, const WakeRules& rules,
                          const AskOtherNetwork& ask) {
    WakeReport report;
    LocalAddress local(rules.localAddress);
    for (std::size_t i = 0; i < hosts.size(); ++i) {
        if (Message missing = MissingField(hosts[i], rules.refuseUnparsableMacFirst)) {
            report.hosts.push_back(WakeOf(WakeOutcome::MissingField, std::move(missing), i));
            report.endedByMissingField = true;
            break;
        }
        HostWake wake = WakeOne(hosts[i], rules, ask, local);
        wake.index = i;
        report.hosts.push_back(std::move(wake));
        if (report.hosts.back().outcome != WakeOutcome::Sent) {
            break;
        }
    }
    return report;
}

WakeReport WalkAllCheckedFirst(const std::vector<tHostInfo>& hosts, const WakeRules& rules,
                               const AskOtherNetwork& ask) {
    WakeReport report;
    for (std::size_t i = 0; i < hosts.size(); ++i) {
        if (Message missing = MissingField(hosts[i], rules.refuseUnparsableMacFirst)) {
            report.hosts.push_back(WakeOf(WakeOutcome::MissingField, std::move(missing), i));
        }
    }
    if (!report.hosts.empty()) {
        return report;
    }
    LocalAddress local(rules.localAddress);
    if (rules.checkNetworkSegment) {
        // Every question is asked, so that one answer does not hide the next host's question.
        for (std::size_t i = 0; i < hosts.size(); ++i) {
            if (NeedsQuestion(hosts[i], rules, local) && !(ask && ask(hosts[i]))) {
                report.hosts.push_back(WakeOf(WakeOutcome::Declined, {}, i));
            }
        }
        if (!report.hosts.empty()) {
            return report;
        }
    }
    for (std::size_t i = 0; i < hosts.size(); ++i) {
        HostWake wake = Send(hosts[i], rules);
        wake.index = i;
        report.hosts.push_back(std::move(wake));
    }
    return report;
}

}  // namespace

WakeReport WakeHosts(const std::vector<tHostInfo>& hosts, const WakeRules& rules,
                     const AskOtherNetwork& ask) {
    return rules.walk == WakeWalk::HostByHost ? WalkHostByHost(hosts, rules, ask)
                                              : WalkAllCheckedFirst(hosts, rules, ask);
}

HostWake WakeupHost(const tHostInfo& host, const WakeRules& rules, const AskOtherNetwork& ask) {
    LocalAddress local(rules.localAddress);
    return WakeOne(host, rules, ask, local);
}

HostWake SendMagicPacket(std::string_view ipAddr, std::string_view netMask,
                         std::string_view macAddr, std::int32_t portNo,
                         std::span<const std::uint8_t> password) {
    WolSend send = WOL_SendWake(ipAddr, netMask, macAddr, portNo, password);
    HostWake wake =
        WakeOf(send.Succeeded() ? WakeOutcome::Sent : WakeOutcome::Failed, std::move(send.message));
    wake.sendResult = WOL_ResultCode(send.outcome);
    wake.destination = send.destination;
    wake.port = send.port;
    return wake;
}

std::string OtherNetworkQuestion(const tHostInfo& host, std::string_view otherNetworkText) {
    return FillFormat(otherNetworkText, {host.szHostName, host.szIpAddr});
}

}  // namespace engine
