// Responsiveness of the window thread while the workers run: a real main window in the
// client of a namespace LAN runs a sweep (ICMP, 10 ms per address) while status passes over
// answering and silent hosts are requested again and again: of the LAN's /24, and with many
// probes in flight of an on-link /22 (1,022 addresses, 20 answering), which the neighbour
// table's room stretches over seconds. Every event the window thread handles is timed in
// QApplication::notify; the longest one is the figure (goal: under 20 ms), with the 99th
// percentile and the count beside it.
//
// StatusPassUnderIcmpFlood: a status pass over alpha, beta, mute and an absent address (echo
// only, 1 s timeout) while mute floods the client with 40,000 ICMP messages a second that
// answer no probe. The figure is the pass's time (goal: under two timeouts and 1.5 s, 3.5 s:
// a silent host's wait is not begun again by each unrelated message), with the window
// thread's longest event meanwhile and the messages the client received.
#include <sys/mount.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/base/Address.h"
#include "res/CommandIds.h"
#include "tests/support/IcmpFlood.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestLan.h"
#include "tests/support/UdpListener.h"
#include "tests/support/UnrelatedIcmp.h"
#include "tests/ui/StatusPassCounter.h"
#include "ui/dialogs/CollectHostDlg.h"
#include "ui/kit/IpAddressEdit.h"
#include "ui/window/NudgerDlg.h"
#include "ui/window/NudgerDlgTestAccess.h"
#include "ui/kit/ScriptedAnswers.h"

namespace {

class TimingApplication : public QApplication {
  public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        if (!timing_)
            return QApplication::notify(receiver, event);
        // Taken before: the receiver may be gone afterwards (static class names stay).
        const char* receiverClass = receiver->metaObject()->className();
        const int eventType = static_cast<int>(event->type());
        QElapsedTimer timer;
        timer.start();
        const bool handled = QApplication::notify(receiver, event);
        const qint64 elapsed = timer.nsecsElapsed();
        if (durationsNs_.empty() || elapsed > longestNs_) {
            longestNs_ = elapsed;
            // What took longest, for the label: a slow handler, or the thread kept off the CPU.
            longest_ = std::string(receiverClass) + " event " + std::to_string(eventType);
        }
        durationsNs_.push_back(elapsed);
        return handled;
    }
    void StartTiming() {
        durationsNs_.clear();
        longest_.clear();
        timing_ = true;
    }
    std::vector<qint64> StopTiming() {
        timing_ = false;
        return durationsNs_;
    }
    const std::string& Longest() const { return longest_; }

  private:
    bool timing_ = false;
    std::vector<qint64> durationsNs_;
    qint64 longestNs_ = 0;
    std::string longest_;
};

TimingApplication* g_app = nullptr;

std::string HostSection(int i, const std::string& ip) {
    return "[HOST_" + std::to_string(i) + "]\nHOST_NAME=h" + std::to_string(i) +
           "\nCOMMENT=\nIP_ADDR=" + ip + "\nNET_MASK=255.255.255.0\nMAC_ADDR=\n";
}

// The window thread sees the client's hosts and nsswitch files over /etc; they go with the
// LAN, and a later case could not lay its own over files that are gone, so the thread lets
// go of them (in its own mount namespace) before the LAN goes.
class ClientFilesReleased {
  public:
    explicit ClientFilesReleased(const TestLan& lan) : ns_(lan.Client().ns) {}
    ~ClientFilesReleased() {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator("/etc/netns/" + ns_, ec))
            ::umount2(("/etc/" + entry.path().filename().string()).c_str(), MNT_DETACH);
    }
    ClientFilesReleased(const ClientFilesReleased&) = delete;
    ClientFilesReleased& operator=(const ClientFilesReleased&) = delete;

  private:
    std::string ns_;
};

