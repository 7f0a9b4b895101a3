// The soak: a real main window in the client of a namespace LAN keeps auto refresh running at
// a one-second period (the shortest the settings file gives; the options dialog's is ten)
// over 50 hosts for ten minutes, while hosts are woken and the list is edited in between.
// Descriptors, threads, live heap and resident memory are sampled every ten seconds; the
// figures are the samples after the first minute and at the end, and how many of the
// timer's periods went by without a pass ending ("lost").
//
//   nudger_soak_bench [--benchmark_filter=...]      NUDGER_SOAK_SECONDS (default 600)
//
// Argument 1 probes by raw ICMP, 0 by the ping command.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTimerEvent>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "core/base/Address.h"
#include "res/CommandIds.h"
#include "tests/support/ProcessResources.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestLan.h"
#include "ui/kit/IpAddressEdit.h"
#include "ui/kit/MonitorEvent.h"
#include "ui/window/NudgerDlg.h"
#include "ui/window/NudgerDlgTestAccess.h"
#include "ui/kit/ScriptedAnswers.h"

namespace {

constexpr int kHosts = 50;
constexpr int kProbeTimeoutMs = 100;

int SoakSeconds() {
    const char* text = std::getenv("NUDGER_SOAK_SECONDS");
    const int seconds = text != nullptr ? std::atoi(text) : 600;
    return seconds > 0 ? seconds : 600;
}

std::string HostSection(int i, const std::string& ip) {
    return "[HOST_" + std::to_string(i) + "]\nHOST_NAME=h" + std::to_string(i) +
           "\nCOMMENT=soak\nIP_ADDR=" + ip +
           "\nNET_MASK=255.255.255.0\nMAC_ADDR=02:4E:55:00:00:" + (i < 16 ? "0" : "") +
           QString::number(i, 16).toUpper().toStdString() + "\n";
}

// 45 hosts that answer (the client, alpha and beta by both of their addresses, in turn) and
// 5 that never do (mute ignores pings; the rest are not there): a pass takes about 5 x
// ICMP_TIME_OUT, half the period.
std::string SoakSettings(const TestLan& lan, int noExternalCommand) {
    std::string text =
        "[SETTING]\nINIT_REFRESH=0\nAUTO_REFRESH=1\nTIMER_INTERVAL=1\n"
        "ICMP_TIME_OUT=" +
        std::to_string(kProbeTimeoutMs) +
        "\nMAX_HOST_NUM=100\nNO_EXTERNAL_COMMAND=" + std::to_string(noExternalCommand) + "\n";
    const std::vector<std::string> live = {lan.Client().address,    lan.Alpha().address,
                                           lan.Beta().address,      lan.Client().wideAddress,
                                           lan.Alpha().wideAddress, lan.Beta().wideAddress};
    int n = 0;
    for (; n < kHosts - 5; ++n)
        text += HostSection(n, live[static_cast<std::size_t>(n) % live.size()]);
    text += HostSection(n++, lan.Mute().address);
    text += HostSection(n++, TestLan::kAbsentAddress);
    for (int silent = 201; n < kHosts; ++silent)
        text += HostSection(n++, "10.1.1." + std::to_string(silent));
    return text;
}

// Watches the window's events: the auto-refresh timer's ticks and the ends of status passes.
// A pass takes about half the period, so each tick's pass ends before the next tick, also
// when a pass that a wake-up or an edit requested was running at the tick (the tick's
// request is dropped then, and that pass's end stands for it). A tick interval without the
// end of a pass is a lost pass.
class PassWatcher : public QObject {
  public:
    explicit PassWatcher(CNudgerDlg& window) : window_(window) {
        clock_.start();
        window.installEventFilter(this);
    }
    int ticks = 0;
    int passes = 0;
    int lostPasses = 0;
    qint64 longestTickToPassMs = 0;

    // At the end: the last tick's pass must have ended too.
    void Finish() {
        if (ticks > 0 && !passSinceTick_)
            ++lostPasses;
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Timer &&
            static_cast<QTimerEvent*>(event)->timerId() == Inside(window_).AutoRefreshTimerId()) {
            if (ticks > 0 && !passSinceTick_)
                ++lostPasses;
            ++ticks;
            tickMs_ = clock_.elapsed();
            passSinceTick_ = false;
        } else if (event->type() == WM_MONITOR_EVENT::EventType() &&
                   std::holds_alternative<MONITOR_STATUS_UPDATED>(
                       static_cast<const WM_MONITOR_EVENT*>(event)->Report())) {
            ++passes;
            if (ticks > 0 && !passSinceTick_)
                longestTickToPassMs = std::max(longestTickToPassMs, clock_.elapsed() - tickMs_);
            passSinceTick_ = true;
        }
        return false;
    }

  private:
    CNudgerDlg& window_;
    QElapsedTimer clock_;
    bool passSinceTick_ = false;
    qint64 tickMs_ = 0;
};

// Appends a host that answers through the host edit dialog, as a user would.
void AppendHost(CNudgerDlg& dlg, const std::string& address) {
    ScriptedAnswers answers;
    answers.AnswerDialog([&](QDialog& shown) {
        shown.findChild<QLineEdit*>("edit1006")->setText("added");
        shown.findChild<IpAddressEdit*>("ip1002")->SetAddress(NET_ParseIPv4(address));
        shown.findChild<QLineEdit*>("edit1000")->setText("02:4E:55:00:00:99");
        shown.findChild<QPushButton*>("button1")->click();
        return shown.result();
    });
    dlg.RunCommand(res::ID_APPEND);
}

