/*
 * Builds a LAN of network namespaces: a switch namespace holding a bridge with one veth port per
 * machine (client, alpha, beta, mute), each machine with a /24 and a /8 address on its eth0. Names
 * start with nlan-<pid>-, which lets ReapLeftovers remove the namespaces of dead test processes
 * before each new LAN. The client gets its own hosts and nsswitch.conf under /etc/netns, which
 * EnterNamespace binds over /etc in a mount namespace of the thread's own. RunIn does namespace
 * work on a short-lived thread, so the calling thread is unchanged; ScopedNetworkNamespace and
 * ScopedWithoutNetRaw change the calling thread and undo it when destroyed.
 */
#include "tests/support/TestLan.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "tests/support/Subprocess.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kNamePrefix = "nlan-";
constexpr const char* kNetnsDir = "/run/netns";
constexpr const char* kEtcNetns = "/etc/netns";

// hostPart becomes the last byte in two hex digits, e.g. 10 gives "...:0A".
std::string Mac(int hostPart) {
    char text[18];
    std::snprintf(text, sizeof text, "02:4E:55:00:00:%02X", hostPart);
    return text;
}

// Checked after close so that a failed flush also throws; the kernel's rejection of a sysctl value
// surfaces here.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::trunc);
    out << text;
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

void RunIp(const std::vector<std::string>& argv, const std::string& batch) {
    const ProcessResult result = RunProcess(argv, batch);
    if (result.exitCode != 0) {
        std::string line;
        for (const auto& a : argv)
            line += a + " ";
        throw std::runtime_error(line + "failed: " + result.output + "\nbatch:\n" + batch);
    }
}

// Removes the namespaces of test processes that died before cleaning up. Names look like
// nlan-<pid>-<counter>-<role>.
void ReapLeftovers() {
    std::error_code ec;
    std::string batch;
    std::vector<fs::path> etcDirs;
    for (const auto& entry : fs::directory_iterator(kNetnsDir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kNamePrefix, 0) != 0)
            continue;
        const std::string rest = name.substr(std::string(kNamePrefix).size());
        // atol stops at the first non-digit: "nlan-1234-3-client" gives 1234. Only ESRCH (no such
        // process) marks a leftover; a live process, or one that cannot be signalled, keeps its
        // namespaces. With no /run/netns, ec is set and nothing is done.
        const pid_t pid = static_cast<pid_t>(std::atol(rest.c_str()));
        if (pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        batch += "netns del " + name + "\n";
        etcDirs.push_back(fs::path(kEtcNetns) / name);
    }
    if (!batch.empty())
        RunProcess({"ip", "-force", "-batch", "-"}, batch);
    for (const auto& dir : etcDirs)
        fs::remove_all(dir, ec);
}

}  // namespace

// Building namespaces needs root; "ip -V" checks that ip is found and starts.
std::string TestLan::SkipReason() {
    if (::geteuid() != 0)
        return "needs root to build network namespaces";
    if (RunProcess({"ip", "-V"}).exitCode != 0)
        return "needs iproute2 (ip)";
    return {};
}

TestLan::TestLan() {
    static std::atomic<int> counter{0};
    prefix_ = kNamePrefix + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-";
    switchNs_ = prefix_ + "sw";
    const struct {
        const char* name;
        int hostPart;
    } plan[] = {{"client", 1}, {"alpha", 10}, {"beta", 11}, {"mute", 30}};
    for (const auto& p : plan) {
        const std::string part = std::to_string(p.hostPart);
        machines_.push_back(LanMachine{p.name, prefix_ + p.name, "10.1.1." + part, "10.0.1." + part,
                                       Mac(p.hostPart)});
    }
    try {
        ReapLeftovers();
        Build();
    } catch (...) {
        Teardown();
        throw;
    }
}

TestLan::~TestLan() {
    Teardown();
}

void TestLan::Build() {
    std::string add = "netns add " + switchNs_ + "\n";
    for (const auto& m : machines_)
        add += "netns add " + m.ns + "\n";
    // Recorded first: a half-made LAN is removed as well.
    created_.push_back(switchNs_);
    for (const auto& m : machines_)
        created_.push_back(m.ns);
    RunIp({"ip", "-batch", "-"}, add);

    // The client's resolver: its own hosts file, and nothing but files.
    const fs::path etc = fs::path(kEtcNetns) / Client().ns;
    fs::create_directories(etc);
    std::string hosts = "127.0.0.1 localhost\n";
    for (const auto& m : machines_)
        hosts += m.address + " " + m.name + "\n";
    // "multi" resolves to two addresses, beta's line before alpha's.
    hosts += Beta().address + " multi\n" + Alpha().address + " multi\n";
    WriteText(etc / "hosts", hosts);
    // With only files for hosts, names resolve from this hosts file and never through DNS.
    WriteText(etc / "nsswitch.conf", "passwd: files\ngroup: files\nhosts: files\n");

    // No IPv6 chatter on the link (where the kernel has IPv6 at all).
    std::vector<std::string> all{switchNs_};
    for (const auto& m : machines_)
        all.push_back(m.ns);
    // A namespace without IPv6 makes these writes fail; that failure is ignored, any other error
    // is not.
    for (const auto& ns : all) {
        try {
            SetSysctl(ns, "ipv6/conf/default/disable_ipv6", "1");
            SetSysctl(ns, "ipv6/conf/all/disable_ipv6", "1");
        } catch (const std::runtime_error&) {
        }
    }
    // mute answers no echo request, while ARP still resolves its address.
    SetSysctl(Mute().ns, "ipv4/icmp_echo_ignore_all", "1");

    std::string bridge = "link add br0 type bridge\n";
    for (std::size_t i = 0; i < machines_.size(); ++i) {
        std::string port = "p";
        port += std::to_string(i);
        // Each veth is made in the switch namespace, its peer moved into the machine's namespace
        // as eth0 with the machine's MAC.
        bridge += "link add " + port + " type veth peer name eth0 address " + machines_[i].mac +
                  " netns " + machines_[i].ns + "\n";
        bridge += "link set " + port + " master br0\nlink set " + port + " up\n";
    }
    bridge += "link set br0 up\n";
    Ip(switchNs_, bridge);

    for (const auto& m : machines_) {
        std::string lines = "link set lo up\n";
        lines += "addr add " + m.address + "/24 brd + dev eth0\n";
        lines += "addr add " + m.wideAddress + "/8 brd + dev eth0\n";
        lines += "link set eth0 up\n";
        if (&m == &Client()) {
            lines += "route add default dev eth0\n";
            lines += "route add unreachable 10.250.0.0/16\n";
        }
        Ip(m.ns, lines);
    }
}

