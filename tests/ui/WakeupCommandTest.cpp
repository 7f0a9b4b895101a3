// The Wakeup command, the wake by a double-click in the mark column and the Shutdown Windows
// Host command, through the real window. Wakes run in the namespace LAN: the window (and its
// thread) sit in the client's network namespace, a UDP socket in alpha's namespace receives
// the magic packets.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>

#include "core/base/Address.h"
#include "net/LocalAddress.h"
#include "res/CommandIds.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestLan.h"
#include "tests/support/UdpListener.h"
#include "tests/support/WakeDestinations.h"
#include "tests/support/WakePackets.h"
#include "tests/ui/LanWindowTest.h"
#include "ui/kit/IpAddressEdit.h"
#include "ui/window/NudgerDlgTestAccess.h"

namespace {

constexpr int kPort = 9;

using Datagram = UdpListener::Datagram;

// A listener on kPort in alpha; Receive gives every datagram the client sent it so far.
class Listener : public UdpListener {
  public:
    explicit Listener(const TestLan& lan) : UdpListener(lan, lan.Alpha().ns, kPort), lan_(lan) {}
    std::vector<Datagram> Receive() {
        return ReceiveAllSentBefore(lan_.Client().ns, lan_.Alpha().address);
    }

  private:
    const TestLan& lan_;
};

std::string HostSection(int index, const std::string& name, const std::string& ip,
                        const std::string& mask, const std::string& mac) {
    return "[HOST_" + std::to_string(index) + "]\nHOST_NAME=" + name + "\nCOMMENT=\nIP_ADDR=" + ip +
           "\nNET_MASK=" + mask + "\nMAC_ADDR=" + mac + "\n";
}

// The window in the client of a namespace LAN; a listener in alpha.
class WakeTest : public DlgTest {
  protected:
    void SetUp() override {
        DlgTest::SetUp();
        if (const std::string reason = TestLan::SkipReason(); !reason.empty()) {
            GTEST_SKIP() << reason;
        }
        lan = std::make_unique<TestLan>();
        listener = std::make_unique<Listener>(*lan);
        // With the client's hosts file too: the machine's own name is not in it, so the
        // local address is the client's on any machine.
        inClient = std::make_unique<ScopedThreadInLan>(lan->Client().ns);
    }
    void TearDown() override {
        DlgTest::TearDown();  // the window closes inside the LAN
        inClient.reset();
        listener.reset();
        lan.reset();
    }

    // Settings with the options and these hosts, plus a section of someone else's.
    std::string Settings(const std::string& options, const std::vector<std::string>& hosts) {
        std::string text = "[SETTING]\nPORT_NO=" + std::to_string(kPort) +
                           "\nINIT_REFRESH=0\nDEFAULT_HOST=-1\n" + options;
        for (const std::string& host : hosts) {
            text += host;
        }
        return text + "[KEEP]\nMINE=1\n";
    }
    std::string Alpha(int index, const std::string& mask = TestLan::kNetmask) const {
        return HostSection(index, "alpha", lan->Alpha().address, mask, lan->Alpha().mac);
    }
    std::string Beta(int index) const {
        return HostSection(index, "beta", lan->Beta().address, TestLan::kNetmask, lan->Beta().mac);
    }
    std::string DefaultHostInFile() const {
        const std::string text = ReadSettings();
        const size_t at = text.find("DEFAULT_HOST=");
        return at == std::string::npos ? "" : text.substr(at + 13, text.find('\n', at) - at - 13);
    }
    std::vector<QString> MessageTexts() const {
        std::vector<QString> texts;
        for (const auto& message : answers.Messages()) {
            texts.push_back(message.text);
        }
        return texts;
    }
    void Select(std::initializer_list<int> rows) {
        for (int row : rows) {
            dlg->HostList().SetSelected(row, true);
        }
    }
    void DoubleClickMark(int row) {
        HostListView& list = dlg->HostList();
        const QPoint at = list.visualRect(list.Rows().index(row, 0)).center();
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    std::unique_ptr<TestLan> lan;
    std::unique_ptr<Listener> listener;
    std::unique_ptr<ScopedThreadInLan> inClient;
};

TEST_F(WakeTest, WakeupSendsOneMagicPacketToTheSubnetBroadcastAndWritesDefaultHostAtOnce) {
    Start(Settings("", {Beta(0), Alpha(1)}));
    Select({1});
    dlg->CommandAction(res::ID_WAKEUP)->trigger();

    const std::vector<Datagram> received = listener->Receive();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].payload.size(), 102u);
    EXPECT_EQ(received[0].payload, MagicPacketFor(lan->Alpha().mac));
    EXPECT_EQ(received[0].destination, "10.1.1.255");
    EXPECT_TRUE(answers.Messages().empty());
    // In the file while the window still runs; the rest of the file stays.
    EXPECT_EQ(DefaultHostInFile(), "1");
    EXPECT_NE(ReadSettings().find("[KEEP]\nMINE=1"), std::string::npos);
    EXPECT_EQ(Inside(*dlg).Hosts().At(1)->szNetMask, std::string(TestLan::kNetmask));
}

