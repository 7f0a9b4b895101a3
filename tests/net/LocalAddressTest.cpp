#include "net/LocalAddress.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/base/Address.h"
#include "net/LocalAdapters.h"
#include "tests/support/TempDir.h"

namespace {

// IPv4 addresses of the interfaces of the current network namespace.
std::set<std::uint32_t> InterfaceAddresses() {
    std::set<std::uint32_t> addresses;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return addresses;
    for (const ifaddrs* ifa = list; ifa; ifa = ifa->ifa_next)
        if (ifa->ifa_addr && ifa->ifa_addr->sa_family == AF_INET)
            addresses.insert(
                ntohl(reinterpret_cast<const sockaddr_in*>(ifa->ifa_addr)->sin_addr.s_addr));
    freeifaddrs(list);
    return addresses;
}

// What the resolver lists for the machine's own name.
std::set<std::uint32_t> ResolverAddresses() {
    std::set<std::uint32_t> addresses;
    char name[256] = {};
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* list = nullptr;
    if (gethostname(name, sizeof name - 1) != 0 || getaddrinfo(name, nullptr, &hints, &list) != 0)
        return addresses;
    for (const addrinfo* ai = list; ai; ai = ai->ai_next)
        addresses.insert(ntohl(reinterpret_cast<const sockaddr_in*>(ai->ai_addr)->sin_addr.s_addr));
    freeaddrinfo(list);
    return addresses;
}

// A child process with its own network, mount and host-name namespaces, in which the
// machine's name is "nudger-local" and /etc/hosts and /etc/nsswitch.conf are files the test
// writes (hosts from files only, so no look-up leaves the process). The child sends the
// results of its stages through a pipe.
class PrivateMachine {
  public:
    explicit PrivateMachine(const TempDir& dir)
        : hosts_(dir.File("hosts")), nsswitch_(dir.File("nsswitch.conf")) {}

    // Rewrites the file in place, so that the bind mount over /etc/hosts shows it.
    void WriteHosts(const std::string& lines) const { TempDir::WriteFile(hosts_, lines); }

    // Sets the machine up, then calls step for each stage; step returns one address.
    template <typename Step>
    std::vector<std::uint32_t> Run(int stages, Step step, std::string& error) const {
        TempDir::WriteFile(nsswitch_, "hosts: files\n");
        int fds[2];
        if (pipe(fds) != 0) {
            error = "pipe failed";
            return {};
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            std::uint32_t failed = 0xDEAD0000u;
            if (unshare(CLONE_NEWNET | CLONE_NEWNS | CLONE_NEWUTS) != 0 ||
                mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount(hosts_.c_str(), "/etc/hosts", nullptr, MS_BIND, nullptr) != 0 ||
                mount(nsswitch_.c_str(), "/etc/nsswitch.conf", nullptr, MS_BIND, nullptr) != 0 ||
                sethostname("nudger-local", 12) != 0 || std::system("ip link set lo up") != 0) {
                (void)!write(fds[1], &failed, sizeof failed);
                _exit(1);
            }
            for (int stage = 0; stage < stages; ++stage) {
                const std::uint32_t value = step(stage);
                (void)!write(fds[1], &value, sizeof value);
            }
            _exit(0);
        }
        close(fds[1]);
        std::vector<std::uint32_t> results;
        std::uint32_t value;
        while (read(fds[0], &value, sizeof value) == sizeof value)
            results.push_back(value);
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!results.empty() && results[0] == 0xDEAD0000u)
            error = "namespace set-up failed";
        return results;
    }

  private:
    std::string hosts_;
    std::string nsswitch_;
};

