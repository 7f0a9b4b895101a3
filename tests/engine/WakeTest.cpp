// Waking hosts through the engine in the namespace LAN: the walk runs in the client, a UDP
// socket in alpha's namespace receives the magic packets (both netmasks' broadcasts reach it).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Address.h"
#include "engine/RelayWake.h"
#include "engine/Wake.h"
#include "net/MagicPacket.h"
#include "tests/support/TestLan.h"
#include "tests/support/UdpListener.h"
#include "tests/support/WakeDestinations.h"
#include "tests/support/WakePackets.h"

namespace {

using engine::WakeOutcome;
using engine::WakeWalk;

// This is both the port that the rules send to and the port the main listener in alpha's namespace
// receives on.
constexpr std::uint16_t kPort = 9;
// No machine on the LAN has this MAC. Woken can still list it, so a packet carrying it shows up as
// its text rather than as "?".
constexpr const char* kOtherMac = "02:00:00:00:00:01";

class EngineWake : public ::testing::Test {
  protected:
    // The test is skipped when the namespace LAN cannot be built. Otherwise one listener is opened
    // in alpha's namespace on kPort before each test.
    void SetUp() override {
        if (const std::string reason = TestLan::SkipReason(); !reason.empty()) {
            GTEST_SKIP() << reason;
        }
        lan = std::make_unique<TestLan>();
        listener = std::make_unique<UdpListener>(*lan, lan->Alpha().ns, kPort);
    }

    tHostInfo Alpha() const {
        return MakeHostInfo("alpha", "", lan->Alpha().address, TestLan::kNetmask, lan->Alpha().mac);
    }
    tHostInfo Beta() const {
        return MakeHostInfo("beta", "", lan->Beta().address, TestLan::kNetmask, lan->Beta().mac);
    }
    // On a network of its own, as the client sees it.
    static tHostInfo Far() {
        // This is off the client's own network, so the segment check asks about it. Its broadcast
        // never reaches alpha.
        return MakeHostInfo("pc01", "", "10.2.2.5", "255.255.255.0", kOtherMac);
    }
    // Routed nowhere: the send itself fails.
    static tHostInfo Unreachable() {
        return MakeHostInfo("gone", "", TestLan::kUnreachableAddress, "255.255.255.0", kOtherMac);
    }

    // The client's address is parsed once and captured by value. Each call of localAddress then
    // returns the same number for the segment check.
    engine::WakeRules Rules(WakeWalk walk, bool checkSegment = false) const {
        engine::WakeRules rules;
        rules.portNo = kPort;
        rules.walk = walk;
        rules.checkNetworkSegment = checkSegment;
        const std::uint32_t client = NET_ParseIPv4(lan->Client().address);
        rules.localAddress = [client] { return client; };
        return rules;
    }

    // The MAC texts of the magic packets alpha received, in order ("?" for any other payload).
    std::vector<std::string> Woken(const std::vector<std::string>& known) {
        // Reads the payloads alpha received and names each one by the MAC it carries, taken from
        // the known list.
        return WokenMacs(listener->ReceiveAllSentBefore(lan->Client().ns, lan->Alpha().address),
                         known);
    }

    engine::WakeReport Wake(const std::vector<tHostInfo>& hosts, const engine::WakeRules& rules,
                            const engine::AskOtherNetwork& ask) {
        engine::WakeReport report;
        // The walk runs inside the client's namespace, where the LAN's routes apply.
        lan->RunInClient([&] { report = engine::WakeHosts(hosts, rules, ask); });
        return report;
    }

