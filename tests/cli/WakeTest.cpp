// nudgerctl wake in the test LAN: the packet arrives, the window's checks refuse before
// anything is sent, and --wait measures how long a host takes to answer.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/CliLan.h"
#include "tests/support/WakeDestinations.h"

namespace {

using std::chrono::milliseconds;

// The seconds in "... answered after 1.6 s".
double AnsweredAfter(const std::string& out, const std::string& label) {
    const std::string prefix = label + " answered after ";
    const std::size_t at = out.find(prefix);
    if (at == std::string::npos)
        return -1;
    return std::atof(out.c_str() + at + prefix.size());
}

}  // namespace

using CliWake = CliLan;

TEST_F(CliWake, PacketArrivesAtTheDirectedBroadcastOfTheNamedHost) {
    const LanMachine& alpha = Lan().Alpha();
    const LanMachine& beta = Lan().Beta();
    struct Case {
        std::string portSetting;
        std::vector<std::string> args;
        std::string listenNs;
        std::uint16_t port;
        std::string destination;
        std::string mac;
        std::string said;
    };
    const Case cases[] = {
        {"",
         {"alpha"},
         alpha.ns,
         7,
         "10.1.1.255",
         alpha.mac,
         "alpha (10.1.1.10): magic packet sent to 10.1.1.255 port 7\n"},
        {"", {"ALPHA"}, alpha.ns, 7, "10.1.1.255", alpha.mac, ""},
        {"", {"0"}, alpha.ns, 7, "10.1.1.255", alpha.mac, ""},
        {"", {"02:4e:55:00:00:0a"}, alpha.ns, 7, "10.1.1.255", alpha.mac, ""},
        // An empty netmask: the class default of 10.x, 255.0.0.0.
        {"",
         {"beta"},
         beta.ns,
         7,
         "10.255.255.255",
         beta.mac,
         "beta (10.1.1.11): magic packet sent to 10.255.255.255 port 7\n"},
        // A host that is not in the list.
        {"",
         {"--mac", "02-4e-55-00-00-42", "--ip", alpha.address, "--netmask", "255.255.255.255"},
         alpha.ns,
         7,
         alpha.address,
         "02:4E:55:00:00:42",
         "10.1.1.10: magic packet sent to 10.1.1.10 port 7\n"},
        {"",
         {"--mac", "02:4E:55:00:00:43", "--ip", beta.address},
         beta.ns,
         7,
         "10.255.255.255",
         "02:4E:55:00:00:43",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.portSetting);
        SetFile("[SETTING]\n" + c.portSetting +
                Host(0, "alpha", alpha.address, "255.255.255.0", alpha.mac) +
                Host(1, "beta", beta.address, "", beta.mac));
        UdpListener listener(Lan(), c.listenNs, c.port);
        std::vector<std::string> args = {"wake"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CtlResult result = Ctl(args);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err, "");
        if (!c.said.empty()) {
            EXPECT_EQ(result.out, c.said);
        }
        const auto datagram = listener.Next();
        ASSERT_TRUE(datagram);
        EXPECT_EQ(datagram->payload, MagicPayload(c.mac));
        EXPECT_EQ(datagram->destination, c.destination);
        EXPECT_FALSE(listener.Next(milliseconds(200))) << "one packet per host and wake";
    }
    // Waking reads the file and never writes it (no DEFAULT_HOST).
    EXPECT_EQ(File().find("DEFAULT_HOST"), std::string::npos);
}