// The window of settings (written to dir) on screen, its first paint over: that is
// start-up (the start-up benchmark's figure), not the figure of what follows.
void OpenWindow(CNudgerDlg& dlg, const TempDir& dir, const std::string& settings) {
    TempDir::WriteFile(dir.File("nudger.ini"), settings);
    CNudgerDlg::Seams seams;
    seams.settingsPath = dir.File("nudger.ini");
    seams.exeDirectory = dir.Path() + "/";
    seams.shutdownWaitMs = 0;
    dlg.SetSeams(std::move(seams));
    dlg.OnInitDialog();
    dlg.show();
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The window thread's events as timed by TimingApplication: their count, the longest (and
// what it was) and the 99th percentile.
void ReportEvents(benchmark::State& state, std::vector<qint64> durations) {
    std::sort(durations.begin(), durations.end());
    state.counters["events"] = static_cast<double>(durations.size());
    state.counters["longest_event_ms"] = durations.empty() ? 0 : durations.back() / 1e6;
    state.counters["p99_event_ms"] =
        durations.empty() ? 0 : durations[durations.size() * 99 / 100] / 1e6;
    state.SetLabel("longest: " + g_app->Longest());
}

// What the window sweeps, and what the LAN needs for it beyond the test LAN.
struct SweepCase {
    const char* first;
    const char* last;
    const char* netmask;
    const char* extraSettings;
    std::function<void(const TestLan&)> setUp;
};

// 10.77.0.0/22 lies on the client's link through its 10.0.0.0/8: alpha answers 10.77.0.10,
// .20 ... .100 and beta 10.77.2.10 ... .100.
void AddAnsweringSlash22(const TestLan& lan) {
    std::string alpha, beta;
    for (int host = 10; host <= 100; host += 10) {
        alpha += "addr add 10.77.0." + std::to_string(host) + "/32 dev eth0\n";
        beta += "addr add 10.77.2." + std::to_string(host) + "/32 dev eth0\n";
    }
    lan.Ip(lan.Alpha().ns, alpha);
    lan.Ip(lan.Beta().ns, beta);
}

void WindowEventsDuringSweepAndPasses(benchmark::State& state, const SweepCase& sweep) {
    if (const std::string reason = TestLan::SkipReason(); !reason.empty()) {
        state.SkipWithError(reason.c_str());
        return;
    }
    for (auto _ : state) {
        TestLan lan;
        if (sweep.setUp)
            sweep.setUp(lan);
        EnterNamespace(lan.Client().ns, true);  // the window thread, and the workers it starts
        const ClientFilesReleased release(lan);
        TempDir dir;
        std::string settings =
            "[SETTING]\nINIT_REFRESH=0\nAUTO_REFRESH=0\nNO_EXTERNAL_COMMAND=1\n"
            "ICMP_TIME_OUT=100\nCOLLECT_HOST_ICMP_TIME_OUT=10\nMAX_HOST_NUM=1000\n";
        settings += sweep.extraSettings;
        int n = 0;
        for (const auto* machine : {&lan.Alpha(), &lan.Beta(), &lan.Mute()})
            settings += HostSection(n++, machine->address);
        for (int silent = 100; silent < 110; ++silent)
            settings += HostSection(n++, "10.1.1." + std::to_string(silent));
        CNudgerDlg dlg;
        OpenWindow(dlg, dir, settings);

        ScriptedAnswers answers;
        answers.AnswerDialog([&sweep](QDialog& shown) {
            auto& d = static_cast<CCollectHostDlg&>(shown);
            d.findChild<IpAddressEdit*>("ip1023")->SetAddress(NET_ParseIPv4(sweep.first));
            d.findChild<IpAddressEdit*>("ip1003")->SetAddress(NET_ParseIPv4(sweep.last));
            d.findChild<IpAddressEdit*>("ip1024")->SetAddress(NET_ParseIPv4(sweep.netmask));
            d.findChild<QLineEdit*>("edit1004")->setText("10");
            d.findChild<QPushButton*>("button1")->click();
            return d.result();
        });
        answers.AnswerMessage(MsgAnswer::Yes);

        g_app->StartTiming();
        const auto started = std::chrono::steady_clock::now();
        dlg.RunCommand(res::ID_COLLECT_HOSTS);
        auto lastRefresh = started - std::chrono::seconds(1);
        while (dlg.CollectProcDlg() != nullptr || Inside(dlg).Collecting() != 0) {
            const auto now = std::chrono::steady_clock::now();
            if (now - lastRefresh > std::chrono::milliseconds(500)) {
                dlg.RequestRefresh();  // a pass over 13 hosts, 10 of them silent
                lastRefresh = now;
            }
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            if (now - started > std::chrono::seconds(60))
                break;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::vector<qint64> durations = g_app->StopTiming();
        dlg.close();

        state.SetIterationTime(seconds);
        ReportEvents(state, durations);
        state.counters["hosts_after"] = Inside(dlg).Hosts().Count();
    }
}
void BM_WindowEventsDuringSweepAndPasses(benchmark::State& state) {
    WindowEventsDuringSweepAndPasses(state,
                                     {"10.1.1.1", "10.1.1.254", "255.255.255.0", "", nullptr});
}
BENCHMARK(BM_WindowEventsDuringSweepAndPasses)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

void BM_WindowEventsDuringParallelSlash22SweepAndPasses(benchmark::State& state) {
    WindowEventsDuringSweepAndPasses(state, {"10.77.0.1", "10.77.3.254", "255.255.252.0",
                                             "PARALLEL_PROBES=512\n", AddAnsweringSlash22});
}
BENCHMARK(BM_WindowEventsDuringParallelSlash22SweepAndPasses)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// A window in the LAN with the settings made for it, shown and settled.
struct LanWindow {
    explicit LanWindow(const std::function<std::string(const TestLan&)>& settings) {
        EnterNamespace(lan.Client().ns, true);
        OpenWindow(dlg, dir, settings(lan));
    }
    ~LanWindow() { dlg.close(); }
    TestLan lan;
    ClientFilesReleased release{lan};
    TempDir dir;
    CNudgerDlg dlg;
};

const char* const kFollowSettings =
    "[SETTING]\nINIT_REFRESH=0\nAUTO_REFRESH=0\nNO_EXTERNAL_COMMAND=1\nICMP_TIME_OUT=300\n"
    "PRESENCE_TCP_PORTS=\nNOTIFY=0\nWAKE_FOLLOW_SECONDS=60\nMAX_HOST_NUM=100\n";

// From the wake to the up mark of a host that starts answering N seconds after its packet
// arrives (the mute peer, whose echo is let through then; N in milliseconds, whole and half
// seconds, so that the answer falls at either phase of the follow's rounds). Goal: at most
// N + 1 s; without
// the follow the mark waits for the next refresh (TIMER_INTERVAL, 60 s by default).
void BM_WakeToUpMark(benchmark::State& state) {
    if (const std::string reason = TestLan::SkipReason(); !reason.empty()) {
        state.SkipWithError(reason.c_str());
        return;
    }
    const double bootSeconds = static_cast<double>(state.range(0)) / 1000;
    for (auto _ : state) {
        auto window = std::make_unique<LanWindow>([](const TestLan& lan) {
            return std::string(kFollowSettings) + "[HOST_0]\nHOST_NAME=pc\nIP_ADDR=" +
                   lan.Mute().address + "\nNET_MASK=255.255.255.0\nMAC_ADDR=" + lan.Mute().mac +
                   "\n";
        });
        TestLan& lan = window->lan;
        UdpListener listener(lan, lan.Mute().ns, 7);
        std::thread boots([&] {
            listener.Next(std::chrono::milliseconds(10000));
            std::this_thread::sleep_for(std::chrono::milliseconds(state.range(0)));
            lan.SetSysctl(lan.Mute().ns, "ipv4/icmp_echo_ignore_all", "0");
        });
        window->dlg.HostList().SetSelected(0, true);
        const auto woken = std::chrono::steady_clock::now();
        window->dlg.RunCommand(res::ID_WAKEUP);
        while (window->dlg.HostList().Rows().StateImage(0) != 2 &&
               std::chrono::steady_clock::now() - woken <
                   std::chrono::milliseconds(state.range(0) + 30000))
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - woken).count();
        boots.join();
        state.SetIterationTime(seconds);
        state.counters["wake_to_up_s"] = seconds;
        state.counters["over_boot_s"] = seconds - bootSeconds;
        state.counters["without_follow_up_to_s"] = 60;
    }
}
BENCHMARK(BM_WakeToUpMark)->Arg(3000)->Arg(3500)->Arg(3900)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);