    std::unique_ptr<TestLan> lan;
    std::unique_ptr<UdpListener> listener;
};

// The parts of a HostWake that the tables compare. A messageId of 0 means the record carries no
// message.
struct Reached {
    std::size_t index;
    WakeOutcome outcome;
    int messageId;
};

bool operator==(const Reached& a, const Reached& b) {
    return a.index == b.index && a.outcome == b.outcome && a.messageId == b.messageId;
}

std::ostream& operator<<(std::ostream& out, const Reached& r) {
    return out << "{host " << r.index << ", outcome " << static_cast<int>(r.outcome) << ", message "
               << r.messageId << "}";
}

std::vector<Reached> ReachedOf(const engine::WakeReport& report) {
    std::vector<Reached> reached;
    for (const engine::HostWake& wake : report.hosts) {
        reached.push_back({wake.index, wake.outcome, wake.message.id});
    }
    return reached;
}

// Three hosts, alpha first and beta last; the middle one decides how each walk goes on.
TEST_F(EngineWake, TheMiddleOfThreeHostsDecidesHowEachWalkGoesOn) {
    const std::string alpha = lan->Alpha().mac;
    const std::string beta = lan->Beta().mac;
    tHostInfo badMac = Alpha();
    // Only five bytes are given, so the text is there but does not parse as a MAC.
    CopyField(badMac.szMacAddr, "02:4E:55:00:0A");  // five bytes
    struct Case {
        const char* name;
        tHostInfo middle;
        WakeWalk walk;
        bool refuseUnparsableMacFirst;
        bool checkSegment;
        bool answer;  // to the other-network question
        std::vector<Reached> reached;
        bool endedByMissingField;
        std::vector<std::string> woken;
        int questions;
    };
    // In the window's walk, a missing field, a failed send and a No all stop the walk, and only a
    // missing field sets endedByMissingField. When both fields are empty, the MAC is named because
    // it is checked first. In nudgerctl's walk, an unparsable or missing MAC and a No each leave
    // only the middle host's record and send nothing. A failed send there still lets beta through.
    const Case cases[] = {
        {"window: empty MAC",
         MakeHostInfo("nomac", "", "10.1.1.20", "255.255.255.0", ""),
         WakeWalk::HostByHost,
         false,
         false,
         false,
         {{0, WakeOutcome::Sent, 0},
          {1, WakeOutcome::MissingField, engine::IDS_ILLEGAL_MAC_ADDRESS}},
         true,
         {alpha},
         0},
        {"window: empty address",
         MakeHostInfo("noip", "", "", "255.255.255.0", kOtherMac),
         WakeWalk::HostByHost,
         false,
         false,
         false,
         {{0, WakeOutcome::Sent, 0},
          {1, WakeOutcome::MissingField, engine::IDS_IP_ADDRESS_NOT_SET}},
         true,
         {alpha},
         0},
        {"window: both empty, the MAC is named",
         MakeHostInfo("none", "", "", "", ""),
         WakeWalk::HostByHost,
         false,
         false,
         false,
         {{0, WakeOutcome::Sent, 0},
          {1, WakeOutcome::MissingField, engine::IDS_ILLEGAL_MAC_ADDRESS}},
         true,
         {alpha},
         0},
        {"window: a MAC that does not parse is refused by the send",
         badMac,
         WakeWalk::HostByHost,
         false,
         false,
         false,
         {{0, WakeOutcome::Sent, 0}, {1, WakeOutcome::Failed, engine::IDS_ILLEGAL_MAC_ADDRESS}},
         false,
         {alpha},
         0},
        {"window: other network, No",
         Far(),
         WakeWalk::HostByHost,
         false,
         true,
         false,
         {{0, WakeOutcome::Sent, 0}, {1, WakeOutcome::Declined, 0}},
         false,
         {alpha},
         1},
        {"window: other network, Yes",
         Far(),
         WakeWalk::HostByHost,
         false,
         true,
         true,
         {{0, WakeOutcome::Sent, 0}, {1, WakeOutcome::Sent, 0}, {2, WakeOutcome::Sent, 0}},
         false,
         {alpha, beta},
         1},
        {"window: other network, not checked",
         Far(),
         WakeWalk::HostByHost,
         false,
         false,
         false,
         {{0, WakeOutcome::Sent, 0}, {1, WakeOutcome::Sent, 0}, {2, WakeOutcome::Sent, 0}},
         false,
         {alpha, beta},
         0},
        {"window: a failed send stops the walk",
         Unreachable(),
         WakeWalk::HostByHost,
         false,
         false,
         false,
         {{0, WakeOutcome::Sent, 0}, {1, WakeOutcome::Failed, engine::IDS_FMT_SENDTO_ERROR}},
         false,
         {alpha},
         0},
        {"script: empty MAC sends nothing",
         MakeHostInfo("nomac", "", "10.1.1.20", "255.255.255.0", ""),
         WakeWalk::AllCheckedFirst,
         true,
         false,
         false,
         {{1, WakeOutcome::MissingField, engine::IDS_ILLEGAL_MAC_ADDRESS}},
         false,
         {},
         0},
        {"script: a MAC that does not parse sends nothing",
         badMac,
         WakeWalk::AllCheckedFirst,
         true,
         false,
         false,
         {{1, WakeOutcome::MissingField, engine::IDS_ILLEGAL_MAC_ADDRESS}},
         false,
         {},
         0},
        {"script: other network, No sends nothing",
         Far(),
         WakeWalk::AllCheckedFirst,
         true,
         true,
         false,
         {{1, WakeOutcome::Declined, 0}},
         false,
         {},
         1},
        {"script: other network, Yes",
         Far(),
         WakeWalk::AllCheckedFirst,
         true,
         true,
         true,
         {{0, WakeOutcome::Sent, 0}, {1, WakeOutcome::Sent, 0}, {2, WakeOutcome::Sent, 0}},
         false,
         {alpha, beta},
         1},
        {"script: a failed send does not stop the others",
         Unreachable(),
         WakeWalk::AllCheckedFirst,
         true,
         false,
         false,
         {{0, WakeOutcome::Sent, 0},
          {1, WakeOutcome::Failed, engine::IDS_FMT_SENDTO_ERROR},
          {2, WakeOutcome::Sent, 0}},
         false,
         {alpha, beta},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::WakeRules rules = Rules(c.walk, c.checkSegment);
        // nudgerctl's walk refuses an unparsable MAC before sending anything. The window's walk
        // leaves it to the send.
        rules.refuseUnparsableMacFirst = c.refuseUnparsableMacFirst;
        int questions = 0;
        std::vector<std::string> asked;
        const engine::WakeReport report =
            Wake({Alpha(), c.middle, Beta()}, rules, [&](const tHostInfo& host) {
                ++questions;
                asked.emplace_back(host.szHostName);
                return c.answer;
            });
        EXPECT_EQ(ReachedOf(report), c.reached);
        EXPECT_EQ(report.endedByMissingField, c.endedByMissingField);
        // Far's packet goes to its own subnet's broadcast and never reaches alpha. So even when
        // the answer is Yes, only alpha and beta are woken.
        EXPECT_EQ(Woken({alpha, beta, kOtherMac}), c.woken);
        EXPECT_EQ(questions, c.questions);
        for (const std::string& name : asked) {
            // Alpha and beta share the client's network, so any name other than pc01 here would
            // mean a local host was asked about.
            EXPECT_EQ(name, "pc01");  // only the host on the other network is asked about
        }
    }
}

// Both far hosts are asked about before anything is sent, even after a No. That single No cancels
// the whole walk: the report holds only the declined host, and alpha, which needed no question, is
// not woken either.
TEST_F(EngineWake, ScriptWalkAsksAboutEveryHostOnAnotherNetworkBeforeSendingAny) {
    tHostInfo farToo = Far();
    CopyField(farToo.szHostName, "pc02");
    std::vector<std::string> asked;
    const engine::WakeReport report =
        Wake({Far(), Alpha(), farToo}, Rules(WakeWalk::AllCheckedFirst, true),
             [&](const tHostInfo& host) {
                 asked.emplace_back(host.szHostName);
                 return asked.size() != 1;  // No to the first, Yes to the second
             });
    EXPECT_EQ(asked, (std::vector<std::string>{"pc01", "pc02"}));
    EXPECT_EQ(ReachedOf(report), (std::vector<Reached>{{0, WakeOutcome::Declined, 0}}));
    EXPECT_TRUE(Woken({lan->Alpha().mac}).empty());
}

// Each row of kWakeDestinations sets a netmask and a port number. A second listener is opened when
// the row's port is not kPort. The destination and port reported by WakeupHost must match where
// the datagram really arrived.
TEST_F(EngineWake, DestinationAndPortOfTheSentPacket) {
    for (const WakeDestination& c : kWakeDestinations) {
        SCOPED_TRACE(c.Describe());
        std::unique_ptr<UdpListener> otherPort;
        if (c.port != kPort) {
            otherPort = std::make_unique<UdpListener>(*lan, lan->Alpha().ns, c.port);
        }
        UdpListener& on = otherPort ? *otherPort : *listener;
        tHostInfo host = Alpha();
        CopyField(host.szNetMask, c.netmask);
        engine::WakeRules rules = Rules(WakeWalk::HostByHost);
        rules.portNo = c.portNo;
        engine::HostWake wake;
        lan->RunInClient([&] { wake = engine::WakeupHost(host, rules, nullptr); });
        ASSERT_EQ(wake.outcome, WakeOutcome::Sent);
        EXPECT_EQ(NET_FormatIPv4(wake.destination), c.destination);
        EXPECT_EQ(wake.port, c.port);
        const auto datagram = on.Next();
        ASSERT_TRUE(datagram);
        EXPECT_EQ(datagram->destination, c.destination);
        EXPECT_EQ(datagram->payload, MagicPacketFor(lan->Alpha().mac));
        // The wake computes the broadcast from the netmask without writing back into the host's
        // field.
        EXPECT_EQ(std::string(host.szNetMask), c.netmask);  // the record keeps its netmask
    }
}

// A single wake checks the address before the MAC. So a host with both fields empty is refused for
// its address here, while the window's walk names its MAC. The outcome is Refused, not
// MissingField.
TEST_F(EngineWake, OneHostsWakeChecksTheAddressBeforeTheMac) {
    const struct {
        tHostInfo host;
        int message;
    } cases[] = {
        {MakeHostInfo("none", "", "", "", ""), engine::IDS_IP_ADDRESS_NOT_SET},
        {MakeHostInfo("noip", "", "", "", kOtherMac), engine::IDS_IP_ADDRESS_NOT_SET},
        {MakeHostInfo("nomac", "", "10.1.1.20", "", ""), engine::IDS_ILLEGAL_MAC_ADDRESS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host.szHostName);
        engine::HostWake wake;
        lan->RunInClient(
            [&] { wake = engine::WakeupHost(c.host, Rules(WakeWalk::HostByHost), nullptr); });
        EXPECT_EQ(wake.outcome, WakeOutcome::Refused);
        EXPECT_EQ(wake.message.id, c.message);
    }
    EXPECT_TRUE(Woken({}).empty());
}

TEST_F(EngineWake, AFailedSendSaysWhyInTheSystemsWords) {
    engine::HostWake wake;
    lan->RunInClient([&] {
        // When the send itself fails, sendResult is nonzero, and the message is the fixed prefix
        // followed by the system's own text.
        wake = engine::SendMagicPacket(TestLan::kUnreachableAddress, "255.255.255.0", kOtherMac,
                                       kPort);
    });
    EXPECT_EQ(wake.outcome, WakeOutcome::Failed);
    EXPECT_NE(wake.sendResult, 0);
    const std::string text = engine::EnglishMessage(wake.message);
    EXPECT_EQ(text.rfind("Could not send the magic packet: ", 0), 0u) << text;
    EXPECT_GT(text.size(), std::string("Could not send the magic packet: ").size()) << text;
}

// Port 0 (also 65536, kept to 16 bits) is named as the fault, with the ports that work.
TEST_F(EngineWake, PortZeroIsNamedNotTheSystemsInvalidArgument) {
    // The port is kept to 16 bits, so 65536 becomes 0 (65536 mod 65536). Even so, the message
    // shows the port as it was given.
    for (const std::int32_t port : {0, 65536}) {
        SCOPED_TRACE(port);
        engine::HostWake wake;
        lan->RunInClient([&] {
            wake =
                engine::SendMagicPacket(lan->Alpha().address, TestLan::kNetmask, kOtherMac, port);
        });
        EXPECT_EQ(wake.outcome, WakeOutcome::Failed);
        EXPECT_EQ(wake.message.id, engine::IDS_FMT_INVALID_PORT);
        EXPECT_EQ(engine::EnglishMessage(wake.message),
                  "Port " + std::to_string(port) +
                      " is not a valid destination port. Set a port from 1 to 65535 in Options "
                      "(usually 7 or 9).");
    }
}

// The question is one sentence in each language, the name and address where it puts them.
TEST(EngineWakeQuestion, NameAndAddressWhereTheQuestionsTextPutsThem) {
    // The name contains "%2s", and it must appear as written. This shows that a filled-in name is
    // never read again as a placeholder.
    const tHostInfo host = MakeHostInfo("pc%2s01", "", "10.0.0.5", "", kOtherMac);
    EXPECT_EQ(engine::OtherNetworkQuestion(host, engine::English(engine::IDS_OTHER_NETWORK)),
              "pc%2s01(10.0.0.5) is on another network. Send the magic packet anyway?");
    EXPECT_EQ(engine::OtherNetworkQuestion(host, "%1(%2)は別のネットワークにあります。"),
              "pc%2s01(10.0.0.5)は別のネットワークにあります。");
    EXPECT_EQ(engine::OtherNetworkQuestion(host, "%2 (%1) is elsewhere."),
              "10.0.0.5 (pc%2s01) is elsewhere.");
}

}  // namespace

// A host's SecureOn password: after its packet from here; refused, with nothing sent, when it
// does not parse (nudgerctl's walk before any host is woken) or its subnet is relayed (the
// relay's command line would show it); a relayed host without one still goes to its relay.
TEST_F(EngineWake, SecureOnPasswordIsSentFromHereOnlyAndOnlyWhenItParses) {
    tHostInfo withPassword = Alpha();
    CopyField(withPassword.szSecureOn, "1.2.3.4");
    engine::WakeReport report = Wake({withPassword}, Rules(WakeWalk::HostByHost), {});
    EXPECT_EQ(ReachedOf(report), (std::vector<Reached>{{0, WakeOutcome::Sent, 0}}));
    std::vector<std::uint8_t> expected = MagicPacketFor(lan->Alpha().mac);
    expected.insert(expected.end(), {1, 2, 3, 4});
    const std::vector<UdpListener::Datagram> got =
        listener->ReceiveAll(std::chrono::milliseconds(300));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].payload, expected);

    tHostInfo broken = Alpha();
    // Three parts do not parse. nudgerctl's walk refuses this as MissingField before waking
    // anyone, while the window's walk reaches the send and fails there. Both use the same message.
    CopyField(broken.szSecureOn, "1.2.3");
    for (const WakeWalk walk : {WakeWalk::HostByHost, WakeWalk::AllCheckedFirst}) {
        engine::WakeRules rules = Rules(walk);
        rules.refuseUnparsableMacFirst = walk == WakeWalk::AllCheckedFirst;
        report = Wake({Beta(), broken}, rules, {});
        const WakeOutcome refused =
            walk == WakeWalk::AllCheckedFirst ? WakeOutcome::MissingField : WakeOutcome::Failed;
        EXPECT_EQ(report.hosts.back().outcome, refused);
        EXPECT_EQ(report.hosts.back().message.id, engine::IDS_SECUREON_INVALID);
    }

    // Beta's packet from the loop is drained here, so the relayed checks below see only what they
    // send.
    listener->ReceiveAll(std::chrono::milliseconds(300));  // beta's, on the same broadcast

    engine::WakeRules relayed = Rules(WakeWalk::HostByHost);
    relayed.relays.Add({NET_ParseIPv4("10.1.1.0"), NET_ParseIPv4("255.255.255.0"), 24,
                        {"nobody@192.0.2.1", std::nullopt}});
    bool ranSsh = false;
    relayed.runRelayed = [&](const std::function<engine::HostWake()>&) {
        ranSsh = true;
        return engine::HostWake{};
    };
    // A password on a relayed host is refused before the stub is reached. Without a password, the
    // same host goes to the stub and nothing is sent locally.
    report = Wake({withPassword}, relayed, {});
    EXPECT_EQ(ReachedOf(report),
              (std::vector<Reached>{{0, WakeOutcome::Failed, engine::IDS_SECUREON_NOT_RELAYED}}));
    EXPECT_FALSE(ranSsh);
    report = Wake({Alpha()}, relayed, {});
    EXPECT_TRUE(ranSsh);
    EXPECT_TRUE(Woken({lan->Alpha().mac}).empty());
}

