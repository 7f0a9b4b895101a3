#include "engine/Wake.h"

#include <optional>
#include <string>

#include "core/base/Address.h"
#include "core/base/SecureOn.h"
#include "core/base/SystemError.h"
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
    MacBytes mac{};
    if (host.szMacAddr[0] == '\0' ||
        (refuseUnparsable && NET_ParseMacText(host.szMacAddr, mac) != 0)) {
        return {IDS_ILLEGAL_MAC_ADDRESS, {}};
    }
    if (host.szIpAddr[0] == '\0') {
        return {IDS_IP_ADDRESS_NOT_SET, {}};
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

HostWake Refusal(int id) {
    HostWake wake;
    wake.outcome = WakeOutcome::Failed;
    wake.message = {id, {}};
    return wake;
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
        return {0, WakeOutcome::Declined, {}, 0, 0};
    }
    return Send(host, rules);
}

HostWake WakeOne(const tHostInfo& host, const WakeRules& rules, const AskOtherNetwork& ask,
                 LocalAddress& local) {
    if (host.szIpAddr[0] == '\0') {
        return {0, WakeOutcome::Refused, {IDS_IP_ADDRESS_NOT_SET, {}}, 0, 0};
    }
    if (host.szMacAddr[0] == '\0') {
        return {0, WakeOutcome::Refused, {IDS_ILLEGAL_MAC_ADDRESS, {}}, 0, 0};
    }
    return QuestionAndSend(host, rules, ask, local);
}

WakeReport WalkHostByHost(const std::vector<tHostInfo>& hosts, const WakeRules& rules,
                          const AskOtherNetwork& ask) {
    WakeReport report;
    LocalAddress local(rules.localAddress);
    for (std::size_t i = 0; i < hosts.size(); ++i) {
        if (Message missing = MissingField(hosts[i], rules.refuseUnparsableMacFirst)) {
            report.hosts.push_back({i, WakeOutcome::MissingField, std::move(missing), 0, 0});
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
            report.hosts.push_back({i, WakeOutcome::MissingField, std::move(missing), 0, 0});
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
                report.hosts.push_back({i, WakeOutcome::Declined, {}, 0, 0});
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
    int error = 0;
    const int result = WOL_SendMagicPacket(ipAddr, netMask, macAddr, portNo, &error, password);
    HostWake wake;
    wake.sendResult = result;
    switch (result) {
        case kWolSent:
            wake.destination = WOL_Destination(ipAddr, netMask);
            wake.port = static_cast<std::uint16_t>(static_cast<std::uint32_t>(portNo) & 0xFFFFu);
            return wake;
        case kWolNoAddress:
            wake.message = {IDS_IP_ADDRESS_NOT_SET, {}};
            break;
        case kWolBadMac:
            wake.message = {IDS_ILLEGAL_MAC_ADDRESS, {}};
            break;
        default:
            // The kernel refuses port 0 as "Invalid argument", which names no field.
            if ((static_cast<std::uint32_t>(portNo) & 0xFFFFu) == 0) {
                wake.message = {IDS_FMT_INVALID_PORT, {std::to_string(portNo)}};
            } else {
                wake.message = {IDS_FMT_SENDTO_ERROR, {GetSystemErrorText(error)}};
            }
            break;
    }
    wake.outcome = WakeOutcome::Failed;
    return wake;
}

std::string OtherNetworkQuestion(const tHostInfo& host, std::string_view otherNetworkText) {
    return FillFormat(otherNetworkText, {host.szHostName, host.szIpAddr});
}

}  // namespace engine
