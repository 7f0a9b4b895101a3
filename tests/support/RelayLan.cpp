/*
 * Builds a small routed network of namespaces (client, router, relay and two far hosts), writes
 * throw-away SSH keys, client configs and wrapper scripts into a temporary directory, and starts
 * sshd in the relay's namespace. The constructor runs Build, WriteSshFiles and StartSshd in that
 * order, each relying on what the previous one made. Any failure runs Teardown and rethrows.
 * created_ records each namespace so Teardown removes exactly those; Teardown must cope with a
 * half-built network. RelayCommands reads back the log that the relay's session script appends for
 * each session.
 */
#include "tests/support/RelayLan.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tests/support/TestLan.h"
#include "tests/support/TestSshd.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kEtcNetns = "/etc/netns";

// On failure the message carries the command line, its output and the input it was fed, so a bad
// batch line can be seen.
void Run(const std::vector<std::string>& argv, const std::string& input = {}) {
    const ProcessResult result = RunProcess(argv, input);
    if (result.exitCode != 0) {
        std::string line;
        for (const auto& a : argv)
            line += a + " ";
        throw std::runtime_error(line + "failed: " + result.output + "\n" + input);
    }
}

// "-batch -" makes ip read one command per line from stdin, so a whole setup takes one process.
void Ip(const std::string& ns, const std::string& batch) {
    Run({"ip", "-n", ns, "-batch", "-"}, batch);
}

// Mode 0755 lets ssh and sshd run the file as a program.
void WriteScript(const std::string& path, const std::string& text) {
    TempDir::WriteFile(path, text);
    ::chmod(path.c_str(), 0755);
}

// The shell commands of the session that breaks off a sweep: the progress and host lines
// nudgerctl writes for 10.30.2.10 to 12, then ssh's kind of farewell and status 255.
std::string BreakingOffSweep() {
    std::string lines;
    for (int n = 1; n <= 3; ++n) {
        const std::string address = "10.30.2.1" + std::to_string(n - 1);
        lines += "'{\"type\":\"progress\",\"address\":\"" + address + "\",\"done\":" +
                 std::to_string(n) + ",\"total\":12,\"found\":" + std::to_string(n - 1) +
                 "}' '{\"type\":\"host\",\"address\":\"" + address +
                 "\",\"name\":\"lost-" + std::to_string(n) +
                 "\",\"mac\":\"02:4E:55:00:09:0" + std::to_string(n) +
                 "\",\"netmask\":\"255.255.255.0\"}' ";
    }
    // The trailing ";;" ends a case branch, because the text is spliced into relay_session's case
    // statement.
    return "printf '%s\\n' " + lines +
           "; echo 'Connection to the relay lost' >&2; exit 255 ;;";
}

}  // namespace

std::string RelayLan::SkipReason() {
    if (std::string reason = TestLan::SkipReason(); !reason.empty())
        return reason;
    for (const char* program : {"/usr/sbin/sshd", "/usr/bin/ssh", "/usr/bin/ssh-keygen"})
        if (::access(program, X_OK) != 0)
            return std::string("needs OpenSSH (") + program + "; scripts/deps test)";
    return {};
}

RelayLan::RelayLan(const std::string& nudgerctl) : nudgerctl_(nudgerctl) {
    // The counter keeps several RelayLans in one process from clashing on namespace names.
    static std::atomic<int> counter{0};
    // TestLan's prefix, so that its clean-up removes what a dead test process left.
    prefix_ = "nlan-" + std::to_string(::getpid()) + "-r" + std::to_string(++counter) + "-";
    client_ = prefix_ + "client";
    router_ = prefix_ + "router";
    relay_ = prefix_ + "relay";
    far_ = {{"far-one", prefix_ + "far1", "10.30.2.10", "02:4E:55:00:02:0A"},
            {"far-two", prefix_ + "far2", "10.30.2.11", "02:4E:55:00:02:0B"}};
    try {
        Build();
        WriteSshFiles();
        StartSshd();
    } catch (...) {
        Teardown();
        throw;
    }
}

RelayLan::~RelayLan() {
    Teardown();
}

