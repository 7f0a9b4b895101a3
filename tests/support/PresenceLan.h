#pragma once

#include <string>
#include <vector>

#include "tests/support/TestLan.h"

// The six kinds of host a presence probe must tell apart, on a TestLan:
//
//   A  alpha 10.1.1.10               answers ping, drops TCP               up (icmp)
//   B  beta  10.1.1.11               drops ping and TCP but to 445, where  up (tcp:445)
//                                    it listens
//   C  beta's second address .12     drops ping and all TCP, answers ARP   silent (arp)
//   D  10.1.1.200                    nobody holds the address              down
//   E  10.1.1.10 listed with a MAC    answers ping with alpha's MAC         other
//      that is not alpha's
//   F  mute  10.1.1.30               ignores ping, resets TCP              up (tcp)
//
// The firewall rules are nft tables in the peers' own namespaces; the listener is a
// socket of beta's namespace, open while the object lives.
struct PresenceKind {
    std::string name;     // "A" .. "F"
    std::string address;  // the address listed for the host
    std::string mac;      // the MAC listed for the host
    std::string state;    // the state word it must get
    std::string by;       // what must answer: "icmp", "tcp:445", "arp", "" (none); "tcp:" any port
    std::string macSeen;  // the MAC the answer must carry ("" none)
};

class PresenceLan {
  public:
    static constexpr const char* kSilentAddress = "10.1.1.12";
    static constexpr const char* kForeignMac = "02:11:22:33:44:55";
    // Reason to skip: no LAN, or no nft.
    static std::string SkipReason();

    explicit PresenceLan(const TestLan& lan);  // throws std::runtime_error
    ~PresenceLan();
    PresenceLan(const PresenceLan&) = delete;
    PresenceLan& operator=(const PresenceLan&) = delete;

    const std::vector<PresenceKind>& Kinds() const { return kinds_; }

    // Runs nft with the rules in a namespace; throws when it fails.
    void Nft(const std::string& ns, const std::string& rules) const;
    // Replaces the table "presence" of a namespace with these chains' rules.
    void Firewall(const std::string& ns, const std::string& inputRules) const;

  private:
    const TestLan& lan_;
    std::vector<PresenceKind> kinds_;
    int listener_ = -1;
};

// True when by (as reported) matches the expected "icmp", "tcp:445", "tcp:" (any port),
// "arp" or "" (none).
bool PresenceByMatches(const std::string& expected, const std::string& by);