// The named host's netmask and PORT_NO decide where its packet goes, as for every front end.
TEST_F(CliWake, PacketArrivesAtTheDestinationOfTheNetmaskAndPort) {
    const LanMachine& alpha = Lan().Alpha();
    for (const WakeDestination& c : kWakeDestinations) {
        SCOPED_TRACE(c.Describe());
        SetFile("[SETTING]\nPORT_NO=" + std::to_string(c.portNo) + "\n" +
                Host(0, "alpha", alpha.address, c.netmask, alpha.mac));
        UdpListener listener(Lan(), alpha.ns, c.port);
        const CtlResult result = Ctl({"wake", "alpha"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, "alpha (10.1.1.10): magic packet sent to " +
                                  std::string(c.destination) + " port " + std::to_string(c.port) +
                                  "\n");
        const auto datagram = listener.Next();
        ASSERT_TRUE(datagram);
        EXPECT_EQ(datagram->payload, MagicPayload(alpha.mac));
        EXPECT_EQ(datagram->destination, c.destination);
        EXPECT_FALSE(listener.Next(milliseconds(200))) << "one packet per host and wake";
    }
}

// A name that several hosts carry wakes them all, each once; --quiet keeps standard output
// empty.
TEST_F(CliWake, EveryHostOfANameIsWokenOnce) {
    const LanMachine& alpha = Lan().Alpha();
    const LanMachine& beta = Lan().Beta();
    SetFile(Host(0, "lab", alpha.address, "255.255.255.0", alpha.mac) +
            Host(1, "lab", beta.address, "255.255.255.0", beta.mac));
    UdpListener listener(Lan(), alpha.ns, 7);  // both broadcasts reach alpha
    const CtlResult result = Ctl({"--quiet", "wake", "lab", "1", "Lab"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "");
    // Whose magic packet each datagram is.
    std::multiset<std::string> macs;
    while (const auto datagram = listener.Next(milliseconds(500))) {
        EXPECT_EQ(datagram->payload.size(), 102u);
        if (datagram->payload == MagicPayload(alpha.mac))
            macs.insert(alpha.mac);
        else if (datagram->payload == MagicPayload(beta.mac))
            macs.insert(beta.mac);
        else
            macs.insert("other");
    }
    EXPECT_EQ(macs, (std::multiset<std::string>{alpha.mac, beta.mac}));
}

// The window's checks, with its texts. Every check comes before the first packet, so a
// refused host keeps the others from being woken too.
TEST_F(CliWake, RefusedHostsStopTheWholeWakeBeforeAnyPacket) {
    const LanMachine& alpha = Lan().Alpha();
    SetFile(Host(0, "alpha", alpha.address, "255.255.255.0", alpha.mac) +
            Host(1, "nomac", "10.1.1.11", "255.255.255.0", "") +
            Host(2, "badmac", "10.1.1.12", "255.255.255.0", "00:11:22:33:44:5"));
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"alpha", "nomac"}, "nudgerctl: nomac (10.1.1.11): The MAC address is not valid.\n"},
        {{"badmac", "alpha"}, "nudgerctl: badmac (10.1.1.12): The MAC address is not valid.\n"},
        {{"alpha", "ghost", "9"},
         "nudgerctl: no host matches 'ghost'\nnudgerctl: no host matches '9'\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        UdpListener listener(Lan(), alpha.ns, 7);
        std::vector<std::string> args = {"wake"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CtlResult result = Ctl(args);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.out, "");
        EXPECT_FALSE(listener.Next(milliseconds(300)));
    }
}