void TestLan::Teardown() noexcept {
    if (created_.empty())
        return;
    std::string batch;
    for (const auto& ns : created_)
        batch += "netns del " + ns + "\n";
    try {
        // -force lets the batch go on past a namespace that is already gone; the client's
        // /etc/netns files go with the LAN.
        RunProcess({"ip", "-force", "-batch", "-"}, batch);
        std::error_code ec;
        fs::remove_all(fs::path(kEtcNetns) / Client().ns, ec);
    } catch (...) {
    }
    created_.clear();
}

void TestLan::Ip(const std::string& ns, const std::string& batch) const {
    RunIp({"ip", "-n", ns, "-batch", "-"}, batch);
}

// The thread enters the namespace so the caller's namespaces never change; fn runs by reference on
// it, and its exception is carried back and rethrown after join.
void TestLan::RunIn(const std::string& ns, const std::function<void()>& fn) const {
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            EnterNamespace(ns);
            fn();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

void TestLan::SetSysctl(const std::string& ns, const std::string& key,
                        const std::string& value) const {
    // /proc/sys/net shows the namespace of the thread that opens it.
    RunIn(ns, [&] { WriteText("/proc/sys/net/" + key, value); });
}

void TestLan::AllowDatagramIcmp() const {
    // The range covers every group id, so any group may open datagram ICMP sockets in the client
    // namespace.
    SetSysctl(Client().ns, "ipv4/ping_group_range", "0 2147483647");
}

void TestLan::FlushClientNeighbours(const std::string& address) const {
    // An empty address flushes the client's whole neighbour table.
    Ip(Client().ns, address.empty() ? "neigh flush all\n" : "neigh flush to " + address + "\n");
}

void EnterNamespace(const std::string& ns, bool withFiles) {
    // Changes only the calling thread's network namespace.
    const int fd = ::open((std::string(kNetnsDir) + "/" + ns).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("no namespace " + ns);
    const int entered = ::setns(fd, CLONE_NEWNET);
    ::close(fd);
    if (entered != 0)
        throw std::runtime_error("setns " + ns + " failed");
    if (!withFiles)
        return;
    const fs::path etc = fs::path(kEtcNetns) / ns;
    std::error_code ec;
    // A namespace without a directory under /etc/netns changes its network namespace alone.
    if (!fs::is_directory(etc, ec))
        return;
    // A mount namespace of this thread's own; mounts made here must not reach the others.
    if (::unshare(CLONE_NEWNS) != 0)
        throw std::runtime_error("unshare(CLONE_NEWNS) failed");
    // Slave propagation lets mounts from outside still arrive while the binds below stay in this
    // mount namespace.
    if (::mount(nullptr, "/", nullptr, MS_SLAVE | MS_REC, nullptr) != 0) {
        throw std::runtime_error("cannot make / a slave mount");
    }
    // Each file there is bound over the file of the same name in /etc, which must already exist.
    for (const auto& entry : fs::directory_iterator(etc)) {
        const fs::path target = fs::path("/etc") / entry.path().filename();
        if (::mount(entry.path().c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            throw std::runtime_error("cannot bind " + entry.path().string());
        }
    }
}

ScopedNetworkNamespace::ScopedNetworkNamespace(const std::string& ns) {
    // /proc/thread-self, because namespaces belong to threads; this descriptor is what the
    // destructor returns to.
    original_ = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    if (original_ < 0)
        throw std::runtime_error("cannot open own network namespace");
    EnterNamespace(ns, false);
}

ScopedNetworkNamespace::~ScopedNetworkNamespace() {
    if (original_ >= 0) {
        [[maybe_unused]] const int back = ::setns(original_, CLONE_NEWNET);
        ::close(original_);
    }
}

namespace {

bool ChangeNetRaw(bool raise) {
    // Pid 0 in the header means the calling thread; version 3 holds each set in two 32-bit words,
    // so CAP_NET_RAW / 32 picks the word and CAP_NET_RAW % 32 the bit. Only the effective set
    // changes, the permitted set keeps the capability, so it can be raised again.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    const unsigned bit = 1u << (CAP_NET_RAW % 32);
    if (raise) {
        data[CAP_NET_RAW / 32].effective |= bit;
    } else {
        data[CAP_NET_RAW / 32].effective &= ~bit;
    }
    return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

ScopedWithoutNetRaw::ScopedWithoutNetRaw() {
    if (!ChangeNetRaw(false))
        throw std::runtime_error("cannot drop CAP_NET_RAW");
}

ScopedWithoutNetRaw::~ScopedWithoutNetRaw() {
    ChangeNetRaw(true);
}
