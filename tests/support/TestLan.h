#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A small, real LAN of network namespaces for tests and benchmarks that send packets.
//
//   client  10.1.1.1   the machine under test: code under test runs here
//   alpha   10.1.1.10  answers pings
//   beta    10.1.1.11  answers pings
//   mute    10.1.1.30  ignores echo requests (icmp_echo_ignore_all) but answers ARP: the
//                      place for a test peer that sends crafted ICMP (IcmpPeer)
//   10.1.1.200         nobody: silent, never resolves
//
// All of them hang on one bridge (in a namespace of its own) through veth pairs. Every
// machine has the /24 address above (broadcast 10.1.1.255) and a second one of the same
// host part in 10.0.1.0 with netmask 255.0.0.0 (broadcast 10.255.255.255), so directed
// broadcasts of both netmasks reach the hosts. The client has a default route on its
// link (the limited broadcast 255.255.255.255 needs one; the LAN has no way out) and an
// unreachable route for 10.250.0.0/16. MACs are fixed (02:4E:55:00:00:<host part in
// hex>). The client's resolver answers the names forward and backward from a hosts file
// of its own ("multi" names beta and then alpha).
//
// Code runs in a namespace on a thread of its own (RunIn): a thread's network namespace
// belongs to it alone, so sockets it opens and programs it starts live in that
// namespace, and it sees the namespace's hosts file the way `ip netns exec` shows it.
// Namespace names carry the process id and a counter, so concurrent test processes never
// collide; the destructor removes everything, and construction removes what processes
// that died before cleaning up have left.
struct LanMachine {
    std::string name;         // resolver name as the client knows it
    std::string ns;           // network namespace
    std::string address;      // /24 address, e.g. 10.1.1.10
    std::string wideAddress;  // /8 address, e.g. 10.0.1.10
    std::string mac;          // canonical MAC text
};

class TestLan {
  public:
    // Empty when this process can build a LAN, else a one-line reason to skip.
    static std::string SkipReason();

    TestLan();  // throws std::runtime_error with the failing step
    ~TestLan();
    TestLan(const TestLan&) = delete;
    TestLan& operator=(const TestLan&) = delete;

    const LanMachine& Client() const { return machines_[0]; }
    const LanMachine& Alpha() const { return machines_[1]; }
    const LanMachine& Beta() const { return machines_[2]; }
    const LanMachine& Mute() const { return machines_[3]; }
    static constexpr const char* kNetmask = "255.255.255.0";
    static constexpr const char* kAbsentAddress = "10.1.1.200";
    static constexpr const char* kUnreachableAddress = "10.250.0.1";

    // Runs fn on a new thread inside the namespace (network, and the namespace's hosts
    // and nsswitch files) and waits for it. An exception fn throws is thrown again here.
    void RunIn(const std::string& ns, const std::function<void()>& fn) const;
    void RunInClient(const std::function<void()>& fn) const { RunIn(Client().ns, fn); }

    // Writes a sysctl below /proc/sys/net of a namespace, e.g. "ipv4/ping_group_range".
    void SetSysctl(const std::string& ns, const std::string& key, const std::string& value) const;
    // Lets every group of the client open unprivileged ICMP datagram sockets.
    void AllowDatagramIcmp() const;
    // Removes the client's neighbour entries: all, or the one of an address.
    void FlushClientNeighbours(const std::string& address = {}) const;
    // Runs `ip -n ns -batch -` with the lines; throws when ip fails.
    void Ip(const std::string& ns, const std::string& batch) const;

  private:
    void Build();
    void Teardown() noexcept;

    std::string prefix_;
    std::string switchNs_;
    std::vector<LanMachine> machines_;
    std::vector<std::string> created_;
};

// Moves the calling thread into a namespace made by `ip netns add`: its network
// namespace, and (withFiles) a mount namespace of its own where /etc/netns/<ns>/* lie over
// /etc/*. Throws on failure.
void EnterNamespace(const std::string& ns, bool withFiles = true);

// Moves the calling thread's network namespace into ns for the object's life and back
// afterwards (no file view). For benchmarks that must run on their own thread.
class ScopedNetworkNamespace {
  public:
    explicit ScopedNetworkNamespace(const std::string& ns);
    ~ScopedNetworkNamespace();
    ScopedNetworkNamespace(const ScopedNetworkNamespace&) = delete;
    ScopedNetworkNamespace& operator=(const ScopedNetworkNamespace&) = delete;

  private:
    int original_ = -1;
};

// Drops CAP_NET_RAW from the calling thread's effective set for the object's life, so
// that it cannot open raw sockets (capabilities are per thread).
class ScopedWithoutNetRaw {
  public:
    ScopedWithoutNetRaw();
    ~ScopedWithoutNetRaw();
    ScopedWithoutNetRaw(const ScopedWithoutNetRaw&) = delete;
    ScopedWithoutNetRaw& operator=(const ScopedWithoutNetRaw&) = delete;
};
