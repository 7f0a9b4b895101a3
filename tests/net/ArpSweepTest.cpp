// ARP of our own: the reply filter on bytes, and asking in the namespace LAN with peers that
// answer for addresses they do not hold or send replies nobody asked for.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <linux/if_ether.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/base/Address.h"
#include "net/ArpMessage.h"
#include "net/ArpSocket.h"
#include "net/ArpSweep.h"
#include "net/LocalLinks.h"
#include "net/UniqueFd.h"
#include "tests/net/LanFixture.h"

using namespace std::chrono_literals;

namespace {

// Parses MAC text and reports a parse failure as a test failure naming the text; the value starts
// zeroed, so a bad text still yields a MAC of all zero bytes and the test goes on.
MacBytes Mac(const std::string& text) {
    MacBytes mac{};
    EXPECT_EQ(NET_ParseMacText(text, mac), 0) << text;
    return mac;
}

// An ARP payload with these fields (operation 1 request, 2 reply).
ArpPayload Payload(int operation, const MacBytes& senderMac, std::uint32_t sender,
                   const MacBytes& targetMac, std::uint32_t target) {
    // The builder fills every field from the asker and the target address; the two writes below
    // then overwrite the operation byte at offset 7 and the target MAC from offset 18, leaving the
    // sender and target addresses as built.
    ArpPayload payload = ARP_BuildRequest({sender, senderMac}, target);
    payload[7] = static_cast<std::uint8_t>(operation);
    std::copy(targetMac.begin(), targetMac.end(), payload.begin() + 18);
    return payload;
}

// Fixed asker and peer shared by both message tests; kPeer + 1 serves below as an address next to
// the peer's that nobody asked for.
const ArpAsker kAsker{NET_ParseIPv4("10.1.1.1"), Mac("02:4E:55:00:00:01")};
const MacBytes kPeerMac = Mac("02:4E:55:00:00:0A");
const std::uint32_t kPeer = NET_ParseIPv4("10.1.1.10");

}  // namespace

TEST(ArpMessageTest, RequestAsksForTheTargetFromTheAsker) {
    // The whole 28-byte request is compared with a literal, so any change of field order or byte
    // order in the builder fails here.
    const ArpPayload request = ARP_BuildRequest(kAsker, kPeer);
    const ArpPayload expected = {0,  1, 8, 0, 6, 4, 0, 1, 0x02, 0x4E, 0x55, 0, 0, 1,
                                 10, 1, 1, 1, 0, 0, 0, 0, 0,    0,    10,   1, 1, 10};
    EXPECT_EQ(request, expected);
}

// Each case differs from the valid reply in one respect, so a case that passes shows that this
// respect alone makes the filter reject the reply.
TEST(ArpMessageTest, OnlyARepliesToTheAskerCarriesAnAnswer) {
    struct Case {
        const char* name;
        ArpPayload payload;
        std::size_t length;
        bool answers;
    };
    const MacBytes broadcast = Mac("FF:FF:FF:FF:FF:FF");
    ArpPayload otherHardware = Payload(2, kPeerMac, kPeer, kAsker.mac, kAsker.address);
    // Changes one byte of the hardware-type field, keeping everything else a valid reply to the
    // asker.
    otherHardware[1] = 6;
    const Case cases[] = {
        {"reply to the asker", Payload(2, kPeerMac, kPeer, kAsker.mac, kAsker.address), 28, true},
        {"cut short", Payload(2, kPeerMac, kPeer, kAsker.mac, kAsker.address), 27, false},
        {"a request", Payload(1, kPeerMac, kPeer, kAsker.mac, kAsker.address), 28, false},
        {"to another MAC", Payload(2, kPeerMac, kPeer, kPeerMac, kAsker.address), 28, false},
        {"to another address", Payload(2, kPeerMac, kPeer, kAsker.mac, kPeer + 1), 28, false},
        {"announcement", Payload(2, kPeerMac, kPeer, broadcast, kPeer), 28, false},
        {"group sender MAC", Payload(2, broadcast, kPeer, kAsker.mac, kAsker.address), 28, false},
        {"no sender MAC", Payload(2, MacBytes{}, kPeer, kAsker.mac, kAsker.address), 28, false},
        {"sender 0.0.0.0", Payload(2, kPeerMac, 0, kAsker.mac, kAsker.address), 28, false},
        {"sender is the asker", Payload(2, kPeerMac, kAsker.address, kAsker.mac, kAsker.address),
         28, false},
        {"not Ethernet", otherHardware, 28, false},
    };
    for (const Case& c : cases) {
        const auto answer = ARP_ParseReplyTo(kAsker, std::span(c.payload.data(), c.length));
        EXPECT_EQ(answer.has_value(), c.answers) << c.name;
        // The address and MAC are checked only when an answer was both expected and given; a wrong
        // presence is already reported above.
        if (answer && c.answers) {
            EXPECT_EQ(answer->address, kPeer);
            EXPECT_EQ(answer->mac, kPeerMac);
        }
    }
}

