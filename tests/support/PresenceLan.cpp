/*
 * Sets up, on an existing TestLan, the six host kinds a presence probe must tell apart: the
 * constructor adds a second address to beta, loads nft input filters into alpha's and beta's
 * namespaces, opens a TCP listener on port 445 inside beta's namespace, and then fills the table
 * of expected results. Firewall builds a whole table and hands it to Nft, which feeds it to nft on
 * stdin. The listener descriptor is the only state the object owns, and the destructor closes it.
 * PresenceByMatches compares a reported answer with a row's expected "by".
 */
#include "tests/support/PresenceLan.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "tests/support/Subprocess.h"

std::string PresenceLan::SkipReason() {
    // The LAN's own reason is checked first; an empty string means the tests can run.
    if (std::string reason = TestLan::SkipReason(); !reason.empty())
        return reason;
    if (RunProcess({"nft", "--version"}).exitCode != 0)
        return "nft (package nftables) is not installed";
    return {};
}

PresenceLan::PresenceLan(const TestLan& lan) : lan_(lan) {
    const LanMachine& alpha = lan.Alpha();
    const LanMachine& beta = lan.Beta();
    const LanMachine& mute = lan.Mute();
    // The silent address must be on beta before the rules that drop traffic to it mean anything;
    // beta still owns it, so ARP for it is answered.
    lan.Ip(beta.ns, std::string("address add ") + kSilentAddress + "/24 dev eth0\n");
    // Alpha keeps answering ping but drops every TCP packet, which gives kind A its "icmp" answer.
    Firewall(alpha.ns, "meta l4proto tcp drop\n");
    // Beta's address drops ping and every TCP port except 445, so only the listener answers. The
    // silent address drops ping and all TCP, leaving ARP, which an inet table does not filter.
    Firewall(beta.ns, std::string("ip daddr ") + beta.address +
                          " icmp type echo-request drop\nip daddr " + beta.address +
                          " tcp dport != 445 drop\n"
                          "ip daddr " +
                          kSilentAddress + " icmp type echo-request drop\nip daddr " +
                          kSilentAddress + " meta l4proto tcp drop\n");
    // The socket is created inside beta's namespace, so the bind to any address on port 445
    // happens there; the lambda stores the descriptor through this.
    lan.RunIn(beta.ns, [this] {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(445);
        if (listener_ < 0 ||
            ::bind(listener_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
            ::listen(listener_, 64) != 0)
            throw std::runtime_error("cannot listen on TCP 445 in beta");
    });
    // Each row holds the name, listed address, listed MAC, expected state, expected "by" and the
    // MAC the answer carries. E lists alpha's address with a foreign MAC, so its answer shows
    // alpha's MAC.
    kinds_ = {
        {"A", alpha.address, alpha.mac, "up", "icmp", alpha.mac},
        {"B", beta.address, beta.mac, "up", "tcp:445", beta.mac},
        {"C", kSilentAddress, beta.mac, "silent", "arp", beta.mac},
        {"D", TestLan::kAbsentAddress, "02:4E:55:00:00:C8", "down", "", ""},
        {"E", alpha.address, kForeignMac, "other", "icmp", alpha.mac},
        {"F", mute.address, mute.mac, "up", "tcp:", mute.mac},
    };
}

PresenceLan::~PresenceLan() {
    if (listener_ >= 0)
        ::close(listener_);
}

void PresenceLan::Nft(const std::string& ns, const std::string& rules) const {
    const ProcessResult result = RunProcess({"ip", "netns", "exec", ns, "nft", "-f", "-"}, rules);
    if (result.exitCode != 0)
        throw std::runtime_error("nft in " + ns + " failed: " + result.output);
}

void PresenceLan::Firewall(const std::string& ns, const std::string& inputRules) const {
    // The empty "table inet presence" declaration makes the delete succeed even on the first call,
    // so every call replaces the table instead of adding to it.
    Nft(ns, "table inet presence\ndelete table inet presence\n"
            "table inet presence {\n chain input {\n  type filter hook input priority 0;\n" +
                inputRules + " }\n}\n");
}

bool PresenceByMatches(const std::string& expected, const std::string& by) {
    // "tcp:" stands for any port: "tcp:80" matches, but a bare "tcp:" does not.
    if (expected == "tcp:")
        return by.starts_with("tcp:") && by.size() > 4;
    return by == expected;
}
