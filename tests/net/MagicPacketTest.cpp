/*
 * Tests the Wake-on-LAN magic packet: its byte layout with and without a SecureOn password, the
 * destination derived from address and netmask, and the argument checks made before any socket is
 * opened. Each failing system call maps to its own result code with its errno: -3 for the socket,
 * -4 for setsockopt and -5 for sendto. SendInChild forks for the failures that need a crippled
 * process, so the test process keeps its own limits. On the namespace LAN, a listener on Alpha
 * checks the datagram for each wake destination, and tshark, where installed, decodes the packet
 * independently.
 */
#include "net/MagicPacket.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/base/MessageIds.h"
#include "core/base/SystemError.h"
#include "net/UniqueFd.h"
#include "tests/net/LanFixture.h"
#include "tests/support/Subprocess.h"
#include "tests/support/UdpListener.h"
#include "tests/support/WakeDestinations.h"

namespace {

const MacBytes kMac{0x00, 0x11, 0x22, 0x33, 0x44, 0x55};

// Builds the reference payload without WOL_BuildMagicPacket: 6 bytes of 0xFF, then the 6-byte MAC
// appended 16 times.
std::vector<std::uint8_t> ExpectedPayload(const MacBytes& mac) {
    std::vector<std::uint8_t> payload(6, 0xFF);
    for (int i = 0; i < 16; ++i)
        payload.insert(payload.end(), mac.begin(), mac.end());
    return payload;
}

}  // namespace

TEST(MagicPacket, SixFfThenTheMacSixteenTimes) {
    const MagicPacket packet = WOL_BuildMagicPacket(kMac);
    EXPECT_EQ(std::vector<std::uint8_t>(packet.begin(), packet.end()), ExpectedPayload(kMac));
    // 102 = 6 sync bytes + 16 × 6 MAC bytes.
    EXPECT_EQ(packet.size(), 102u);
}

// The SecureOn password follows the 102 bytes as it is: 4 bytes give 106, 6 give 108.
TEST(MagicPacket, SecureOnPasswordFollowsTheSixteenMacs) {
    // The empty password must leave the plain 102 bytes. The 4-byte one looks like an address, and
    // the 6-byte one holds 0xFF and 0x00, so the builder has to copy the bytes unchanged rather
    // than read or stop at them.
    for (const std::vector<std::uint8_t>& password :
         {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{192, 168, 0, 255},
          std::vector<std::uint8_t>{0xFF, 0x00, 0xFF, 0x01, 0x02, 0x03}}) {
        std::vector<std::uint8_t> expected = ExpectedPayload(kMac);
        expected.insert(expected.end(), password.begin(), password.end());
        const std::vector<std::uint8_t> packet = WOL_BuildMagicPacket(kMac, password);
        EXPECT_EQ(packet.size(), 102u + password.size());
        EXPECT_EQ(packet, expected);
    }
}

TEST(MagicPacket, DestinationOfAddressAndNetmask) {
    struct Case {
        const char* address;
        const char* netmask;
        const char* destination;
    };
    const Case cases[] = {
        {"192.168.1.10", "255.255.255.0", "192.168.1.255"},
        {"192.168.1.10", "", "192.168.1.255"},  // class default 255.255.255.0
        {"10.1.2.3", "", "10.255.255.255"},     // class default 255.0.0.0
        {"172.16.5.4", "", "172.16.255.255"},   // class default 255.255.0.0
        {"192.168.1.10", "0.0.0.0", "255.255.255.255"},
        {"192.168.1.10", "255.255.255.255", "192.168.1.10"},
        {"192.168.1.10", "not a mask", "192.168.1.10"},  // counts as all ones
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NET_FormatIPv4(WOL_Destination(c.address, c.netmask)), c.destination)
            << c.address << " / '" << c.netmask << "'";
    }
}