// The host's netmask and PORT_NO decide where the packet goes (an empty netmask: the class
// default of 10.x, 10.255.255.255, which the LAN's /8 addresses get), for this wake only: the
// host keeps its netmask.
TEST_F(WakeTest, NetmaskAndPortDecideTheDestinationForThisWakeOnly) {
    for (const WakeDestination& c : kWakeDestinations) {
        SCOPED_TRACE(c.Describe());
        std::unique_ptr<UdpListener> otherPort;
        if (c.port != kPort) {
            otherPort = std::make_unique<UdpListener>(*lan, lan->Alpha().ns, c.port);
        }
        UdpListener& on = otherPort ? *otherPort : *listener;
        dlg.reset();  // the last case's window is done with the file
        Start("[SETTING]\nPORT_NO=" + std::to_string(c.portNo) +
              "\nINIT_REFRESH=0\nDEFAULT_HOST=-1\n" + Alpha(0, c.netmask));
        Select({0});
        dlg->RunCommand(res::ID_WAKEUP);
        const std::vector<Datagram> received =
            on.ReceiveAllSentBefore(lan->Client().ns, lan->Alpha().address);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].payload, MagicPacketFor(lan->Alpha().mac));
        EXPECT_EQ(received[0].destination, c.destination);
        EXPECT_EQ(Inside(*dlg).Hosts().At(0)->szNetMask, std::string(c.netmask));
        EXPECT_TRUE(answers.Messages().empty());
    }
}

