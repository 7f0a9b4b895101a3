/*
 * Sets up and describes the namespace LAN for the probe comparisons and writes the input files the
 * compared tools read. Build adds the answering addresses, forwarding, the ignored echo and the
 * client's re-addressing, and runs only through ProbeComparisonLan. AddressRange and
 * AnswersInProbeLan give the swept addresses and the expected result, which must match what Build
 * gives each machine. HostListSettings and TargetFile write numbered files into one temporary
 * directory shared by both.
 */
#include "bench/ProbeLan.h"

#include <memory>

#include "bench/BenchLan.h"
#include "core/base/Address.h"
#include "tests/support/TempDir.h"

namespace {

// A function-local static, so the directory and every file written into it last until the process
// exits.
const TempDir& Files() {
    static const TempDir dir;
    return dir;
}

// `ip` lines giving a machine host addresses .10, .20 ... .100 of each listed /24.
std::string AnsweringAddresses(const std::vector<std::string>& subnets, const std::string& device) {
    std::string lines;
    for (const std::string& subnet : subnets)
        for (int host = 10; host <= 100; host += 10)
            lines += "addr add " + subnet + "." + std::to_string(host) + "/32 dev " + device + "\n";
    return lines;
}

void Build(TestLan& lan) {
    lan.Ip(lan.Alpha().ns, AnsweringAddresses({"10.77.0"}, "eth0"));
    lan.Ip(lan.Beta().ns, AnsweringAddresses({"10.77.2"}, "eth0"));
    lan.Ip(lan.Alpha().ns,
           AnsweringAddresses({"10.78.0", "10.78.2"}, "lo") + "route add blackhole 10.78.0.0/22\n");
    lan.SetSysctl(lan.Alpha().ns, "ipv4/ip_forward", "1");
    lan.SetSysctl(lan.Beta().ns, "ipv4/icmp_echo_ignore_all", "1");
    std::string alphaWide, betaWide;
    // n takes ten values 0, 25 ... 225, so each machine gets ten addresses in the /16.
    for (int n = 0; n <= 225; n += 25) {
        alphaWide += "addr add 10.90." + std::to_string(n) + ".10/32 dev eth0\n";
        betaWide += "addr add 10.90." + std::to_string(n) + ".20/32 dev eth0\n";
    }
    lan.Ip(lan.Alpha().ns, alphaWide);
    lan.Ip(lan.Beta().ns, betaWide);
    // The client's /8 would make the routed subnet one of its own links; a /21 beside the
    // swept /22 keeps that one on the link and leaves 10.78.0.0/22 behind alpha.
    lan.Ip(lan.Client().ns, "addr del " + lan.Client().wideAddress + "/8 dev eth0\n" +
                                "addr add 10.77.7.254/21 dev eth0\n" +
                                "addr add 10.90.255.254/16 dev eth0\n" +
                                "route add 10.78.0.0/22 via " + lan.Alpha().address + "\n");
}

}  // namespace

const TestLan* ProbeComparisonLan(benchmark::State& state) {
    static std::unique_ptr<TestLan> lan;
    // The static keeps the LAN between calls, so Build is handed over for the first use only.
    return LanBuiltOnFirstUse(state, lan, Build);
}

std::vector<std::string> AddressRange(const std::string& first, int count) {
    std::vector<std::string> addresses;
    const std::uint32_t start = NET_ParseIPv4(first);
    for (int i = 0; i < count; ++i)
        addresses.push_back(NET_FormatIPv4(start + static_cast<std::uint32_t>(i)));
    return addresses;
}

bool AnswersInProbeLan(const std::string& address) {
    const std::uint32_t a = NET_ParseIPv4(address);
    if ((a >> 16) == ((10u << 8) | 90u)) {
        const std::uint32_t third = (a >> 8) & 0xFF;
        const std::uint32_t host = a & 0xFF;
        // The client's own address answers too.
        return (third % 25 == 0 && third <= 225 && (host == 10 || host == 20)) ||
               (third == 255 && host == 254);
    }
    const std::uint32_t prefix = a >> 16;
    const std::uint32_t third = (a >> 8) & 0xFF;
    const std::uint32_t host = a & 0xFF;
    const bool inLan = prefix == ((10u << 8) | 77u) || prefix == ((10u << 8) | 78u);
    return inLan && (third == 0 || third == 2) && host >= 10 && host <= 100 && host % 10 == 0;
}

std::set<std::string> AnsweringAmong(const std::vector<std::string>& addresses) {
    std::set<std::string> answering;
    for (const std::string& address : addresses)
        if (AnswersInProbeLan(address))
            answering.insert(address);
    return answering;
}

std::string HostListSettings(const std::vector<std::string>& addresses,
                             const std::string& settingLines) {
    // The counter gives each call a new name (hosts1.ini, hosts2.ini ...), so earlier files are
    // never overwritten.
    static int files = 0;
    const std::string path = Files().File("hosts" + std::to_string(++files) + ".ini");
    std::string text = "[SETTING]\n" + settingLines;
    for (std::size_t i = 0; i < addresses.size(); ++i)
        text += "[HOST_" + std::to_string(i) + "]\nHOST_NAME=\nCOMMENT=\nIP_ADDR=" + addresses[i] +
                "\nNET_MASK=" + kSlash22Netmask + "\nMAC_ADDR=\n";
    TempDir::WriteFile(path, text);
    return path;
}

std::string TargetFile(const std::vector<std::string>& addresses) {
    static int files = 0;
    const std::string path = Files().File("targets" + std::to_string(++files) + ".txt");
    std::string text;
    for (const std::string& address : addresses)
        text += address + "\n";
    TempDir::WriteFile(path, text);
    return path;
}