TEST(MagicPacket, RefusesMissingAddressAndBadMacBeforeAnySocket) {
    // 99 is a sentinel: the empty address must reset it to 0, showing that no system call's errno
    // is reported.
    int error = 99;
    EXPECT_EQ(WOL_SendMagicPacket("", "255.255.255.0", "00:11:22:33:44:55", 7, &error), -1);
    EXPECT_EQ(error, 0);
    // An empty address wins over a bad MAC: the address is checked first.
    EXPECT_EQ(WOL_SendMagicPacket("", "", "", 7), -1);
    // Each MAC here has the wrong count of groups or a short last group, so it gets -2 although
    // the address is valid.
    for (const char* mac : {"", "00:11:22:33:44", "00:11:22:33:44:55:66", "00:11:22:33:44:5"}) {
        EXPECT_EQ(WOL_SendMagicPacket("10.1.1.10", "", mac, 7, &error), -2) << mac;
    }
    // The result says the same with its text.
    const WolSend noAddress = WOL_SendWake("", "", "", 7);
    EXPECT_EQ(noAddress.outcome, WolOutcome::NoAddress);
    EXPECT_EQ(noAddress.message, (Message{IDS_IP_ADDRESS_NOT_SET, {}}));
    const WolSend badMac = WOL_SendWake("10.1.1.10", "", " ", 7);
    EXPECT_EQ(badMac.outcome, WolOutcome::BadMac);
    EXPECT_EQ(badMac.message, (Message{IDS_ILLEGAL_MAC_ADDRESS, {}}));
}

namespace {

// Runs send in a child process after prepare (which may limit the child for good), and
// returns the result code and the error code it saw.
template <typename Prepare>
std::pair<int, int> SendInChild(Prepare prepare) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {1, 0};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        // prepare may be irreversible (a file limit, a seccomp filter), so it runs only in the
        // forked child, never in the test process.
        prepare();
        int error = 0;
        const int result =
            WOL_SendMagicPacket("10.1.1.10", "255.255.255.0", "00:11:22:33:44:55", 7, &error);
        // The child writes the result and errno as two ints through the pipe. _exit then ends it
        // without running the test framework's exit handlers.
        const int answer[2] = {result, error};
        [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], answer, sizeof answer);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    // A child that died before writing leaves a short read, so the parent returns {1, 0}. Result 1
    // matches none of the codes the tests expect, and the check fails.
    int answer[2] = {1, 0};
    const ssize_t n = ::read(pipeFds[0], answer, sizeof answer);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (n != sizeof answer)
        return {1, 0};
    return {answer[0], answer[1]};
}

}  // namespace

// No descriptor left for the socket: -3 with the socket's errno. Nothing can be sent.
TEST(MagicPacket, SocketThatCannotOpenGivesMinus3) {
    const auto [result, error] = SendInChild([] {
        // With RLIMIT_NOFILE at zero, socket() has no descriptor left and fails with EMFILE. The
        // pipe's write end was opened before the limit, so the answer still gets out.
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_NOFILE, &none);
    });
    EXPECT_EQ(result, -3);
    EXPECT_EQ(error, EMFILE);
    EXPECT_EQ(GetSystemErrorText(error), "Too many open files");
}

// The system refuses the broadcast permission (here: a seccomp filter that refuses every
// setsockopt): -4 with its errno, and the packet is not sent.
TEST(MagicPacket, RefusedBroadcastPermissionGivesMinus4) {
#if defined(__x86_64__)
    const auto [result, error] = SendInChild([] {
        // The filter loads the syscall number. If it equals setsockopt, the jump falls through to
        // the EPERM return; any other call skips one instruction and is allowed.
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_setsockopt, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA)),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        // PR_SET_NO_NEW_PRIVS lets an unprivileged process install the filter. Syscall numbers
        // differ by architecture, hence the x86-64 guard.
        sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
        ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
        ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program);
    });
    EXPECT_EQ(result, -4);
    EXPECT_EQ(error, EPERM);
#else
    GTEST_SKIP() << "the seccomp filter here is written for x86-64";
#endif
}

namespace {

using Listener = UdpListener;

}  // namespace

using MagicPacketLan = LanTest;

