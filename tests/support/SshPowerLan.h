#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"

// A client and a Linux host on one link, the host running OpenSSH's sshd:
//
//   client  10.31.0.1/24  ---  host  10.31.0.2/24  (sshd)      10.31.0.200: nobody
//
// sshd runs on ports of its own with a throw-away host key and lets in the key the test
// made for the client. Every session only records what it was asked to run (the command
// line the client's ssh sent) and never runs it: a poweroff recorded here must not reach
// the machine the tests run on. By port it then
//   2222  ends with status 0, as systemctl does when the host takes the request;
//   2223  says "Failed to suspend system via logind: Access denied." and ends with 1;
//   2224  does not end for two minutes (a command that hangs);
//   2225  ends with 0, then takes the host's link down a moment later, as a shutdown would;
//   2226  ends its own sshd session before it answers, as a host that powers off at once.
//
// As in RelayLan, the client's SSH setup is a stand-in "ssh" first on PATH (SshPath) that
// runs the real one with the test's own config file; BadKeySshPath offers a key the host
// does not know.
class SshPowerLan {
  public:
    static std::string SkipReason();

    SshPowerLan();  // throws std::runtime_error with the failing step
    ~SshPowerLan();
    SshPowerLan(const SshPowerLan&) = delete;
    SshPowerLan& operator=(const SshPowerLan&) = delete;

    static constexpr const char* kClientAddress = "10.31.0.1";
    static constexpr const char* kHostAddress = "10.31.0.2";
    static constexpr const char* kAbsentAddress = "10.31.0.200";
    static constexpr const char* kNetmask = "255.255.255.0";
    static constexpr const char* kHostMac = "02:4E:55:00:1F:02";
    static constexpr int kAcceptPort = 2222;
    static constexpr int kRefusePort = 2223;
    static constexpr int kHangPort = 2224;
    static constexpr int kGoesDownPort = 2225;
    static constexpr int kCutOffPort = 2226;

    const std::string& ClientNs() const { return client_; }
    const std::string& HostNs() const { return host_; }

    std::string SshPath() const;
    std::string BadKeySshPath() const;

    // The command lines the host was asked to run, in order.
    std::vector<std::string> Commands() const;

  private:
    void Build();
    void WriteSshFiles();
    void StartSshd();
    void Teardown() noexcept;

    std::string client_, host_;
    std::vector<std::string> created_;
    TempDir dir_;
    std::unique_ptr<BackgroundProcess> sshd_;
};