// On a machine with an address besides loopback (the test's private one, where the answer
// is known not to be 0): the address is an interface's or the resolver's, and threads that
// ask at once (the status worker and the window) all get it.
TEST(Address, LocalAddressBelongsToThisMachineForEveryThread) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root for private namespaces";
    TempDir dir;
    PrivateMachine machine(dir);
    machine.WriteHosts("127.0.1.1 nudger-local\n10.55.0.3 nudger-local\n");
    const auto step = [&](int stage) -> std::uint32_t {
        if (stage == 0) {
            if (std::system("ip link add nl2 type veth peer name nl3 && "
                            "ip addr add 10.77.0.5/24 dev nl2 && "
                            "ip link set nl2 up && ip link set nl3 up") != 0)
                return 0xDEAD0001u;
            return NET_GetLocalAddress();
        }
        const std::uint32_t expected = NET_GetLocalAddress();
        if (stage == 1)
            return InterfaceAddresses().count(expected) + ResolverAddresses().count(expected);
        std::vector<std::thread> threads;
        std::atomic<std::uint32_t> mismatches{0};
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&] {
                for (int i = 0; i < 50; ++i)
                    if (NET_GetLocalAddress() != expected)
                        ++mismatches;
            });
        for (std::thread& thread : threads)
            thread.join();
        return mismatches.load();
    };
    std::string error;
    const std::vector<std::uint32_t> results = machine.Run(3, step, error);
    if (!error.empty())
        GTEST_SKIP() << error;
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(NET_FormatIPv4(results[0]), "10.55.0.3");
    EXPECT_EQ(results[1], 1u) << "neither an interface's nor the resolver's address";
    EXPECT_EQ(results[2], 0u) << "threads saw another address";
}

TEST(Address, LocalAddressPrefersNonLoopbackThenInterfaces) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root for private namespaces";
    TempDir dir;
    PrivateMachine machine(dir);
    machine.WriteHosts("127.0.1.1 nudger-local\n");

    const auto step = [&](int stage) -> std::uint32_t {
        switch (stage) {
            case 0:  // the name maps to loopback only and no interface besides lo
                return NET_GetLocalAddress();
            case 1:  // an interface that is down, then one that is up
                if (std::system("ip link add nl0 type veth peer name nl1 && "
                                "ip addr add 10.66.0.9/24 dev nl0 && "
                                "ip link add nl2 type veth peer name nl3 && "
                                "ip addr add 10.77.0.5/24 dev nl2 && "
                                "ip link set nl2 up && ip link set nl3 up") != 0)
                    return 0xDEAD0001u;
                return NET_GetLocalAddress();
            case 2:  // the resolver's first non-loopback address wins over the interfaces
                machine.WriteHosts(
                    "127.0.1.1 nudger-local\n10.55.0.3 nudger-local\n10.55.0.4 nudger-local\n");
                return NET_GetLocalAddress();
            default:  // the resolver does not know the name
                machine.WriteHosts("127.0.0.1 localhost\n");
                return NET_GetLocalAddress();
        }
    };
    std::string error;
    const std::vector<std::uint32_t> results = machine.Run(4, step, error);
    if (!error.empty())
        GTEST_SKIP() << error;
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(NET_FormatIPv4(results[0]), "0.0.0.0");
    EXPECT_EQ(NET_FormatIPv4(results[1]), "10.77.0.5");
    EXPECT_EQ(NET_FormatIPv4(results[2]), "10.55.0.3");
    EXPECT_EQ(NET_FormatIPv4(results[3]), "10.77.0.5");
}

// A sweep is offered on the prefix of the interface that holds the address; the class network
// only for an address no interface holds, or a prefix without two hosts.
TEST(Address, SweepNetmaskIsTheInterfacesPrefix) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root for private namespaces";
    TempDir dir;
    PrivateMachine machine(dir);
    machine.WriteHosts("127.0.0.1 localhost\n");
    const char* const addresses[] = {"10.77.0.5", "172.16.9.9", "10.88.0.1", "10.55.0.3"};
    const auto step = [&](int stage) -> std::uint32_t {
        if (stage == 0 && std::system("ip link add nl0 type veth peer name nl1 && "
                                      "ip addr add 10.77.0.5/24 dev nl0 && "
                                      "ip addr add 172.16.9.9/20 dev nl0 && "
                                      "ip addr add 10.88.0.1/32 dev nl0") != 0)
            return 0xDEAD0001u;
        return NET_SweepNetmask(NET_ParseIPv4(addresses[stage]));
    };
    std::string error;
    const std::vector<std::uint32_t> results = machine.Run(4, step, error);
    if (!error.empty())
        GTEST_SKIP() << error;
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(NET_FormatIPv4(results[0]), "255.255.255.0");
    EXPECT_EQ(NET_FormatIPv4(results[1]), "255.255.240.0");
    EXPECT_EQ(NET_FormatIPv4(results[2]), "255.0.0.0");  // a /32 holds no range
    EXPECT_EQ(NET_FormatIPv4(results[3]), "255.0.0.0");  // held by no interface
}

}  // namespace