// One datagram of exactly 102 bytes reaches the host at the directed broadcast address
// (or its own address) and port the wake asks for.
TEST_F(MagicPacketLan, ArrivesAtTheDirectedBroadcastAddressAndPort) {
    const std::string host = Lan().Alpha().address;  // 10.1.1.10
    const MacBytes mac{0x02, 0x4E, 0x55, 0x00, 0x00, 0x10};
    // Each destination gives a netmask, the port as text and as a number, and the address the
    // datagram must show. A new listener is opened on the case's port in Alpha's namespace for
    // every case.
    for (const WakeDestination& c : kWakeDestinations) {
        SCOPED_TRACE(c.Describe());
        Listener listener(Lan(), Lan().Alpha().ns, c.port);
        int result = 1;
        int error = 0;
        Lan().RunInClient([&] {
            // The MAC is given in dash form with lowercase hex; mac holds the same bytes for the
            // expected payload.
            result = WOL_SendMagicPacket(host, c.netmask, "02-4e-55-00-00-10", c.portNo, &error);
        });
        ASSERT_EQ(result, 0) << GetSystemErrorText(error);
        const auto datagram = listener.Next();
        ASSERT_TRUE(datagram);
        EXPECT_EQ(datagram->payload, ExpectedPayload(mac));
        EXPECT_EQ(datagram->destination, c.destination);
    }
}

// A destination the client has no route to: the send fails, -5 with sendto's errno.
TEST_F(MagicPacketLan, FailedSendGivesMinus5WithItsError) {
    int result = 0;
    int error = 0;
    Lan().RunInClient([&] {
        // With a mask of all ones the destination is the address itself, as in
        // DestinationOfAddressAndNetmask, so sendto meets the missing route.
        result = WOL_SendMagicPacket(TestLan::kUnreachableAddress, "255.255.255.255",
                                     "00:11:22:33:44:55", 7, &error);
    });
    EXPECT_EQ(result, -5);
    EXPECT_EQ(error, EHOSTUNREACH);
    EXPECT_EQ("sendto(): " + GetSystemErrorText(error), "sendto(): No route to host");
}

// An independent reading of the packet: Wireshark's Wake-on-LAN dissector, on the wire
// of the host.
TEST_F(MagicPacketLan, TsharkDecodesTheMagicPacket) {
    if (RunProcess({"tshark", "-v"}).exitCode != 0)
        GTEST_SKIP() << "tshark is not installed";
    // Captures a single UDP port-7 packet on Alpha's eth0 and prints the chosen fields
    // tab-separated. Trying heuristic dissectors first lets the Wake-on-LAN dissector claim the
    // payload.
    BackgroundProcess tshark({"ip",
                              "netns",
                              "exec",
                              Lan().Alpha().ns,
                              "tshark",
                              "-i",
                              "eth0",
                              "-c",
                              "1",
                              "-l",
                              "-n",
                              "-f",
                              "udp port 7",
                              "-o",
                              "udp.try_heuristic_first:TRUE",
                              "-T",
                              "fields",
                              "-e",
                              "ip.dst",
                              "-e",
                              "udp.dstport",
                              "-e",
                              "udp.length",
                              "-e",
                              "wol.sync",
                              "-e",
                              "wol.mac"});
    // The packet is sent only after tshark reports on stderr that capture started; otherwise it
    // could pass before the capture.
    ASSERT_TRUE(tshark.WaitForError("Capture started", std::chrono::seconds(30)))
        << tshark.ErrorText();
    int result = 1;
    Lan().RunInClient([&] {
        result = WOL_SendMagicPacket(Lan().Alpha().address, TestLan::kNetmask, "024e55000010", 7);
    });
    ASSERT_EQ(result, 0);
    const ProcessResult decoded = tshark.Finish(std::chrono::seconds(30));
    ASSERT_EQ(decoded.exitCode, 0) << tshark.ErrorText();
    std::string macs;
    for (int i = 0; i < 16; ++i)
        macs += std::string(i ? "," : "") + "02:4e:55:00:00:10";
    // A udp.length of 110 is the 8-byte UDP header plus the 102-byte payload. wol.mac repeats the
    // MAC 16 times, joined by commas.
    EXPECT_EQ(decoded.output, "10.1.1.255\t7\t110\tffffffffffff\t" + macs + "\n");
}