// The texts a magic packet cannot go without, through every way to one: the window's walk,
// nudgerctl's, one host's wake (the double-click), the window's SendMagicPacket, and a
// relayed wake. A walk checks the MAC first, a single wake the address first; nudgerctl's walk
// and the relay's also refuse a MAC that does not parse before anything else, where the
// window's walk leaves that to the send. Each refusal has its one text, and nothing reaches
// the network (nor ssh).
TEST_F(EngineWake, TheTextsAPacketNeedsAreRefusedAlikeOnEveryWayToIt) {
    const std::string address = lan->Alpha().address;
    constexpr int kNoAddress = engine::IDS_IP_ADDRESS_NOT_SET;
    constexpr int kNoMac = engine::IDS_ILLEGAL_MAC_ADDRESS;
    // The three orders meet in one case: an empty address with a blank MAC. The window's walk
    // counts " " as present, so the address is the fault. nudgerctl's walk and the relay try to
    // parse the MAC first, so the MAC is the fault. A single wake and the send check the address
    // first.
    const struct Case {
        const char* name;
        std::string ipAddr;
        std::string macAddr;
        int windowWalk;  // MAC present, then address
        int scriptWalk;  // MAC parses, then address (also a relayed wake)
        int single;      // address, then MAC (the send: address, then MAC parses)
    } cases[] = {
        {"empty address", "", kOtherMac, kNoAddress, kNoAddress, kNoAddress},
        {"empty MAC", address, "", kNoMac, kNoMac, kNoMac},
        {"both empty", "", "", kNoMac, kNoMac, kNoAddress},
        {"blank MAC", address, "   ", kNoMac, kNoMac, kNoMac},
        {"five-byte MAC", address, "02:4E:55:00:0A", kNoMac, kNoMac, kNoMac},
        {"MAC that is no number", address, "zz:4E:55:00:00:0A", kNoMac, kNoMac, kNoMac},
        {"empty address, blank MAC", "", " ", kNoAddress, kNoMac, kNoAddress},
    };
    engine::WakeRules window = Rules(WakeWalk::HostByHost);
    engine::WakeRules script = Rules(WakeWalk::AllCheckedFirst);
    script.refuseUnparsableMacFirst = true;
    // This is a documentation-range destination. Nothing may get as far as ssh with it, because
    // RelayWake must refuse the texts first.
    const engine::RelayDestination relay{"nobody@192.0.2.1", std::nullopt};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const tHostInfo host = MakeHostInfo("h", "", c.ipAddr, TestLan::kNetmask, c.macAddr);
        engine::HostWake windowWalk, scriptWalk, single, sent, relayed;
        int code = 0;
        lan->RunInClient([&] {
            const engine::WakeReport byWindow = engine::WakeHosts({host}, window, nullptr);
            const engine::WakeReport byScript = engine::WakeHosts({host}, script, nullptr);
            // If a walk did not return exactly one record, both copies keep their defaults with id
            // 0, and the checks below fail rather than read out of range.
            if (byWindow.hosts.size() == 1 && byScript.hosts.size() == 1) {
                windowWalk = byWindow.hosts[0];
                scriptWalk = byScript.hosts[0];
            }
            single = engine::WakeupHost(host, window, nullptr);
            sent = engine::SendMagicPacket(c.ipAddr, TestLan::kNetmask, c.macAddr, kPort);
            code = WOL_SendMagicPacket(c.ipAddr, TestLan::kNetmask, c.macAddr, kPort);
            relayed = engine::RelayWake(relay, engine::RelayTimes{}, c.ipAddr, TestLan::kNetmask,
                                        c.macAddr);
        });
        EXPECT_EQ(windowWalk.message.id, c.windowWalk) << "the window's walk";
        EXPECT_EQ(scriptWalk.message.id, c.scriptWalk) << "nudgerctl's walk";
        EXPECT_EQ(relayed.message.id, c.scriptWalk) << "a relayed wake";
        EXPECT_EQ(single.message.id, c.single) << "one host's wake";
        EXPECT_EQ(sent.message.id, c.single) << "SendMagicPacket";
        // The plain send's return code maps one to one onto the two refusals, and SendMagicPacket
        // passes it on as its sendResult.
        EXPECT_EQ(code, c.single == kNoAddress ? kWolNoAddress : kWolBadMac);
        EXPECT_EQ(sent.sendResult, code);
        // No refusal is Sent, and none carries arguments, since each text stands on its own.
        for (const engine::HostWake* wake : {&windowWalk, &scriptWalk, &single, &sent, &relayed}) {
            EXPECT_NE(wake->outcome, WakeOutcome::Sent);
            EXPECT_TRUE(wake->message.args.empty());
        }
        EXPECT_TRUE(Woken({}).empty());
    }
}
