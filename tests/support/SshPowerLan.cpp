/*
 * Builds two network namespaces joined by one veth link, with an sshd in the host namespace whose
 * sessions only record the command they were sent, for tests of remote power requests. The
 * constructor runs three steps in order: Build makes the namespaces and link, WriteSshFiles makes
 * the keys, client configs, wrapper ssh scripts, session script and sshd_config in dir_, and
 * StartSshd starts sshd with those files. Each step needs what the one before made. The session
 * script appends each command to a commands file, which Commands reads back, and picks its
 * behaviour from the fourth field of $SSH_CONNECTION, the server port. Teardown stops sshd first,
 * then kills what is left in the host namespace and deletes both namespaces.
 */
#include "tests/support/SshPowerLan.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>

#include "tests/support/TestLan.h"
#include "tests/support/TestSshd.h"

namespace fs = std::filesystem;

namespace {

// Each port sshd listens on; each one also needs its own known_hosts entry, since ssh stores hosts
// on a port other than 22 as [address]:port.
constexpr int kPorts[] = {SshPowerLan::kAcceptPort, SshPowerLan::kRefusePort,
                          SshPowerLan::kHangPort, SshPowerLan::kGoesDownPort,
                          SshPowerLan::kCutOffPort};

// Throws on a non-zero exit, including -1 when the program could not start, with the command line,
// its combined output and the input batch.
void Run(const std::vector<std::string>& argv, const std::string& input = {}) {
    const ProcessResult result = RunProcess(argv, input);
    if (result.exitCode != 0) {
        std::string line;
        for (const auto& a : argv)
            line += a + " ";
        throw std::runtime_error(line + "failed: " + result.output + "\n" + input);
    }
}

// The script is made executable by everyone, so that both sshd's session and a PATH lookup can run
// it.
void WriteScript(const std::string& path, const std::string& text) {
    TempDir::WriteFile(path, text);
    ::chmod(path.c_str(), 0755);
}

}  // namespace

// An empty string means the test can run; TestLan's reasons (root, ip) are checked first, then
// each OpenSSH program at its fixed path.
std::string SshPowerLan::SkipReason() {
    if (std::string reason = TestLan::SkipReason(); !reason.empty())
        return reason;
    for (const char* program : {"/usr/sbin/sshd", "/usr/bin/ssh", "/usr/bin/ssh-keygen"})
        if (::access(program, X_OK) != 0)
            return std::string("needs OpenSSH (") + program + "; scripts/deps test)";
    return {};
}

// counter is shared by every instance in the process: in process 1234 the second LAN gets
// nlan-1234-p2-client and nlan-1234-p2-host.
SshPowerLan::SshPowerLan() {
    static std::atomic<int> counter{0};
    // TestLan's prefix, so that its clean-up removes what a dead test process left.
    const std::string prefix =
        "nlan-" + std::to_string(::getpid()) + "-p" + std::to_string(++counter) + "-";
    client_ = prefix + "client";
    host_ = prefix + "host";
    // The destructor does not run when the constructor throws, so a half-made LAN is removed here
    // before the exception goes on.
    try {
        Build();
        WriteSshFiles();
        StartSshd();
    } catch (...) {
        Teardown();
        throw;
    }
}

SshPowerLan::~SshPowerLan() {
    Teardown();
}

void SshPowerLan::Build() {
    // Both namespaces come from one batch; created_ is set only after it succeeds.
    Run({"ip", "-batch", "-"}, "netns add " + client_ + "\nnetns add " + host_ + "\n");
    created_ = {client_, host_};
    // The veth is made in the client namespace and its peer moved to the host namespace as it is
    // made, both ends named eth0; the host end gets kHostMac.
    Run({"ip", "-n", client_, "-batch", "-"},
        std::string("link set lo up\nlink add eth0 type veth peer name eth0 address ") + kHostMac +
            " netns " + host_ + "\naddr add " + kClientAddress +
            "/24 brd + dev eth0\nlink set eth0 up\n");
    Run({"ip", "-n", host_, "-batch", "-"},
        std::string("link set lo up\naddr add ") + kHostAddress +
            "/24 brd + dev eth0\nlink set eth0 up\n");
}