void RelayLan::Build() {
    std::vector<std::string> all{client_, router_, relay_};
    for (const FarHost& host : far_)
        all.push_back(host.ns);
    std::string add;
    for (const std::string& ns : all) {
        add += "netns add " + ns + "\n";
        // Each name is recorded before ip runs, so Teardown still tries every namespace even if
        // the batch fails partway.
        created_.push_back(ns);
    }
    Run({"ip", "-batch", "-"}, add);

    // The relay resolves the far hosts' names from a hosts file of its own. Any other name
    // goes to a DNS server in the black hole, which never answers: a reverse look-up of the
    // relay's own address takes 20 s twice, longer than a client waits for a silent relay.
    const fs::path etc = fs::path(kEtcNetns) / relay_;
    // ip netns exec mounts the files of /etc/netns/<ns> over /etc, so only the relay sees these.
    fs::create_directories(etc);
    std::string hosts = "127.0.0.1 localhost\n";
    for (const FarHost& host : far_)
        hosts += host.address + " " + host.name + "\n";
    TempDir::WriteFile(etc / "hosts", hosts);
    TempDir::WriteFile(etc / "nsswitch.conf", "passwd: files\ngroup: files\nhosts: files dns\n");
    // With a 20-second timeout and 2 attempts, a name that is not in hosts takes 40 s to fail.
    TempDir::WriteFile(etc / "resolv.conf", std::string("nameserver ") + kBlackHoleAddress +
                                                "\noptions timeout:20 attempts:2\n");

    std::string router = "link set lo up\n";
    router += "link add c0 type veth peer name eth0 netns " + client_ + "\n";
    router += "link add br0 type bridge\nlink set br0 up\n";
    struct Port {
        std::string ns, mac;
    };
    std::vector<Port> ports{{relay_, "02:4E:55:00:02:02"}};
    for (const FarHost& host : far_)
        ports.push_back({host.ns, host.mac});
    // For i = 0: p0 bridges to the relay, and its peer, named eth0 with MAC 02:4E:55:00:02:02, is
    // moved into the relay's namespace.
    for (std::size_t i = 0; i < ports.size(); ++i) {
        // Appended piece by piece: GCC 12 misreads a chain of + on temporaries at -O3.
        std::string port = "p";
        port += std::to_string(i);
        router += "link add " + port + " type veth peer name eth0 address " + ports[i].mac +
                  " netns " + ports[i].ns + "\n";
        router += "link set " + port + " master br0\nlink set " + port + " up\n";
    }
    // "brd +" derives the broadcast address from the prefix, for example 10.30.1.255.
    router += "addr add 10.30.1.254/24 brd + dev c0\nlink set c0 up\n";
    router += "addr add 10.30.2.254/24 brd + dev br0\n";
    router += "route add blackhole 10.30.3.0/24\n";
    Ip(router_, router);
    // Without forwarding, the client's packets would never cross the router to the far subnet.
    Run({"ip", "netns", "exec", router_, "sysctl", "-q", "-w", "net.ipv4.ip_forward=1"});

    Ip(client_,
       "link set lo up\naddr add 10.30.1.1/24 brd + dev eth0\nlink set eth0 up\n"
       "route add default via 10.30.1.254\n");
    Ip(relay_, std::string("link set lo up\naddr add ") + kRelayAddress +
                   "/24 brd + dev eth0\nlink set eth0 up\nroute add default via 10.30.2.254\n");
    for (const FarHost& host : far_)
        Ip(host.ns, "link set lo up\naddr add " + host.address +
                        "/24 brd + dev eth0\nlink set eth0 up\nroute add default via "
                        "10.30.2.254\n");
}

