/*
 * Builds the text of a throw-away sshd configuration and starts sshd with a config file inside a
 * network namespace, returning only once it listens. The caller writes the text from
 * TestSshdConfig to a file and passes that file's path to StartTestSshd.
 */
#include "tests/support/TestSshd.h"

#include <filesystem>
#include <stdexcept>

std::string TestSshdConfig(const std::string& dir, const std::string& address,
                           const std::vector<int>& ports, const std::string& forceCommand) {
    std::string config;
    for (int port : ports)
        config += "ListenAddress " + address + ":" + std::to_string(port) + "\n";
    config += "HostKey " + dir +
              "/host_key\nPidFile none\nUsePAM no\nStrictModes no\n"
              "PermitRootLogin prohibit-password\nPasswordAuthentication no\n"
              "KbdInteractiveAuthentication no\nAuthorizedKeysFile " +
              dir + "/authorized_keys\nForceCommand " + forceCommand + "\n";
    return config;
}

std::unique_ptr<BackgroundProcess> StartTestSshd(const std::string& ns, const std::string& config,
                                                 const std::string& address, int lastPort) {
    // sshd wants its privilege separation directory even when it never uses it.
    std::filesystem::create_directories("/run/sshd");
    auto sshd = std::make_unique<BackgroundProcess>(std::vector<std::string>{
        "unshare", "--mount", "--propagation", "private", "sh", "-c",
        "if [ -f ~root/.bashrc ]; then mount --bind /dev/null ~root/.bashrc || exit 1; fi; "
        "exec ip netns exec \"$0\" /usr/sbin/sshd -D -e -f \"$1\"",
        ns, config});
    // -e sends sshd's log to standard error, where the listening line is looked for.
    if (!sshd->WaitForError(
            "Server listening on " + address + " port " + std::to_string(lastPort),
            std::chrono::seconds(10)))
        throw std::runtime_error("sshd did not start: " + sshd->ErrorText());
    return sshd;
}
