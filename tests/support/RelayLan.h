#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"

// Two subnets joined by a router, with an OpenSSH relay in the far one:
//
//   client  10.30.1.1/24  --- router 10.30.1.254 | 10.30.2.254 ---  relay  10.30.2.2  (sshd)
//                                                                    far1   10.30.2.10
//                                                                    far2   10.30.2.11
//   10.30.3.0/24 is a black hole on the router: nothing answers and nothing is refused.
//   The relay's DNS server lies there, so a name not in its hosts file (its own address's)
//   takes 40 s to fail.
//
// The router forwards unicast but, as routers do by default, no directed broadcast, so a
// magic packet from the client never reaches the far subnet's 10.30.2.255. The relay runs
// Debian's sshd on ports of its own with a throw-away host key; it lets in the key the test
// made for the client. Every session there is recorded (the command line the client's ssh
// sent) and then run by the shell, with the built nudgerctl first on PATH (it uses the
// relay's own settings file). Port 2223 runs sessions without nudgerctl on PATH; port 2224
// answers every command with text that is not nudgerctl's; nothing listens on 2225; 2226
// breaks off a sweep after three hosts.
//
// ssh reads ~/.ssh from the user's passwd entry, not from HOME, so the client's SSH setup
// is a stand-in "ssh" put first on PATH (SshPath) that runs the real one with the test's
// own config file: its key, known_hosts with the relay's host key, BatchMode from the
// command line. BadKeySshPath is the same with a key the relay does not know;
// ControlMasterSshPath the client's key with one connection kept open for later sessions.
class RelayLan {
  public:
    static std::string SkipReason();

    // nudgerctl: the program the relay runs. Throws std::runtime_error with the failing step.
    explicit RelayLan(const std::string& nudgerctl);
    ~RelayLan();
    RelayLan(const RelayLan&) = delete;
    RelayLan& operator=(const RelayLan&) = delete;

    static constexpr const char* kRelayAddress = "10.30.2.2";
    static constexpr const char* kFarSubnet = "10.30.2.0/24";
    static constexpr const char* kFarBroadcast = "10.30.2.255";
    static constexpr const char* kFarNetmask = "255.255.255.0";
    static constexpr const char* kBlackHoleAddress = "10.30.3.1";
    static constexpr int kSshPort = 2222;
    static constexpr int kNoNudgerctlPort = 2223;
    static constexpr int kGarbagePort = 2224;
    static constexpr int kClosedPort = 2225;
    // Answers a sweep with three hosts (10.30.2.10 to 12, named lost-1 to lost-3), then says
    // "Connection to the relay lost" and exits 255, as ssh does when a connection breaks.
    static constexpr int kBreaksOffPort = 2226;

    // The relays that cannot run a sweep, each with what its one failure line says.
    struct FailingRelay {
        int port;
        const char* said;
    };
    static constexpr FailingRelay kFailingSweepRelays[] = {
        {kClosedPort, "Connection refused"},
        {kNoNudgerctlPort, "nudgerctl: not found"},
        {kGarbagePort, "unexpected answer from the relay: Welcome to the relay!"},
    };

    struct FarHost {
        std::string name, ns, address, mac;
    };
    const std::string& ClientNs() const { return client_; }
    const std::string& RelayNs() const { return relay_; }
    const std::vector<FarHost>& FarHosts() const { return far_; }

    // "root@10.30.2.2:<port>"
    static std::string Destination(int port);

    // A PATH whose ssh is the client's own setup (or the one with an unknown key).
    std::string SshPath() const;
    std::string BadKeySshPath() const;
    std::string ControlMasterSshPath() const;
    // Ends the connections ControlMasterSshPath's sessions kept open (also at the end).
    void StopControlMasters() const;

    // The command lines the relay was asked to run, in order.
    std::vector<std::string> RelayCommands() const;

  private:
    void Build();
    void WriteSshFiles();
    void StartSshd();
    void Teardown() noexcept;

    std::string nudgerctl_;
    std::string prefix_;
    std::string client_, router_, relay_;
    std::vector<FarHost> far_;
    std::vector<std::string> created_;
    TempDir dir_;
    std::unique_ptr<BackgroundProcess> sshd_;
};
