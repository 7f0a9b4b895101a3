/*
 * Builds one private desktop for the process in a fixed order: the required tools must be on the
 * path, then Xvfb starts, then a session dbus-daemon on a socket in the temp directory, then tint2
 * with a tray-only panel. The first step that fails sets skipReason_ and the constructor returns,
 * so later members stay unset. Each wait polls through WaitFor for up to 20 seconds. Once the bus
 * is up, the process's own variables point at it, and Environment() passes the same display and
 * bus to the shell commands that start dunst, dunstctl and dbus-monitor on demand.
 */
#include "tests/desktop/DesktopSession.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

namespace {

using namespace std::chrono_literals;

bool OnPath(const char* program) {
    // command -v prints nothing here and exits with 0 only when the shell finds the program, so
    // the system() result alone decides.
    const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// done is checked before the deadline, so it runs at least once even with a zero limit; after that
// it is polled every 50 ms until it holds or the limit has passed.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

// A panel that is only a system tray.
const char* const kTint2Config =
    "panel_items = S\n"
    "panel_size = 100% 32\n"
    "panel_position = bottom center horizontal\n"
    "systray_padding = 2 2 2\n"
    "systray_icon_size = 24\n";

}  // namespace

DesktopSession& DesktopSession::Get() {
    static DesktopSession session;
    return session;
}

DesktopSession::DesktopSession() {
    // The tools are checked in this order, and the first missing one names the skip reason.
    for (const char* tool : {"Xvfb", "dbus-daemon", "tint2", "dunst", "dunstctl"}) {
        if (!OnPath(tool)) {
            skipReason_ = std::string(tool) + " is not installed (scripts/deps test)";
            return;
        }
    }
    x_ = std::make_unique<XSession>("1280x800x24");
    if (!x_->Running()) {
        skipReason_ = "Xvfb did not start";
        return;
    }
    // The socket lives in the session's temp directory, so no other session bus is reached.
    bus_ = "unix:path=" + dir_.File("bus");
    busDaemon_ = std::make_unique<BackgroundProcess>(std::vector<std::string>{
        "dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + bus_});
    struct stat socket {};
    // The socket file appearing is taken as the sign that the daemon listens.
    if (!WaitFor([&] { return ::stat(dir_.File("bus").c_str(), &socket) == 0; })) {
        skipReason_ = "dbus-daemon did not start";
        return;
    }
    ::setenv("DISPLAY", x_->Name().c_str(), 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", bus_.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    // The config must be on disk before tint2 is started with it.
    TempDir::WriteFile(dir_.File("tint2rc"), kTint2Config);
    // exec makes tint2 take the shell's place, and the panel's output is discarded.
    tray_ = std::make_unique<BackgroundProcess>(std::vector<std::string>{
        "sh", "-c", "exec tint2 -c '" + dir_.File("tint2rc") + "' >/dev/null 2>&1"});
    // The tray is there once the selection of screen 0's tray has an owner.
    Display* display = x_->Get();
    const Atom selection = XInternAtom(display, "_NET_SYSTEM_TRAY_S0", False);
    // An owner of 0 means no client holds the tray selection yet.
    if (!WaitFor([&] { return XGetSelectionOwner(display, selection) != 0; })) {
        skipReason_ = "tint2 did not take the system tray";
    }
}

std::string DesktopSession::Environment() const {
    // The trailing space lets a command be appended directly.
    return "env DISPLAY=" + x_->Name() + " DBUS_SESSION_BUS_ADDRESS=" + bus_ + " ";
}

bool DesktopSession::StartNotifications() {
    notifications_ = std::make_unique<BackgroundProcess>(std::vector<std::string>{
        "sh", "-c", "exec " + Environment() + "dunst >/dev/null 2>&1"});
    // dunstctl exits with 0 only once dunst answers on the bus, so it is retried until then.
    return WaitFor([&] { return RunProcess({"sh", "-c", Environment() + "dunstctl count displayed"}).exitCode == 0; });
}

void DesktopSession::StopNotifications() {
    notifications_.reset();
}

std::string DesktopSession::Dunstctl(const std::string& args) const {
    // args are spliced into the shell line unquoted, so several words such as "count displayed"
    // pass as separate arguments; stderr is dropped.
    return RunProcess({"sh", "-c", Environment() + "dunstctl " + args + " 2>/dev/null"}).output;
}

std::unique_ptr<BackgroundProcess> DesktopSession::WatchNotifyCalls(const std::string& file) const {
    auto monitor = std::make_unique<BackgroundProcess>(std::vector<std::string>{
        "sh", "-c",
        "exec " + Environment() +
            "dbus-monitor --session \"interface='org.freedesktop.Notifications',member='Notify'\" "
            ">'" + file + "' 2>/dev/null"});
    // dbus-monitor prints the name it got as soon as it watches.
    WaitFor([&] { return !TempDir::ReadFile(file).empty(); });
    // The monitor is returned even if its first output never came within the wait.
    return monitor;
}