void SshPowerLan::WriteSshFiles() {
    const std::string d = dir_.Path();
    // Three ed25519 keys with no passphrase; only client_key.pub becomes authorized, so other_key
    // is the one the host does not know.
    for (const char* key : {"host_key", "client_key", "other_key"})
        Run({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", key, "-f", d + "/" + key});
    fs::copy_file(d + "/client_key.pub", d + "/authorized_keys");
    const std::string hostKey = TempDir::ReadFile(d + "/host_key.pub");
    std::string knownHosts;
    for (int port : kPorts)
        knownHosts.append("[").append(kHostAddress).append("]:").append(std::to_string(port))
            .append(" ").append(hostKey);
    TempDir::WriteFile(d + "/known_hosts", knownHosts);
    for (const char* key : {"client_key", "other_key"}) {
        const std::string config = d + "/ssh_config_" + key;
        // IdentitiesOnly and IdentityAgent none keep ssh to the one key file;
        // StrictHostKeyChecking yes with only this known_hosts makes an unknown host key fail
        // instead of asking.
        TempDir::WriteFile(config, "Host *\n  IdentityFile " + d + "/" + key +
                                       "\n  IdentitiesOnly yes\n  IdentityAgent none\n"
                                       "  UserKnownHostsFile " + d +
                                       "/known_hosts\n  GlobalKnownHostsFile /dev/null\n"
                                       "  StrictHostKeyChecking yes\n  LogLevel ERROR\n");
        fs::create_directories(d + "/bin_" + key);
        // One wrapper directory per key, so SshPath and BadKeySshPath differ only in the first
        // PATH entry; the wrapper passes every argument on unchanged.
        WriteScript(d + "/bin_" + key + "/ssh",
                    "#!/bin/sh\nexec /usr/bin/ssh -F " + config + " \"$@\"\n");
    }
    // Records, never runs. The link goes down from a process of its own, after the session
    // has ended, so that ssh sees the status first.
    WriteScript(d + "/session",
                "#!/bin/sh\nprintf '%s\\n' \"$SSH_ORIGINAL_COMMAND\" >> " + d +
                    "/commands\nset -- $SSH_CONNECTION\ncase \"$4\" in\n"
                    "  " + std::to_string(kRefusePort) +
                    ") echo 'Failed to suspend system via logind: Access denied.' >&2; exit 1 ;;\n"
                    "  " + std::to_string(kHangPort) + ") exec sleep 120 ;;\n"
                    "  " + std::to_string(kGoesDownPort) +
                    ") setsid sh -c 'sleep 0.5; ip link set dev eth0 down' </dev/null >/dev/null "
                    "2>&1 & exit 0 ;;\n"
                    "  " + std::to_string(kCutOffPort) + ") kill -9 $PPID; exec sleep 120 ;;\n"
                    "esac\nexit 0\n");
    TempDir::WriteFile(d + "/sshd_config",
                       TestSshdConfig(d, kHostAddress, {std::begin(kPorts), std::end(kPorts)},
                                      d + "/session"));
}

void SshPowerLan::StartSshd() {
    sshd_ = StartTestSshd(host_, dir_.File("sshd_config"), kHostAddress, kCutOffPort);
}

// The wrapper directory comes before the system directories, so "ssh" found on this PATH is the
// wrapper using client_key.
std::string SshPowerLan::SshPath() const {
    return dir_.File("bin_client_key") + ":/usr/sbin:/usr/bin:/sbin:/bin";
}

std::string SshPowerLan::BadKeySshPath() const {
    return dir_.File("bin_other_key") + ":/usr/sbin:/usr/bin:/sbin:/bin";
}

// No commands file yet means no session has run, giving an empty list; only text ended by a line
// feed counts, one line per recorded command.
std::vector<std::string> SshPowerLan::Commands() const {
    std::vector<std::string> lines;
    std::error_code ec;
    if (!fs::exists(dir_.File("commands"), ec))
        return lines;
    const std::string text = TempDir::ReadFile(dir_.File("commands"));
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Resetting sshd_ first stops the daemon. The namespace name goes to sh as $0 instead of being
// pasted into the script. Every failure is ignored because this runs from the destructor and from
// the constructor's failure path, and clearing created_ makes a second call do nothing.
void SshPowerLan::Teardown() noexcept {
    sshd_.reset();
    if (created_.empty())
        return;
    // A hung session's command, and the link's switch, outlive sshd.
    try {
        RunProcess({"sh", "-c", "ip netns pids \"$0\" | xargs -r kill -9", host_});
    } catch (...) {
    }
    std::string batch;
    for (const std::string& ns : created_)
        batch += "netns del " + ns + "\n";
    try {
        RunProcess({"ip", "-force", "-batch", "-"}, batch);
    } catch (...) {
    }
    created_.clear();
}