// CHECK_NETWORK_SEGMENT: a host outside the local segment is woken with --yes, or when the
// user answers yes on a terminal; without either it is refused with the window's question.
TEST_F(CliWake, OtherNetworkNeedsYesOrAnAnswer) {
    const LanMachine& alpha = Lan().Alpha();
    // The same machine twice: inside the client's network, and, with a netmask of all ones,
    // a network of its own (the packet then goes to its address).
    SetFile("[SETTING]\nCHECK_NETWORK_SEGMENT=1\n" +
            Host(0, "near", alpha.address, "255.0.0.0", alpha.mac) +
            Host(1, "far", alpha.address, "255.255.255.255", alpha.mac));
    const std::string question =
        "far(10.1.1.10) is on another network. Send the magic packet anyway?";
    struct Case {
        std::string name;
        std::vector<std::string> args;
        bool terminal;
        std::string answer;
        int exitCode;
        bool sent;
    };
    const Case cases[] = {
        {"same network, no question", {"wake", "near"}, false, "", 0, true},
        {"refused without a terminal", {"wake", "far"}, false, "", 1, false},
        {"--yes", {"wake", "far", "--yes"}, false, "", 0, true},
        {"answered yes", {"wake", "far"}, true, "y\n", 0, true},
        {"answered no", {"wake", "far"}, true, "n\n", 1, false},
        {"answered with nothing", {"wake", "far"}, true, "\n", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UdpListener listener(Lan(), alpha.ns, 7);
        CtlResult result;
        if (c.terminal) {
            result = RunCtlOnTerminal(Run(c.args, c.answer), "[y/N] ");
            EXPECT_NE(result.out.find(question + " [y/N] "), std::string::npos) << result.out;
        } else {
            result = Ctl(c.args);
            EXPECT_EQ(result.err,
                      c.sent ? "" : "nudgerctl: " + question + " Not sent; --yes sends it.\n");
        }
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(listener.Next(milliseconds(c.sent ? 2000 : 300)).has_value(), c.sent);
    }
}

// A host that starts answering a while after the packet: --wait probes until it answers
// and says how long it took, by either kind of probe.
TEST_F(CliWake, WaitReportsWhenTheHostAnswers) {
    const LanMachine& beta = Lan().Beta();
    for (const char* method : {"0", "1"}) {
        SCOPED_TRACE(std::string("NO_EXTERNAL_COMMAND=") + method);
        // Echo only: a machine asleep answers no TCP, which beta would.
        SetFile(std::string("[SETTING]\nNO_EXTERNAL_COMMAND=") + method +
                "\nPRESENCE_TCP_PORTS=\n" +
                Host(0, "beta", beta.address, "255.255.255.0", beta.mac));
        Lan().SetSysctl(beta.ns, "ipv4/icmp_echo_ignore_all", "1");
        // The host wakes 1.5 s after the packet reaches it: counted from the packet, not from
        // the start of nudgerctl, whose own start can take a while (under the sanitizers, on
        // a loaded machine) and would shorten the time it reports.
        UdpListener listener(Lan(), beta.ns, 7);
        std::thread wakeUp([&] {
            listener.Next(milliseconds(10000));
            std::this_thread::sleep_for(milliseconds(1500));
            Lan().SetSysctl(beta.ns, "ipv4/icmp_echo_ignore_all", "0");
        });
        const auto start = std::chrono::steady_clock::now();
        const CtlResult result = Ctl({"wake", "beta", "--wait", "20"});
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        wakeUp.join();
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err, "");
        const double seconds = AnsweredAfter(result.out, "beta (10.1.1.11)");
        EXPECT_GE(seconds, 1.4) << result.out;
        // Counted from the packet, inside the command's own run.
        EXPECT_LT(seconds, took) << result.out;
        // Each change of state on its way, in order: its card answered ARP before it was up.
        const std::size_t silent = result.out.find("beta (10.1.1.11) silent after ");
        const std::size_t up = result.out.find("beta (10.1.1.11) up after ");
        const std::size_t answered = result.out.find("beta (10.1.1.11) answered after ");
        EXPECT_NE(silent, std::string::npos) << result.out;
        EXPECT_NE(up, std::string::npos) << result.out;
        EXPECT_LT(silent, up) << result.out;
        EXPECT_LT(up, answered) << result.out;
        EXPECT_EQ(result.out.find(" silent after ", silent + 20), std::string::npos)
            << "one line per change: " << result.out;
    }
}

TEST_F(CliWake, WaitGivesUpOnAHostThatNeverAnswers) {
    SetFile("");
    const auto start = std::chrono::steady_clock::now();
    const CtlResult result = Ctl(
        {"wake", "--mac", "02:4E:55:00:00:C8", "--ip", TestLan::kAbsentAddress, "--wait", "1.5"});
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "nudgerctl: 10.1.1.200 did not answer within 1.5 s\n");
    EXPECT_GE(took, 1.5);
    EXPECT_LT(took, 6.0);
}