// The window thread's longest event while 50 woken hosts that never answer are followed
// (their marks counting each second). Goal: under 20 ms.
void BM_WindowEventsWhileFiftyHostsAreFollowed(benchmark::State& state) {
    if (const std::string reason = TestLan::SkipReason(); !reason.empty()) {
        state.SkipWithError(reason.c_str());
        return;
    }
    for (auto _ : state) {
        std::string settings = kFollowSettings;
        for (int i = 0; i < 50; ++i) {
            settings += "[HOST_" + std::to_string(i) + "]\nHOST_NAME=h" + std::to_string(i) +
                        "\nIP_ADDR=10.1.1." + std::to_string(100 + i) +
                        "\nNET_MASK=255.255.255.0\nMAC_ADDR=02:4E:55:00:01:" +
                        QString::asprintf("%02X", i).toStdString() + "\n";
        }
        LanWindow window([&settings](const TestLan&) { return settings; });
        window.dlg.HostList().SelectRows(0, 49);
        window.dlg.RunCommand(res::ID_WAKEUP);  // the command itself is not timed
        g_app->StartTiming();
        const auto started = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - started < std::chrono::seconds(10))
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        std::vector<qint64> durations = g_app->StopTiming();
        std::sort(durations.begin(), durations.end());
        state.SetIterationTime(10);
        state.counters["events"] = static_cast<double>(durations.size());
        state.counters["longest_event_ms"] = durations.empty() ? 0 : durations.back() / 1e6;
        state.counters["p99_event_ms"] =
            durations.empty() ? 0 : durations[durations.size() * 99 / 100] / 1e6;
        state.counters["still_waking"] = window.dlg.HostList().MarkOverlay(49).isEmpty() ? 0 : 1;
        state.SetLabel("longest: " + g_app->Longest());
    }
}
BENCHMARK(BM_WindowEventsWhileFiftyHostsAreFollowed)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
void BM_StatusPassUnderIcmpFlood(benchmark::State& state) {
    if (const std::string reason = TestLan::SkipReason(); !reason.empty()) {
        state.SkipWithError(reason.c_str());
        return;
    }
    for (auto _ : state) {
        TestLan lan;
        EnterNamespace(lan.Client().ns, true);
        const ClientFilesReleased release(lan);
        TempDir dir;
        CNudgerDlg dlg;
        // Echo only: the mute machine (the flood's source) would answer a TCP connect.
        OpenWindow(dlg, dir,
                   "[SETTING]\nINIT_REFRESH=0\nAUTO_REFRESH=0\nNO_EXTERNAL_COMMAND=1\n"
                   "PRESENCE_TCP_PORTS=\nICMP_TIME_OUT=1000\n" +
                       HostSection(0, lan.Alpha().address) + HostSection(1, lan.Beta().address) +
                       HostSection(2, lan.Mute().address) +
                       HostSection(3, TestLan::kAbsentAddress));
        StatusPassCounter counter(dlg);

        const long receivedBefore = IcmpMessagesReceived();
        // Bounded: at most 400,000 messages, for at most 10 s.
        IcmpFlood flood(lan.Mute().ns, NET_ParseIPv4(lan.Client().address), UnrelatedIcmp(lan),
                        400000, std::chrono::seconds(10), 40000);
        const auto floodStarted = std::chrono::steady_clock::now();
        while (flood.Sent() < 1000 &&  // under way before the pass
               std::chrono::steady_clock::now() - floodStarted < std::chrono::seconds(5))
            QApplication::processEvents(QEventLoop::AllEvents, 5);

        g_app->StartTiming();
        const auto started = std::chrono::steady_clock::now();
        dlg.RunCommand(res::ID_REFRESH);
        while (counter.passes == 0 &&
               std::chrono::steady_clock::now() - started < std::chrono::seconds(30))
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        ReportEvents(state, g_app->StopTiming());
        const long received = IcmpMessagesReceived() - receivedBefore;
        const int sent = flood.Sent();
        dlg.close();

        state.SetIterationTime(seconds);
        state.counters["pass_ms"] = counter.passes == 1 ? seconds * 1000 : -1;
        state.counters["flood_sent"] = sent;
        state.counters["flood_received"] = static_cast<double>(received);
    }
}
BENCHMARK(BM_StatusPassUnderIcmpFlood)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TimingApplication app(argc, argv);
    g_app = &app;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
