// Front-end benchmarks.
//
// StartupToFirstPaint: from the start of a process until its main window shows painted
// pixels on a private X server, for a minimal Qt window (the floor of any Qt program) and for
// Nudger with an empty list and with 65,535 hosts. The peak resident memory of each process
// (VmHWM, once it has painted) is reported beside it.
// RebuildHostList: the refill of the list view from 65,535 hosts, in this process (offscreen).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "core/HostInfo.h"
#include "ui/window/NudgerDlg.h"
#include "ui/window/NudgerDlgTestAccess.h"

// Last: Xlib's macros (None, Bool, Status) clash with other headers.
#include <X11/Xutil.h>
#include "tests/support/x11/XSession.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kManyHosts = 65535;

void Reap(pid_t pid) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// True once the window shows something other than black at five points.
bool Painted(const XSession& x, Window window) {
    Display* display = x.Get();
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.width < 8 ||
        attributes.height < 8) {
        return false;
    }
    const int w = attributes.width, h = attributes.height;
    const int points[5][2] = {{w / 2, h / 2},
                              {w / 4, h / 4},
                              {3 * w / 4, h / 4},
                              {w / 4, 3 * h / 4},
                              {3 * w / 4, 3 * h / 4}};
    for (const auto& p : points) {
        XImage* image = XGetImage(display, window, p[0], p[1], 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return false;
        }
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        if ((pixel & 0xFFFFFF) == 0) {
            return false;
        }
    }
    return true;
}

// The benchmark's X server. Black root, so a window shows black until its program paints it.
XSession& Server() {
    static XSession server{"1600x1000x24", {"-br"}};
    return server;
}

// A program in a directory of its own, with its settings file.
struct Installed {
    std::string directory;
    std::string program;
    std::string title;
    std::string argument;  // one optional argument
};

std::string HostsIni(int count) {
    std::string text = "[SETTING]\nMAX_HOST_NUM=" + std::to_string(std::max(count, 100)) +
                       "\nINIT_REFRESH=0\nAUTO_REFRESH=0\n";
    text.reserve(static_cast<size_t>(count) * 130);
    char buffer[192];
    for (int i = 0; i < count; ++i) {
        std::snprintf(buffer, sizeof buffer,
                      "[HOST_%d]\nHOST_NAME=host%d\nCOMMENT=rack %d\nIP_ADDR=10.%d.%d.%d\n"
                      "NET_MASK=255.0.0.0\nMAC_ADDR=02:00:00:%02X:%02X:%02X\n",
                      i, i, i % 40, (i >> 16) & 255, (i >> 8) & 255, i & 255, (i >> 16) & 255,
                      (i >> 8) & 255, i & 255);
        text += buffer;
    }
    return text;
}

Installed InstallNudger(int hosts, const std::string& extra = {}) {
    char pattern[] = "/tmp/nudger-bench-XXXXXX";
    const std::string directory = ::mkdtemp(pattern);
    const std::string program = directory + "/Nudger";
    fs::copy_file(NUDGER_PROGRAM, program);
    std::ofstream(directory + "/Nudger.ini") << HostsIni(hosts) << extra;
    return {directory, program, "Nudger", ""};
}

pid_t Launch(const std::string& program, const std::string& argument) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("DISPLAY", Server().Name().c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        const int devnull = ::open("/dev/null", O_RDWR);
        ::dup2(devnull, 1);
        ::dup2(devnull, 2);
        if (argument.empty()) {
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        } else {
            ::execl(program.c_str(), program.c_str(), argument.c_str(),
                    static_cast<char*>(nullptr));
        }
        ::_exit(127);
    }
    return pid;
}

long PeakKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return 0;
}