// The progress line is for a terminal only; a pipe gets the result lines alone.
TEST_F(CliWake, ProgressLineOnlyOnATerminal) {
    SetFile("");
    const std::vector<std::string> args = {
        "wake", "--mac", "02:4E:55:00:00:C8", "--ip", TestLan::kAbsentAddress, "--wait", "0.5"};
    const CtlResult onTerminal = RunCtlOnTerminal(Run(args));
    EXPECT_EQ(onTerminal.exitCode, 1);
    EXPECT_NE(onTerminal.out.find("\r\033[Kwaiting for 10.1.1.200"), std::string::npos)
        << onTerminal.out;
    const CtlResult piped = Ctl(args);
    EXPECT_EQ(piped.err.find('\033'), std::string::npos);
    EXPECT_EQ(piped.out.find('\033'), std::string::npos);
}

// The SecureOn password follows the 102 bytes, byte for byte, in both written forms, from the
// host's SECUREON or from --password; a password of the wrong length sends nothing.
TEST_F(CliWake, SecureOnPasswordFollowsTheMagicPacket) {
    const LanMachine& alpha = Lan().Alpha();
    struct Case {
        std::string secureOn;           // the host's SECUREON
        std::vector<std::string> args;  // after "wake"
        std::vector<std::uint8_t> password;
    };
    const Case cases[] = {
        {"c0:a8:01:FE:00:7f", {"alpha"}, {0xC0, 0xA8, 0x01, 0xFE, 0x00, 0x7F}},
        {"192.168.1.254", {"alpha"}, {192, 168, 1, 254}},
        {"", {"alpha", "--password", "0.0.255.9"}, {0, 0, 255, 9}},
        // --password wins over the host's own.
        {"1.2.3.4", {"alpha", "--password", "a1:b2:c3:d4:e5:f6"}, {0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}},
        {"", {"--mac", alpha.mac, "--ip", alpha.address, "--password", "10.20.30.40"}, {10, 20, 30, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secureOn + " " + c.args.back());
        SetFile(Host(0, "alpha", alpha.address, "255.255.255.0", alpha.mac) +
                (c.secureOn.empty() ? "" : "SECUREON=" + c.secureOn + "\n"));
        UdpListener listener(Lan(), alpha.ns, 7);
        std::vector<std::string> args = {"wake"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CtlResult result = Ctl(args);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const auto datagram = listener.Next();
        ASSERT_TRUE(datagram);
        std::vector<std::uint8_t> expected = MagicPayload(alpha.mac);
        expected.insert(expected.end(), c.password.begin(), c.password.end());
        EXPECT_EQ(datagram->payload.size(), 102 + c.password.size());
        EXPECT_EQ(datagram->payload, expected);
        // The password is a secret: nothing prints it.
        const bool given = c.args.size() >= 2 && c.args[c.args.size() - 2] == "--password";
        const std::string written = given ? c.args.back() : c.secureOn;
        EXPECT_EQ(result.out.find(written), std::string::npos) << result.out;
        EXPECT_EQ(result.err, "");
    }

    // A wrong length: refused with a message, nothing sent, the password never echoed.
    for (const char* wrong : {"1.2.3", "aa:bb:cc:dd:ee", "aa:bb:cc:dd:ee:ff:00", "1.2.3.256"}) {
        SCOPED_TRACE(wrong);
        SetFile(Host(0, "alpha", alpha.address, "255.255.255.0", alpha.mac) + "SECUREON=" + wrong +
                "\n");
        UdpListener listener(Lan(), alpha.ns, 7);
        const CtlResult stored = Ctl({"wake", "alpha"});
        EXPECT_EQ(stored.exitCode, 1);
        EXPECT_EQ(stored.err, "nudgerctl: alpha (10.1.1.10): The SecureOn password is not valid: "
                              "write 6 bytes as xx:xx:xx:xx:xx:xx or 4 bytes as a.b.c.d.\n");
        const CtlResult given = Ctl({"wake", "alpha", "--password", wrong});
        EXPECT_EQ(given.exitCode, 2);
        EXPECT_NE(given.err.find("--password takes 6 bytes as xx:xx:xx:xx:xx:xx or 4 bytes as "
                                 "a.b.c.d"),
                  std::string::npos)
            << given.err;
        EXPECT_EQ(given.err.find(wrong), std::string::npos) << given.err;
        EXPECT_FALSE(listener.Next(milliseconds(300)));
    }
}
