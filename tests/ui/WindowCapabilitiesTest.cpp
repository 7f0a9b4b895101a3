// The real window given CAP_NET_RAW (by setcap on its file, or as an ambient capability by
// a wrapper) and started by an ordinary user in the test LAN's client namespace: it gives
// every capability up before Qt starts, says so once, and still probes, over the ICMP
// datagram socket or with the ping command.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/net/LanFixture.h"
#include "tests/support/ProcessCapabilities.h"
#include "tests/support/StandIn.h"
#include "tests/support/Subprocess.h"
#include "tests/support/UserSandbox.h"

namespace {

using namespace std::chrono_literals;

const char* const kWindow = NUDGER_BINARY_DIR "/ui/nudger";
const char* const kGaveUp = "started with capabilities; gave them all up";

// The echo requests a namespace has received (InEchos of /proc/net/snmp); -1 unreadable.
long EchoRequestsReceived(const std::string& ns) {
    const ProcessResult snmp = RunProcess({"ip", "netns", "exec", ns, "cat", "/proc/net/snmp"});
    std::istringstream lines(snmp.output);
    std::string names, values;
    while (std::getline(lines, names)) {
        if (!names.starts_with("Icmp: ") || !std::getline(lines, values))
            continue;
        std::istringstream nameWords(names), valueWords(values);
        for (std::string name, value; nameWords >> name && valueWords >> value;) {
            if (name == "InEchos")
                return std::stol(value);
        }
    }
    return -1;
}

}  // namespace

class WindowCapabilities : public LanTest {
  protected:
    void SetUp() override {
        LanTest::SetUp();
        if (IsSkipped())
            return;
        if (const std::string reason = UserSandbox::SkipReason(); !reason.empty())
            GTEST_SKIP() << reason;
        standIns_.AllowUser(sandbox_.Uid(), sandbox_.Gid());
        Lan().AllowDatagramIcmp();
    }

    // Starts a copy of the window as the user with the settings given, in the client
    // namespace; waits until it has said that it gave its capabilities up.
    std::unique_ptr<BackgroundProcess> StartWindow(const std::string& fileCapability,
                                                   bool ambientRaw, const std::string& settings) {
        const std::string name = "Wakey" + std::to_string(runs_++);
        const std::string exe = sandbox_.Install(kWindow, name, fileCapability);
        sandbox_.Write(name + ".ini", settings);
        std::vector<std::string> argv = {"ip", "netns", "exec", Lan().Client().ns};
        for (const std::string& word : UserSandbox::AsUser(ambientRaw))
            argv.push_back(word);
        for (const std::string& word :
             {std::string("env"), "HOME=" + sandbox_.File(""), std::string("LANG=C.UTF-8"),
              std::string("QT_QPA_PLATFORM=offscreen"), exe})
            argv.push_back(word);
        auto window = std::make_unique<BackgroundProcess>(argv);
        EXPECT_TRUE(window->WaitForError(kGaveUp, 20s)) << window->ErrorText();
        return window;
    }

    std::string Settings(const char* noExternalCommand) const {
        return std::string("[SETTING]\nINIT_REFRESH=1\nAUTO_REFRESH=0\nNO_EXTERNAL_COMMAND=") +
               noExternalCommand + "\n[HOST_0]\nHOST_NAME=alpha\nIP_ADDR=" + Lan().Alpha().address +
               "\nNET_MASK=255.255.255.0\nMAC_ADDR=" + Lan().Alpha().mac + "\n";
    }

    UserSandbox sandbox_;
    StandInPrograms standIns_{{"ping"}};
    int runs_ = 0;
};

TEST_F(WindowCapabilities, GivesEverythingUpAndStillProbes) {
    struct Launch {
        const char* name;
        const char* fileCapability;
        bool ambientRaw;
    };
    const Launch launches[] = {
        {"file capability", "cap_net_raw+ep", false},
        {"ambient capability from a wrapper", "", true},
    };
    for (const Launch& launch : launches) {
        for (const char* method : {"1", "0"}) {
            SCOPED_TRACE(std::string(launch.name) + ", NO_EXTERNAL_COMMAND=" + method);
            const bool overIcmp = std::string(method) == "1";
            const std::size_t pingsBefore = standIns_.Calls().size();
            const long echoesBefore = EchoRequestsReceived(Lan().Alpha().ns);
            ASSERT_GE(echoesBefore, 0);

            auto window = StartWindow(launch.fileCapability, launch.ambientRaw, Settings(method));
            const pid_t pid = window->Pid();
            const auto sets = ReadStatusCapabilities(pid);
            ASSERT_TRUE(sets) << "no process " << pid << ": " << window->ErrorText();
            EXPECT_TRUE(sets->Empty()) << Describe(*sets);
            const ProcessResult shown = RunProcess({"getpcaps", std::to_string(pid)});
            EXPECT_EQ(shown.output, std::to_string(pid) + ": =\n");

            // The start-up status pass reaches alpha: its echo request arrives there, or
            // the ping command runs for it, holding nothing and started by a window that
            // holds nothing.
            const auto end = std::chrono::steady_clock::now() + 15s;
            bool probed = false;
            while (!probed && std::chrono::steady_clock::now() < end) {
                probed = overIcmp ? EchoRequestsReceived(Lan().Alpha().ns) > echoesBefore
                                  : standIns_.Calls().size() > pingsBefore;
                std::this_thread::sleep_for(20ms);
            }
            EXPECT_TRUE(probed) << window->ErrorText();
            if (!overIcmp && probed) {
                const StandInCall ping = standIns_.Calls().back();
                EXPECT_EQ(ping.argv.back(), Lan().Alpha().address);
                const auto own = ParseStatusCapabilities(ping.status);
                const auto parent = ParseStatusCapabilities(ping.parentStatus);
                ASSERT_TRUE(own && parent);
                EXPECT_TRUE(own->Empty()) << "ping: " << Describe(*own);
                EXPECT_TRUE(parent->Empty()) << "window: " << Describe(*parent);
            }
            if (overIcmp) {
                EXPECT_EQ(standIns_.Calls().size(), pingsBefore) << "ICMP fell back to ping";
            }

            ::kill(pid, SIGTERM);
            EXPECT_EQ(window->Finish(20s).exitCode, 0) << window->ErrorText();
            // Said once, not on every probe or window.
            const std::string said = window->ErrorText();
            EXPECT_EQ(said.find(kGaveUp), said.rfind(kGaveUp)) << said;
        }
    }
}
