// The window gives back what its commands take: descriptors, threads and heap counted before
// and after hundreds of wake-ups, status passes and edits through the real window in the LAN.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <string>

#include "core/base/Address.h"
#include "res/CommandIds.h"
#include "tests/support/ResourceCheck.h"
#include "tests/ui/LanWindowTest.h"
#include "ui/IpAddressEdit.h"
#include "ui/NudgerDlgTestAccess.h"

namespace {

class WindowLoad : public LanWindowTest {
  protected:
    CNudgerDlg& StartWithLiveHosts() {
        std::string settings =
            "[SETTING]\nINIT_REFRESH=0\nAUTO_REFRESH=0\nNO_EXTERNAL_COMMAND=1\nICMP_TIME_OUT=100\n";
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
    // count, the status pass that a wake-up or an edit requested ends.
    static void ExpectFlat(const char* what, int rounds, const std::function<void()>& round) {
        ExpectResourcesFlat(
            what, rounds,
            [&] {
                round();
                QCoreApplication::processEvents();
            },
            [] { RunEventsFor(300); });
    }
};

TEST_F(WindowLoad, WakeUps) {
    CNudgerDlg& w = StartWithLiveHosts();
    ExpectFlat("window wake-ups", 1000, [&] {
        w.HostList().clearSelection();
        w.HostList().SetSelected(1, true);
        w.RunCommand(res::ID_WAKEUP);
    });
}

TEST_F(WindowLoad, StatusPasses) {
    CNudgerDlg& w = StartWithLiveHosts();
    StatusPassCounter counter(w);
    ExpectFlat("window status passes", 300, [&] {
        const int before = counter.passes;
        w.RequestRefresh();
        ASSERT_TRUE(RunEventsUntil([&] { return counter.passes > before; }));
    });
}

TEST_F(WindowLoad, AppendAndRemove) {
    CNudgerDlg& w = StartWithLiveHosts();
    const std::string alpha = lan->Alpha().address;
    ExpectFlat("window append and remove", 300, [&] {
        ScriptedAnswers script;  // of this round only: the fixture's keeps every box it saw
        script.AnswerDialog([&](QDialog& shown) {
            shown.findChild<QLineEdit*>("edit1006")->setText("added");
            shown.findChild<IpAddressEdit*>("ip1002")->SetAddress(NET_ParseIPv4(alpha));
            shown.findChild<QPushButton*>("button1")->click();
            return shown.result();
        });
        w.RunCommand(res::ID_APPEND);
        script.AnswerMessage(MsgAnswer::Yes);
        w.HostList().clearSelection();
        w.HostList().SetSelected(Inside(w).Hosts().Count() - 1, true);
        w.RunCommand(res::ID_REMOVE);
    });
}

}  // namespace