// Removes the last host, answering Yes to the question.
void RemoveLastHost(CNudgerDlg& dlg) {
    ScriptedAnswers answers;
    answers.AnswerMessage(MsgAnswer::Yes);
    dlg.HostList().clearSelection();
    dlg.HostList().SetSelected(Inside(dlg).Hosts().Count() - 1, true);
    dlg.RunCommand(res::ID_REMOVE);
}

void Wake(CNudgerDlg& dlg, int row) {
    dlg.HostList().clearSelection();
    dlg.HostList().SetSelected(row, true);
    dlg.RunCommand(res::ID_WAKEUP);
}

void BM_AutoRefreshSoak(benchmark::State& state) {
    if (const std::string reason = TestLan::SkipReason(); !reason.empty()) {
        state.SkipWithError(reason.c_str());
        return;
    }
    const int seconds = SoakSeconds();
    for (auto _ : state) {
        TestLan lan;
        // The window thread, and the workers it starts, in the client; back after each run.
        ScopedNetworkNamespace inClient(lan.Client().ns);
        TempDir dir;
        TempDir::WriteFile(dir.File("nudger.ini"),
                           SoakSettings(lan, static_cast<int>(state.range(0))));

        CNudgerDlg dlg;
        CNudgerDlg::Seams seams;
        seams.settingsPath = dir.File("nudger.ini");
        seams.exeDirectory = dir.Path() + "/";
        seams.shutdownWaitMs = 0;
        dlg.SetSeams(std::move(seams));
        PassWatcher watcher(dlg);
        dlg.OnInitDialog();  // auto refresh on: the timer starts and requests the first pass
        dlg.show();

        QElapsedTimer clock;
        clock.start();
        std::vector<ProcessResources> samples;
        int wakes = 0;
        int edits = 0;
        const auto sample = [&] {
            samples.push_back(ProcessResources::Now());
            std::printf("%4llds  passes %5d  ticks %5d  hosts %d  %s\n",
                        static_cast<long long>(clock.elapsed() / 1000), watcher.passes,
                        watcher.ticks, Inside(dlg).Hosts().Count(), samples.back().Describe().c_str());
            std::fflush(stdout);
        };
        // The window's own event loop runs the whole time; the user's actions come from
        // timers on it, as they would come from the mouse.
        QTimer wakeTimer;
        QObject::connect(&wakeTimer, &QTimer::timeout, [&] { Wake(dlg, wakes++ % (kHosts - 5)); });
        QTimer editTimer;
        QObject::connect(&editTimer, &QTimer::timeout, [&] {
            if (edits++ % 2 == 0)
                AppendHost(dlg, lan.Alpha().address);
            else
                RemoveLastHost(dlg);
        });
        QTimer sampleTimer;
        QObject::connect(&sampleTimer, &QTimer::timeout, sample);
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        sample();
        wakeTimer.start(2500);
        editTimer.start(5000);
        sampleTimer.start(10000);
        loop.exec();
        wakeTimer.stop();
        editTimer.stop();
        sampleTimer.stop();

        // Auto refresh stops; the pass of the last tick may still run.
        dlg.RunCommand(res::ID_AUTO_REFRESH_STOP);
        QTimer::singleShot(3 * kProbeTimeoutMs * 5, &loop, &QEventLoop::quit);
        loop.exec();
        watcher.Finish();
        const ProcessResources end = ProcessResources::Now();
        const double elapsedSeconds = static_cast<double>(clock.elapsed()) / 1000.0;
        dlg.close();

        // The first minute loads what stays (name service modules, fonts, caches).
        const std::size_t settledAt = std::min<std::size_t>(6, samples.size() / 2);
        const ProcessResources& settled = samples[settledAt];
        std::size_t heapPeak = 0;
        std::size_t rssPeak = 0;
        for (std::size_t i = settledAt; i < samples.size(); ++i) {
            heapPeak = std::max(heapPeak, samples[i].heapBytes);
            rssPeak = std::max(rssPeak, samples[i].residentKb);
        }
        state.SetIterationTime(elapsedSeconds);
        state.counters["ticks"] = watcher.ticks;
        state.counters["passes"] = watcher.passes;
        state.counters["lost_passes"] = watcher.lostPasses;
        state.counters["longest_tick_to_pass_ms"] =
            static_cast<double>(watcher.longestTickToPassMs);
        state.counters["wakes"] = wakes;
        state.counters["edits"] = edits;
        state.counters["fds_1min"] = settled.descriptors;
        state.counters["fds_end"] = end.descriptors;
        state.counters["threads_1min"] = settled.threads;
        state.counters["threads_end"] = end.threads;
        state.counters["heap_kB_1min"] = static_cast<double>(settled.heapBytes) / 1024.0;
        state.counters["heap_kB_end"] = static_cast<double>(end.heapBytes) / 1024.0;
        state.counters["heap_kB_peak"] = static_cast<double>(heapPeak) / 1024.0;
        state.counters["rss_kB_1min"] = static_cast<double>(settled.residentKb);
        state.counters["rss_kB_end"] = static_cast<double>(end.residentKb);
        state.counters["rss_kB_peak"] = static_cast<double>(rssPeak);
    }
}
BENCHMARK(BM_AutoRefreshSoak)
    ->ArgName("raw_icmp")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