void StartupToFirstPaint(benchmark::State& state, const Installed& installed) {
    if (!Server().Running()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const pid_t pid = Launch(installed.program, installed.argument);
        Window window = 0;
        while (Clock::now() - start < 60s) {
            if (window == 0) {
                window = Server().FindViewable(installed.title);
            }
            if (window != 0 && Painted(Server(), window)) {
                break;
            }
            std::this_thread::sleep_for(200us);
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        std::this_thread::sleep_for(100ms);
        peak += static_cast<double>(PeakKiB(pid)) / 1024.0;
        Reap(pid);
        if (window == 0) {
            state.SkipWithError("no window appeared");
            break;
        }
        // Let the server forget the window before the next start.
        while (Server().FindViewable(installed.title) != 0) {
            std::this_thread::sleep_for(1ms);
        }
    }
    state.counters["peak_rss_MiB"] = benchmark::Counter(peak, benchmark::Counter::kAvgIterations);
}

void BM_StartupMinimalQtWindow(benchmark::State& state) {
    StartupToFirstPaint(state, {"", MINIMAL_WINDOW_PROGRAM, "MinimalWindow", ""});
}
BENCHMARK(BM_StartupMinimalQtWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// The same window with one line of text: what loading and drawing fonts adds to any program.
void BM_StartupMinimalQtWindowWithText(benchmark::State& state) {
    StartupToFirstPaint(state, {"", MINIMAL_WINDOW_PROGRAM, "MinimalWindow", "text"});
}
BENCHMARK(BM_StartupMinimalQtWindowWithText)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_StartupNudgerEmpty(benchmark::State& state) {
    const Installed installed = InstallNudger(0);
    StartupToFirstPaint(state, installed);
    fs::remove_all(installed.directory);
}
BENCHMARK(BM_StartupNudgerEmpty)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The empty window at the minimal window's size: how much of the difference is the size.
void BM_StartupNudgerEmpty640x400(benchmark::State& state) {
    const Installed installed =
        InstallNudger(0, "[WINDOW]\nWINDOW_X=0\nWINDOW_Y=0\nWINDOW_WIDTH=640\nWINDOW_HEIGHT=400\n");
    StartupToFirstPaint(state, installed);
    fs::remove_all(installed.directory);
}
BENCHMARK(BM_StartupNudgerEmpty640x400)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_StartupNudger65535Hosts(benchmark::State& state) {
    const Installed installed = InstallNudger(kManyHosts);
    StartupToFirstPaint(state, installed);
    fs::remove_all(installed.directory);
}
BENCHMARK(BM_StartupNudger65535Hosts)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The window of this process, on a settings file that asks for no check pass.
std::unique_ptr<CNudgerDlg> MakeWindow(const std::string& directory) {
    auto dlg = std::make_unique<CNudgerDlg>();
    CNudgerDlg::Seams seams;
    // No check pass and no timer: nothing is probed.
    std::ofstream(directory + "/quiet.ini") << "[SETTING]\nINIT_REFRESH=0\nAUTO_REFRESH=0\n";
    seams.settingsPath = directory + "/quiet.ini";
    seams.exeDirectory = directory + "/";
    seams.shutdownWaitMs = 0;
    dlg->SetSeams(seams);
    dlg->OnInitDialog();
    dlg->show();
    std::vector<tHostInfo> hosts;
    hosts.reserve(kManyHosts);
    for (int i = 0; i < kManyHosts; ++i) {
        const std::string n = std::to_string(i);
        hosts.push_back(
            MakeHostInfo("host" + n, "rack " + n,
                         "10.0." + std::to_string(i >> 8) + "." + std::to_string(i & 255),
                         "255.255.0.0", "02:00:00:00:00:00", i % 2));
    }
    Inside(*dlg).Hosts().Assign(hosts);
    return dlg;
}

void BM_RebuildHostList65535(benchmark::State& state) {
    char pattern[] = "/tmp/nudger-bench-XXXXXX";
    const std::string directory = ::mkdtemp(pattern);
    std::unique_ptr<CNudgerDlg> dlg = MakeWindow(directory);
    Inside(*dlg).GetOptions().ACTIVE_MARK_TYPE = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        dlg->RebuildHostList();
        if (state.range(1) != 0) {
            dlg->HostList().viewport()->repaint();
        }
        benchmark::DoNotOptimize(dlg->HostList().RowCount());
    }
    state.counters["rows"] = dlg->HostList().RowCount();
    dlg->hide();
    dlg.reset();
    fs::remove_all(directory);
}
BENCHMARK(BM_RebuildHostList65535)
    ->ArgNames({"mark_type", "repaint"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

// The list painted page after page, top to bottom: every cell shown reads its text.
void BM_PaintHostListPages65535(benchmark::State& state) {
    char pattern[] = "/tmp/nudger-bench-XXXXXX";
    const std::string directory = ::mkdtemp(pattern);
    std::unique_ptr<CNudgerDlg> dlg = MakeWindow(directory);
    dlg->RebuildHostList();
    HostListView& list = dlg->HostList();
    QScrollBar& bar = *list.verticalScrollBar();
    // Rendered into an image: the offscreen screen paints nothing for a repaint() alone.
    QImage canvas(list.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    constexpr int kPages = 100;
    int rowsShown = 0;
    for (auto _ : state) {
        for (int page = 0; page < kPages; ++page) {
            bar.setValue(bar.maximum() / kPages * page);
            list.viewport()->render(&canvas);
        }
        rowsShown = list.rowAt(list.viewport()->height() - 1) - list.rowAt(0) + 1;
    }
    state.counters["rows_a_page"] = rowsShown;
    state.counters["pages"] = benchmark::Counter(static_cast<double>(kPages) *
                                                     static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
    dlg->hide();
    dlg.reset();
    fs::remove_all(directory);
}
BENCHMARK(BM_PaintHostListPages65535)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName("Nudger");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
