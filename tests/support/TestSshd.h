#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/Subprocess.h"

// OpenSSH's own sshd for the tests' peers: throw-away keys, no PAM, no password, every session
// through one forced command; run inside a peer's namespace.

// The sshd_config of such a server in dir (its host_key and authorized_keys there), listening
// at address on each of ports, every session running forceCommand.
std::string TestSshdConfig(const std::string& dir, const std::string& address,
                           const std::vector<int>& ports, const std::string& forceCommand);

// sshd with config, in the namespace ns, once it listens on address:lastPort (the last port it
// opens). sshd runs every command through the login shell, and Debian's bash reads ~/.bashrc
// when sshd starts it: the sessions do without this machine's own (which may start anything),
// as on a machine of their own, hidden in a mount namespace of the server's.
std::unique_ptr<BackgroundProcess> StartTestSshd(const std::string& ns, const std::string& config,
                                                 const std::string& address, int lastPort);