namespace {

// A peer that lies: for every request of the client it sees, it says that the address
// asked just before, and one never asked, are at its MAC; announces the address asked as
// its own to everyone; answers it to another machine; and answers the client by broadcast.
class LyingPeer {
  public:
    // The thread runs Run inside the peer's namespace and captures the machines by reference, so
    // lan, self, client and other must outlive this object.
    LyingPeer(const TestLan& lan, const LanMachine& self, const LanMachine& client,
              const LanMachine& other)
        : thread_([&lan, &self, &client, &other, this] {
              lan.RunIn(self.ns, [&] { Run(self, client, other); });
          }) {
        // Listening before anything is asked.
        const auto end = std::chrono::steady_clock::now() + 10s;
        // Spins until Run has bound its socket, so requests sent after construction are seen; if
        // the socket fails, Run returns before ready_ and this gives up after 10 s.
        while (!ready_.load() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(1ms);
    }
    // Run checks stop_ after each poll of at most 10 ms, so the join waits roughly that long.
    ~LyingPeer() {
        stop_.store(true);
        thread_.join();
    }
    int Requests() const { return requests_.load(); }

  private:
    void Run(const LanMachine& self, const LanMachine& client, const LanMachine& other) {
        // A datagram packet socket for the ARP ethertype receives frames without their link
        // header, so offsets in buffer are ARP payload offsets.
        UniqueFd fd(::socket(AF_PACKET, SOCK_DGRAM | SOCK_CLOEXEC, htons(ETH_P_ARP)));
        ASSERT_TRUE(fd);
        const int index = static_cast<int>(::if_nametoindex("eth0"));
        sockaddr_ll local{};
        local.sll_family = AF_PACKET;
        local.sll_protocol = htons(ETH_P_ARP);
        local.sll_ifindex = index;
        ASSERT_EQ(::bind(fd.Get(), reinterpret_cast<sockaddr*>(&local), sizeof local), 0);
        ready_.store(true);
        const MacBytes mine = Mac(self.mac), clientMac = Mac(client.mac), otherMac = Mac(other.mac);
        const std::uint32_t clientAddress = NET_ParseIPv4(client.address);
        const std::uint32_t otherAddress = NET_ParseIPv4(other.address);
        const MacBytes broadcast = Mac("FF:FF:FF:FF:FF:FF");
        // Each lie is sent to the link address `to` on the bound interface; the result of sendto
        // is ignored.
        const auto send = [&](const ArpPayload& payload, const MacBytes& to) {
            sockaddr_ll destination = local;
            destination.sll_halen = ETH_ALEN;
            std::copy(to.begin(), to.end(), destination.sll_addr);
            ::sendto(fd.Get(), payload.data(), payload.size(), 0,
                     reinterpret_cast<sockaddr*>(&destination), sizeof destination);
        };
        while (!stop_.load()) {
            pollfd entry{fd.Get(), POLLIN, 0};
            if (::poll(&entry, 1, 10) <= 0)
                continue;
            std::uint8_t buffer[64];
            const ssize_t n = ::recv(fd.Get(), buffer, sizeof buffer, 0);
            // Skips anything shorter than an ARP payload and anything whose operation byte is not
            // 1, so the liar reacts only to requests.
            if (n < 28 || buffer[7] != 1)
                continue;
            // The sender address at offsets 14 to 17 is rebuilt as text and parsed, so it compares
            // with clientAddress in whatever form NET_ParseIPv4 gives.
            const std::uint32_t sender =
                NET_ParseIPv4(std::to_string(buffer[14]) + "." + std::to_string(buffer[15]) + "." +
                              std::to_string(buffer[16]) + "." + std::to_string(buffer[17]));
            if (sender != clientAddress)
                continue;
            const std::uint32_t asked = std::uint32_t{buffer[24]} << 24 |
                                        std::uint32_t{buffer[25]} << 16 |
                                        std::uint32_t{buffer[26]} << 8 | buffer[27];
            requests_.fetch_add(1);
            // The five sends are, in order: the previous address and one never asked, each claimed
            // unicast to the client; an announcement of the asked address to everyone; an answer
            // for it addressed to the other machine; and a true-looking answer sent by broadcast.
            send(Payload(2, mine, asked - 1, clientMac, clientAddress), clientMac);
            send(Payload(2, mine, asked + 100, clientMac, clientAddress), clientMac);
            send(Payload(2, mine, asked, broadcast, asked), broadcast);
            send(Payload(2, mine, asked, otherMac, otherAddress), clientMac);
            send(Payload(2, mine, asked, clientMac, clientAddress), broadcast);
        }
    }

    std::atomic<bool> stop_{false};
    std::atomic<bool> ready_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

std::vector<std::uint32_t> Addresses(const std::vector<std::string>& texts) {
    std::vector<std::uint32_t> addresses;
    for (const std::string& text : texts)
        addresses.push_back(NET_ParseIPv4(text));
    return addresses;
}

// The client's neighbour entries (any state), by address text.
std::string NeighbourTable() {
    // Through thread-self the table read is that of the calling thread's network namespace, which
    // is the client's inside RunInClient.
    std::ifstream file("/proc/thread-self/net/arp");
    return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace

using ArpSweepTest = LanTest;

// The replies of the machines asked count, with their MACs, mute's too (it ignores echo);
// the liar's replies for other addresses, its announcements, its answers to another machine
// and its broadcasts add nothing. A proxy answers for the addresses it routes: those it was
// asked about count, with its MAC, the rest of its range does not. Nothing enters the
// client's neighbour table.
TEST_F(ArpSweepTest, OnlyTheAnswersToWhatWasAskedCount) {
    const TestLan& lan = Lan();
    lan.SetSysctl(lan.Beta().ns, "ipv4/ip_forward", "1");
    lan.SetSysctl(lan.Beta().ns, "ipv4/conf/eth0/proxy_arp", "1");
    lan.SetSysctl(lan.Beta().ns, "ipv4/neigh/eth0/proxy_delay", "0");
    lan.Ip(lan.Beta().ns,
           "link add px0 type veth peer name px1\nlink set px0 up\nlink set px1 up\n"
           "route add 10.1.1.160/28 dev px0\n");
    // Constructed before any asking so its socket already listens; it stops when the test body
    // ends, after the request count is read.
    const LyingPeer liar(lan, lan.Mute(), lan.Client(), lan.Alpha());

    const std::vector<std::string> asked = {"10.1.1.10",  "10.1.1.30",  "10.1.1.100", "10.1.1.101",
                                            "10.1.1.102", "10.1.1.103", "10.1.1.160", "10.1.1.161"};
    const std::map<std::string, std::string> expected = {
        {"10.1.1.10", lan.Alpha().mac},
        {"10.1.1.30", lan.Mute().mac},
        {"10.1.1.160", lan.Beta().mac},
        {"10.1.1.161", lan.Beta().mac},
    };
    lan.RunInClient([&] {
        const std::vector<LocalLink> links = NET_ReadLocalLinks();
        const LocalLink* link = NET_LinkOf(links, NET_ParseIPv4("10.1.1.10"));
        ASSERT_NE(link, nullptr);
        ASSERT_TRUE(link->hasMac);
        int error = 0;
        const UniqueFd fd = ARP_OpenSocket(link->interfaceIndex, &error);
        ASSERT_TRUE(fd) << error;
        const std::vector<std::uint32_t> addresses = Addresses(asked);
        std::map<std::string, std::string> answered;
        int decided = 0, asking = 0;
        ArpAskReport report;
        // The sweep must announce each address once, in the order given, since asking is compared
        // with each index as it arrives.
        report.asking = [&](std::size_t index) { EXPECT_EQ(index, std::size_t(asking++)); };
        // Called once per address whether answered or not; only answered addresses enter the map,
        // so decided counts every address and answered only the four expected.
        report.decided = [&](std::size_t index, const std::optional<MacBytes>& mac) {
            ++decided;
            if (mac)
                answered[asked[index]] = NET_FormatMac(*mac);
        };
        // One address at a time, so that "the address asked before" is always decided.
        const int sendError =
            ARP_AskAll(fd.Get(), *link, addresses, ArpAskPacing{400ms, 1, 1000}, report);
        EXPECT_EQ(sendError, 0);
        EXPECT_EQ(decided, static_cast<int>(asked.size()));
        EXPECT_EQ(answered, expected);
        const std::string table = NeighbourTable();
        for (const std::string& address : asked)
            EXPECT_EQ(table.find(address + " "), std::string::npos) << table;
    });
    // The liar saw at least one client request per address; absent ones may be asked more than
    // once.
    EXPECT_GE(liar.Requests(), static_cast<int>(asked.size()));
}

// Each address that nobody holds is asked twice, and then no more; a stop sends nothing
// more but still decides the addresses asked.
TEST_F(ArpSweepTest, AbsentAddressesAreAskedTwiceAndAStopEndsTheAsking) {
    const TestLan& lan = Lan();
    std::atomic<int> requests{0};
    std::atomic<bool> listening{true};
    std::atomic<bool> counting{false};
    std::thread counter([&] {
        lan.RunIn(lan.Alpha().ns, [&] {
            UniqueFd fd(::socket(AF_PACKET, SOCK_DGRAM | SOCK_CLOEXEC, htons(ETH_P_ARP)));
            // Set before the assertion, so the wait below also ends if the socket fails.
            counting.store(true);
            ASSERT_TRUE(fd);
            while (listening.load()) {
                pollfd entry{fd.Get(), POLLIN, 0};
                std::uint8_t buffer[64];
                if (::poll(&entry, 1, 10) > 0 && ::recv(fd.Get(), buffer, sizeof buffer, 0) >= 28 &&
                    buffer[7] == 1 && buffer[24] == 10 && buffer[25] == 1 && buffer[26] == 1 &&
                    buffer[27] >= 200 && buffer[27] <= 209)
                    requests.fetch_add(1);
            }
        });
    });
    const auto ready = std::chrono::steady_clock::now() + 10s;
    while (!counting.load() && std::chrono::steady_clock::now() < ready)
        std::this_thread::sleep_for(1ms);
    lan.RunInClient([&] {
        const std::vector<LocalLink> links = NET_ReadLocalLinks();
        const LocalLink* link = NET_LinkOf(links, NET_ParseIPv4("10.1.1.200"));
        ASSERT_NE(link, nullptr);
        const UniqueFd fd = ARP_TakeSocket(link->interfaceIndex);
        ASSERT_TRUE(fd);
        std::vector<std::uint32_t> addresses;
        for (int host = 200; host <= 209; ++host)
            addresses.push_back(NET_ParseIPv4("10.1.1." + std::to_string(host)));
        int absent = 0;
        ArpAskReport report;
        report.decided = [&](std::size_t, const std::optional<MacBytes>& mac) { absent += !mac; };
        ARP_AskAll(fd.Get(), *link, addresses, ArpAskPacing{50ms, 64, 6000}, report);
        EXPECT_EQ(absent, 10);

        // Stopped once the first address is asked: the rest are never asked.
        int asking = 0, decided = 0;
        ArpAskReport stopped;
        stopped.asking = [&](std::size_t) { ++asking; };
        stopped.decided = [&](std::size_t, const std::optional<MacBytes>&) { ++decided; };
        // Stop turns true as soon as the first address has been announced, so the sweep must end
        // without sending another.
        stopped.stop = [&] { return asking > 0; };
        ARP_AskAll(fd.Get(), *link, addresses, ArpAskPacing{50ms, 1, 6000}, stopped);
        EXPECT_EQ(asking, 1);
        EXPECT_EQ(decided, 1);
    });
    // The counter sees every request on the bridge; give the last ones time to arrive.
    const auto end = std::chrono::steady_clock::now() + 10s;
    // 21 is two requests for each of the ten addresses in the full sweep plus one from the stopped
    // sweep; after the count is reached, 100 ms more lets any extra request arrive and be counted
    // before the listener stops.
    while (requests.load() < 21 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(10ms);
    std::this_thread::sleep_for(100ms);
    listening.store(false);
    counter.join();
    EXPECT_EQ(requests.load(), 21) << "two for each of ten, one for the stopped sweep";
}