// Three hosts selected; the second is the case. Beta is never woken once the walk stops.
TEST_F(WakeTest, TheMiddleOfThreeSelectedHostsDecidesHowTheWalkGoesOn) {
    const QString otherNetwork =
        QStringLiteral("pc01(10.2.2.5) is on another network. Send the magic packet anyway?");
    struct Case {
        const char* name;
        std::string middle;  // HOST_1
        std::string options;
        std::vector<MsgAnswer> answers;
        std::vector<QString> messages;
        std::vector<std::string> woken;  // MAC texts, in order
        std::string defaultHost;         // in the file afterwards
    };
    const std::string alphaMac = "02:4E:55:00:00:0A";
    const std::string betaMac = "02:4E:55:00:00:0B";
    const std::string otherMac = "02:00:00:00:00:01";
    const std::vector<Case> cases = {
        {"empty MAC",
         HostSection(1, "nomac", "10.1.1.20", "255.255.255.0", ""),
         "",
         {MsgAnswer::Ok},
         {res::String(res::IDS_ILLEGAL_MAC_ADDRESS)},
         {alphaMac},
         "-1"},
        {"empty address",
         HostSection(1, "noip", "", "255.255.255.0", otherMac),
         "",
         {MsgAnswer::Ok},
         {res::String(res::IDS_IP_ADDRESS_NOT_SET)},
         {alphaMac},
         "-1"},
        {"other network, No",
         HostSection(1, "pc01", "10.2.2.5", "255.255.255.0", otherMac),
         "CHECK_NETWORK_SEGMENT=1\n",
         {MsgAnswer::No},
         {otherNetwork},
         {alphaMac},
         "0"},
        {"other network, Yes",
         HostSection(1, "pc01", "10.2.2.5", "255.255.255.0", otherMac),
         "CHECK_NETWORK_SEGMENT=1\n",
         {MsgAnswer::Yes},
         {otherNetwork},
         {alphaMac, betaMac},
         "0"},
        {"other network, not checked",
         HostSection(1, "pc01", "10.2.2.5", "255.255.255.0", otherMac),
         "",
         {},
         {},
         {alphaMac, betaMac},
         "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedAnswers script;  // this case's answers
        // The empty-address host is not loaded from the file: it is put in by hand.
        const bool noAddress = c.middle.find("IP_ADDR=\n") != std::string::npos;
        Start(Settings(c.options, {Alpha(0), noAddress ? "" : c.middle, Beta(noAddress ? 1 : 2)}));
        if (noAddress) {
            Inside(*dlg).Hosts().Insert(1, MakeHostInfo("noip", "", "", "255.255.255.0", otherMac));
            dlg->RebuildHostList();
        }
        ASSERT_EQ(dlg->HostList().RowCount(), 3);
        ASSERT_EQ(NET_FormatIPv4(NET_GetLocalAddress()), lan->Client().address)
            << "the network check compares against another address";
        for (MsgAnswer answer : c.answers) {
            script.AnswerMessage(answer);
        }
        dlg->RunCommand(res::ID_EDIT_SELECT_ALL);
        dlg->RunCommand(res::ID_WAKEUP);
        std::vector<QString> texts;
        for (const auto& message : script.Messages()) {
            texts.push_back(message.text);
        }
        EXPECT_EQ(texts, c.messages);
        EXPECT_EQ(WokenMacs(listener->Receive(), {alphaMac, betaMac, otherMac}), c.woken);
        EXPECT_EQ(DefaultHostInFile(), c.defaultHost);
        Close();
        dlg.reset();
        EXPECT_THAT(script.Problems(), ::testing::IsEmpty());
    }
}

TEST_F(WakeTest, SameNetworkAsksNothingUnderTheCheck) {
    ASSERT_EQ(NET_FormatIPv4(NET_GetLocalAddress()), lan->Client().address)
        << "the network check compares against another address";
    Start(Settings("CHECK_NETWORK_SEGMENT=1\n", {Alpha(0)}));
    Select({0});
    dlg->RunCommand(res::ID_WAKEUP);
    EXPECT_TRUE(answers.Messages().empty());
    EXPECT_EQ(listener->Receive().size(), 1u);
}

TEST_F(WakeTest, WakeupWithNothingSelectedAsksForAHost) {
    Start(Settings("", {Alpha(0)}));
    answers.AnswerMessage(MsgAnswer::Ok);
    dlg->RunCommand(res::ID_WAKEUP);
    EXPECT_EQ(MessageTexts(), std::vector<QString>{res::String(res::IDS_SELECT_HOST)});
    EXPECT_TRUE(listener->Receive().empty());
    EXPECT_EQ(DefaultHostInFile(), "-1");
}

TEST_F(WakeTest, CommandChecksTheMacFirstAndTheDoubleClickTheAddress) {
    Start(Settings("", {Alpha(0)}));
    Inside(*dlg).Hosts().Insert(1, MakeHostInfo("empty", "", "", "", ""));
    dlg->RebuildHostList();
    Select({1});
    answers.AnswerMessage(MsgAnswer::Ok);
    dlg->RunCommand(res::ID_WAKEUP);
    answers.AnswerMessage(MsgAnswer::Ok);
    DoubleClickMark(1);
    EXPECT_EQ(MessageTexts(), (std::vector<QString>{res::String(res::IDS_ILLEGAL_MAC_ADDRESS),
                                                    res::String(res::IDS_IP_ADDRESS_NOT_SET)}));
    EXPECT_EQ(DefaultHostInFile(), "-1");
}

TEST_F(WakeTest, DoubleClickInTheMarkColumnWakesAndWritesDefaultHostOnlyAfterASend) {
    Start(
        Settings("DEFAULT_HOST=0\n", {Alpha(0), Beta(1)}) +
        HostSection(2, "far", TestLan::kUnreachableAddress, "255.255.255.0", "02:00:00:00:00:02"));
    DoubleClickMark(1);
    EXPECT_EQ(WokenMacs(listener->Receive(), {lan->Beta().mac}),
              std::vector<std::string>{lan->Beta().mac});
    EXPECT_TRUE(answers.Messages().empty());
    EXPECT_EQ(DefaultHostInFile(), "1");

    // A send that fails: the system's text, DEFAULT_HOST stays.
    ASSERT_EQ(dlg->HostList().RowCount(), 3);
    answers.AnswerMessage(MsgAnswer::Ok);
    DoubleClickMark(2);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_TRUE(
        answers.Messages()[0].text.startsWith(QStringLiteral("Could not send the magic packet: ")))
        << answers.Messages()[0].text.toStdString();
    EXPECT_GT(answers.Messages()[0].text.size(),
              QStringLiteral("Could not send the magic packet: ").size());
    EXPECT_EQ(DefaultHostInFile(), "1");
}

TEST_F(WakeTest, WakeupStopsAtAFailedSendButStillWritesDefaultHost) {
    Start(Settings("", {HostSection(0, "far", TestLan::kUnreachableAddress, "255.255.255.0",
                                    "02:00:00:00:00:02"),
                        Alpha(1)}));
    dlg->RunCommand(res::ID_EDIT_SELECT_ALL);
    answers.AnswerMessage(MsgAnswer::Ok);
    dlg->RunCommand(res::ID_WAKEUP);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_TRUE(
        answers.Messages()[0].text.startsWith(QStringLiteral("Could not send the magic packet: ")));
    EXPECT_TRUE(listener->Receive().empty());
    EXPECT_EQ(DefaultHostInFile(), "0");
}

// The host edit dialog that Append opens: its netmask, then Cancel.
std::string NetmaskAppendOffers(ScriptedAnswers& answers, CNudgerDlg& dlg) {
    std::string offered = "(no dialog)";
    answers.AnswerDialog([&](QDialog& shown) {
        auto* mask = shown.findChild<IpAddressEdit*>("ip1003");
        std::uint32_t value = 0;
        offered = mask != nullptr && mask->GetAddress(value) == 4 ? NET_FormatIPv4(value) : "";
        shown.findChild<QPushButton*>("button2")->click();
        return shown.result();
    });
    dlg.RunCommand(res::ID_APPEND);
    return offered;
}

// A wake fills the current host fields with the host it acted on, so that Append offers that
// host's netmask, whichever way the wake came and however it ended.
TEST_F(WakeTest, TheWokenHostBecomesTheCurrentHostThatAppendStartsFrom) {
    const std::string farMac = "02:00:00:00:00:02";
    const std::string far =
        HostSection(2, "far", TestLan::kUnreachableAddress, "255.255.0.0", farMac);
    struct Case {
        const char* name;
        std::function<void()> wake;
        int failures;                      // messages to answer
        std::vector<std::string> current;  // name, comment, address, netmask, MAC
    };
    const std::vector<Case> cases = {
        {"Wakeup command",
         [this] {
             Select({1});
             dlg->RunCommand(res::ID_WAKEUP);
         },
         0,
         {"alpha", "", "10.1.1.10", "255.0.0.0", "02:4E:55:00:00:0A"}},
        {"Wakeup command over two hosts: the second",
         [this] {
             Select({0, 1});
             dlg->RunCommand(res::ID_WAKEUP);
         },
         0,
         {"alpha", "", "10.1.1.10", "255.0.0.0", "02:4E:55:00:00:0A"}},
        {"Wakeup command whose send fails",
         [this] {
             Select({2});
             dlg->RunCommand(res::ID_WAKEUP);
         },
         1,
         {"far", "", TestLan::kUnreachableAddress, "255.255.0.0", farMac}},
        {"double-click in the mark column",
         [this] { DoubleClickMark(1); },
         0,
         {"alpha", "", "10.1.1.10", "255.0.0.0", "02:4E:55:00:00:0A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedAnswers script;
        Start(Settings("", {Beta(0), Alpha(1, "255.0.0.0"), far}));
        for (int i = 0; i < c.failures; ++i) {
            script.AnswerMessage(MsgAnswer::Ok);
        }
        c.wake();
        EXPECT_EQ((std::vector<std::string>{Inside(*dlg).CurHostName(), Inside(*dlg).CurComment(),
                                            Inside(*dlg).CurIpAddr(), Inside(*dlg).CurNetMask(),
                                            Inside(*dlg).CurMacAddr()}),
                  c.current);
        EXPECT_EQ(NetmaskAppendOffers(script, *dlg), c.current[3]);
        Close();
        dlg.reset();
        EXPECT_THAT(script.Problems(), ::testing::IsEmpty());
    }
}

// Remote shutdown with a stand-in for Samba's net.
class ShutdownTest : public DlgTest {
  protected:
    // n hosts at 127.0.0.<i + 1> with the command offered.
    static std::string Settings(int n) {
        std::string text = "[SETTING]\nINIT_REFRESH=0\nAUTO_REFRESH=0\nENABLE_REMOTE_SHUTDOWN=1\n";
        for (int i = 0; i < n; ++i) {
            text += HostSection(i, "h" + std::to_string(i), "127.0.0." + std::to_string(i + 1),
                                "255.0.0.0", "00:00:00:00:00:01");
        }
        return text;
    }

    StandInPrograms standIns{{"net"}};

    std::vector<std::string> Addresses() const { return OptionValues(standIns.Calls(), "-I"); }
};

TEST_F(ShutdownTest, AsksOnceThenShutsEverySelectedHostDownReportingEachFailure) {
    Start(Settings(4));
    standIns.SetExitCode(1);
    dlg->HostList().SetSelected(0, true);
    dlg->HostList().SetSelected(2, true);
    dlg->HostList().SetSelected(3, true);
    answers.AnswerMessage(MsgAnswer::Yes);
    for (int i = 0; i < 3; ++i) {
        answers.AnswerMessage(MsgAnswer::Ok);
    }
    dlg->RunCommand(res::ID_SHUTDOWN);
    EXPECT_EQ(Addresses(), (std::vector<std::string>{"127.0.0.1", "127.0.0.3", "127.0.0.4"}));
    ASSERT_EQ(answers.Messages().size(), 4u);
    EXPECT_EQ(answers.Messages()[0].text, res::String(res::IDS_CONFIRM_SHUTDOWN));
    EXPECT_EQ(answers.Messages()[0].buttons, MsgButtons::YesNo);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(answers.Messages()[static_cast<size_t>(i)].text,
                  res::Format(res::IDS_SHUTDOWN_FAILED, {"net ended with exit code 1"}));
    }

    // Accepted requests say nothing.
    standIns.SetExitCode(0);
    answers.AnswerMessage(MsgAnswer::Yes);
    dlg->RunCommand(res::ID_SHUTDOWN);
    EXPECT_EQ(standIns.Calls().size(), 6u);
    EXPECT_EQ(answers.Messages().size(), 5u);
}

// net may wait seconds for a host that is down: the window handles its events meanwhile, and
// a close asked for then comes once every selected host has had its shutdown and message.
TEST_F(ShutdownTest, WindowHandlesItsEventsWhileNetRunsAndHoldsACloseUntilTheCommandIsOver) {
    CNudgerDlg& w = Start(Settings(2));
    standIns.SetExitCode(1);
    standIns.SetDelayMs(800);
    w.HostList().SetSelected(0, true);
    w.HostList().SetSelected(1, true);
    answers.AnswerMessage(MsgAnswer::Yes);
    answers.AnswerMessage(MsgAnswer::Ok);
    answers.AnswerMessage(MsgAnswer::Ok);
    std::size_t callsWhenFired = 99;
    QTimer::singleShot(200, &w, [&] {
        callsWhenFired = standIns.Calls().size();
        w.close();
    });
    w.RunCommand(res::ID_SHUTDOWN);
    EXPECT_EQ(callsWhenFired, 0u);  // fired while the first net ran
    EXPECT_EQ(Addresses(), (std::vector<std::string>{"127.0.0.1", "127.0.0.2"}));
    EXPECT_EQ(answers.Messages().size(), 3u);
    EXPECT_TRUE(w.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 5000);
}

TEST_F(ShutdownTest, TheHostShutDownLastBecomesTheCurrentHostThatAppendStartsFrom) {
    Start(Settings(3));
    Inside(*dlg).Hosts().Replace(
        2, MakeHostInfo("h2", "c2", "127.0.0.3", "255.255.0.0", "00:00:00:00:00:03"));
    dlg->RebuildHostList();
    dlg->HostList().SetSelected(0, true);
    dlg->HostList().SetSelected(2, true);
    answers.AnswerMessage(MsgAnswer::Yes);
    dlg->RunCommand(res::ID_SHUTDOWN);
    EXPECT_EQ(
        (std::vector<std::string>{Inside(*dlg).CurHostName(), Inside(*dlg).CurComment(),
                                  Inside(*dlg).CurIpAddr(), Inside(*dlg).CurNetMask(),
                                  Inside(*dlg).CurMacAddr()}),
        (std::vector<std::string>{"h2", "c2", "127.0.0.3", "255.255.0.0", "00:00:00:00:00:03"}));
    EXPECT_EQ(NetmaskAppendOffers(answers, *dlg), "255.255.0.0");
}

TEST_F(ShutdownTest, NoNothingSelectedAnEmptyAddressOrAnEmptyList) {
    Start(Settings(2));
    // No: nothing runs.
    dlg->HostList().SetSelected(0, true);
    answers.AnswerMessage(MsgAnswer::No);
    dlg->RunCommand(res::ID_SHUTDOWN);
    // Nothing selected: the question is still asked; Yes runs nothing.
    dlg->OnCancel();
    answers.AnswerMessage(MsgAnswer::Yes);
    dlg->RunCommand(res::ID_SHUTDOWN);
    EXPECT_TRUE(standIns.Calls().empty());
    EXPECT_EQ(answers.Messages().size(), 2u);

    // A row without an address: its message, no command.
    Inside(*dlg).Hosts().Assign({MakeHostInfo("noip", "", "", "", "")});
    dlg->RebuildHostList();
    dlg->HostList().SetSelected(0, true);
    answers.AnswerMessage(MsgAnswer::Yes);
    answers.AnswerMessage(MsgAnswer::Ok);
    dlg->RunCommand(res::ID_SHUTDOWN);
    ASSERT_EQ(answers.Messages().size(), 4u);
    EXPECT_EQ(answers.Messages()[3].text, res::String(res::IDS_HOST_ADDRESS_EMPTY));
    EXPECT_TRUE(standIns.Calls().empty());

    // An empty list: not even the question.
    Inside(*dlg).Hosts().Clear();
    dlg->RebuildHostList();
    dlg->RunCommand(res::ID_SHUTDOWN);
    EXPECT_EQ(answers.Messages().size(), 4u);
}

}  // namespace