void RelayLan::WriteSshFiles() {
    const std::string d = dir_.Path();
    // Keys with an empty passphrase, so ssh never prompts.
    for (const char* key : {"host_key", "client_key", "other_key"})
        Run({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", key, "-f", d + "/" + key});
    // Only client_key is authorized; other_key is there to be refused.
    fs::copy_file(d + "/client_key.pub", d + "/authorized_keys");
    const std::string hostKey = TempDir::ReadFile(d + "/host_key.pub");
    std::string knownHosts;
    // Ports other than 22 need the "[address]:port" form in known_hosts, so there is one line per
    // sshd port.
    for (int port : {kSshPort, kNoNudgerctlPort, kBreaksOffPort, kGarbagePort})
        knownHosts.append("[")
            .append(kRelayAddress)
            .append("]:")
            .append(std::to_string(port))
            .append(" ")
            .append(hostKey);
    TempDir::WriteFile(d + "/known_hosts", knownHosts);

    // The client's setups: its key, a key the relay does not know, and its key with one
    // connection kept open and shared by every session (OpenSSH's ControlMaster).
    struct Setup {
        std::string name, key, extra;
    };
    const Setup setups[] = {
        {"client_key", "client_key", ""},
        {"other_key", "other_key", ""},
        {"control_master", "client_key",
         "  ControlMaster auto\n  ControlPath " + d + "/cm-%C\n  ControlPersist 30\n"},
    };
    for (const Setup& setup : setups) {
        // Each setup gets its own config and a bin_<name> directory whose ssh runs the real one
        // with -F, so ssh never reads the user's ~/.ssh.
        const std::string config = d + "/ssh_config_" + setup.name;
        TempDir::WriteFile(config, "Host *\n  User root\n  IdentityFile " + d + "/" + setup.key +
                                       "\n  IdentitiesOnly yes\n  IdentityAgent none\n"
                                       "  UserKnownHostsFile " +
                                       d +
                                       "/known_hosts\n  GlobalKnownHostsFile /dev/null\n"
                                       "  StrictHostKeyChecking yes\n  LogLevel ERROR\n" +
                                       setup.extra);
        fs::create_directories(d + "/bin_" + setup.name);
        WriteScript(d + "/bin_" + setup.name + "/ssh",
                    "#!/bin/sh\nexec /usr/bin/ssh -F " + config + " \"$@\"\n");
    }

    // The relay's nudgerctl: the built one, on a settings file of the relay's own.
    fs::create_directories(d + "/relay_bin");
    WriteScript(d + "/relay_bin/nudgerctl",
                "#!/bin/sh\nexec " + nudgerctl_ + " --settings " + d + "/relay.ini \"$@\"\n");
    // An empty file is enough; only its existence matters.
    std::ofstream(d + "/relay.ini").flush();  // a file named with --settings must exist
    // Every session: recorded, then run as sshd would run it, by the port it came in on.
    WriteScript(d + "/relay_session",
                "#!/bin/sh\nprintf '%s\\n' \"$SSH_ORIGINAL_COMMAND\" >> " + d +
                    "/relay_commands\nset -- $SSH_CONNECTION\ncase \"$4\" in\n"
                    "  " +
                    std::to_string(kNoNudgerctlPort) +
                    ") PATH=/usr/sbin:/usr/bin:/sbin:/bin ;;\n"
                    "  " +
                    std::to_string(kGarbagePort) +
                    ") echo 'Welcome to the relay!'; echo '{\"type\": 12, garbage'; exit 0 ;;\n"
                    "  " +
                    std::to_string(kBreaksOffPort) + ") " + BreakingOffSweep() +
                    "\n"
                    "  *) PATH=" +
                    d +
                    "/relay_bin:/usr/sbin:/usr/bin:/sbin:/bin ;;\nesac\n"
                    "export PATH\nexec /bin/sh -c \"$SSH_ORIGINAL_COMMAND\"\n");
    TempDir::WriteFile(d + "/sshd_config",
                       TestSshdConfig(d, kRelayAddress,
                                      {kSshPort, kNoNudgerctlPort, kBreaksOffPort, kGarbagePort},
                                      d + "/relay_session"));
}

void RelayLan::StartSshd() {
    // sshd runs in the relay's namespace on the config written above; sshd_ owns the process.
    sshd_ = StartTestSshd(relay_, dir_.File("sshd_config"), kRelayAddress, kGarbagePort);
}

std::string RelayLan::Destination(int port) {
    return "root@" + std::string(kRelayAddress) + ":" + std::to_string(port);
}

std::string RelayLan::SshPath() const {
    return dir_.File("bin_client_key") + ":/usr/sbin:/usr/bin:/sbin:/bin";
}

std::string RelayLan::BadKeySshPath() const {
    return dir_.File("bin_other_key") + ":/usr/sbin:/usr/bin:/sbin:/bin";
}

std::string RelayLan::ControlMasterSshPath() const {
    return dir_.File("bin_control_master") + ":/usr/sbin:/usr/bin:/sbin:/bin";
}

void RelayLan::StopControlMasters() const {
    // Only the local control socket is spoken to; a master that never started just fails.
    for (int port : {kSshPort, kNoNudgerctlPort, kBreaksOffPort, kGarbagePort})
        RunProcess({"/usr/bin/ssh", "-F", dir_.File("ssh_config_control_master"), "-O", "exit",
                    "-p", std::to_string(port), std::string("root@") + kRelayAddress});
}

std::vector<std::string> RelayLan::RelayCommands() const {
    std::vector<std::string> lines;
    std::error_code ec;
    // No session has run yet, so there are no commands.
    if (!fs::exists(dir_.File("relay_commands"), ec))
        return lines;
    const std::string text = TempDir::ReadFile(dir_.File("relay_commands"));
    std::size_t start = 0;
    // Each recorded command ends with the newline that printf adds; any text after the last
    // newline is not returned.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

void RelayLan::Teardown() noexcept {
    try {
        // Control masters are stopped first, while sshd and the network still exist, so their exit
        // request can be sent.
        StopControlMasters();
    } catch (...) {
    }
    sshd_.reset();
    // Nothing was created yet, or Teardown already ran, so there is nothing to delete.
    if (created_.empty())
        return;
    std::string batch;
    for (const std::string& ns : created_)
        batch += "netns del " + ns + "\n";
    try {
        // "-force" keeps ip going past a namespace that is already gone.
        RunProcess({"ip", "-force", "-batch", "-"}, batch);
        std::error_code ec;
        fs::remove_all(fs::path(kEtcNetns) / relay_, ec);
    } catch (...) {
    }
    // Clearing makes a second call skip the deletion.
    created_.clear();
}
