// The window gives back what its commands take: descriptors, threads and heap counted before
// and after hundreds of wake-ups, status passes and edits through the real window in the LAN.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "core/base/Address.h"
#include "res/CommandIds.h"
#include "tests/support/ResourceCheck.h"
#include "tests/support/UdpListener.h"
#include "tests/support/WakePackets.h"
#include "tests/ui/LanWindowTest.h"
#include "ui/kit/IpAddressEdit.h"
#include "ui/window/NudgerDlgTestAccess.h"

namespace {

constexpr std::uint16_t kWakePort = 9;

class WindowLoad : public LanWindowTest {
  protected:
    CNudgerDlg& StartWithLiveHosts() {
        std::string settings =
            "[SETTING]\nINIT_REFRESH=0\nAUTO_REFRESH=0\nNO_EXTERNAL_COMMAND=1\nICMP_TIME_OUT=100\n"
            "PORT_NO=" +
            std::to_string(kWakePort) + "\n";
        int n = 0;
        for (int round = 0; round < 3; ++round) {
            for (const LanMachine* m : {&lan->Client(), &lan->Alpha(), &lan->Beta()}) {
                settings += "[HOST_" + std::to_string(n) + "]\nHOST_NAME=" + m->name +
                            "\nIP_ADDR=" + m->address +
                            "\nNET_MASK=255.255.255.0\nMAC_ADDR=" + m->mac + "\n";
                ++n;
            }
        }
        return Start(settings);
    }

    // Each round ends with the window's events handled, as its event loop would; before a
    // count, the status pass that a wake-up or an edit requested ends, and so does the follow
    // of a woken host (its probes hold sockets while they are in flight).
    static void ExpectFlat(CNudgerDlg& w, const char* what, int rounds,
                           const std::function<void()>& round) {
        ExpectResourcesFlat(
            what, rounds,
            [&] {
                round();
                QCoreApplication::processEvents();
            },
            [&] {
                ASSERT_TRUE(RunEventsUntil([&] { return Inside(w).Waking() == 0; }));
                RunEventsFor(300);
            });
    }
};

TEST_F(WindowLoad, WakeUps) {
    CNudgerDlg& w = StartWithLiveHosts();
    UdpListener alpha(*lan, lan->Alpha().ns, kWakePort);
    ExpectFlat(w, "window wake-ups", 1000, [&] {
        w.HostList().clearSelection();
        w.HostList().SetSelected(1, true);
        w.RunCommand(res::ID_WAKEUP);
        // Every round's packet arrives: a round that sent nothing would pass the counts.
        const std::optional<UdpListener::Datagram> packet = alpha.Next(std::chrono::seconds(10));
        ASSERT_TRUE(packet);
        ASSERT_EQ(packet->payload, MagicPacketFor(lan->Alpha().mac));
    });
}

TEST_F(WindowLoad, StatusPasses) {
    CNudgerDlg& w = StartWithLiveHosts();
    StatusPassCounter counter(w);
    ExpectFlat(w, "window status passes", 300, [&] {
        const int before = counter.passes;
        w.RequestRefresh();
        ASSERT_TRUE(RunEventsUntil([&] { return counter.passes > before; }));
    });
}

TEST_F(WindowLoad, AppendAndRemove) {
    CNudgerDlg& w = StartWithLiveHosts();
    const std::string alpha = lan->Alpha().address;
    ExpectFlat(w, "window append and remove", 300, [&] {
        ScriptedAnswers script;  // of this round only: the fixture's keeps every box it saw
        script.AnswerDialog([&](QDialog& shown) {
            shown.findChild<QLineEdit*>("edit1006")->setText("added");
            shown.findChild<IpAddressEdit*>("ip1002")->SetAddress(NET_ParseIPv4(alpha));
            shown.findChild<QPushButton*>("button1")->click();
            return shown.result();
        });
        const int before = Inside(w).Hosts().Count();
        w.RunCommand(res::ID_APPEND);
        ASSERT_EQ(Inside(w).Hosts().Count(), before + 1);
        ASSERT_STREQ(Inside(w).Hosts().At(before)->szHostName, "added");
        script.AnswerMessage(MsgAnswer::Yes);
        w.HostList().clearSelection();
        w.HostList().SetSelected(before, true);
        w.RunCommand(res::ID_REMOVE);
        ASSERT_EQ(Inside(w).Hosts().Count(), before);
        ASSERT_THAT(script.Problems(), ::testing::IsEmpty());
    });
}

}  // namespace
