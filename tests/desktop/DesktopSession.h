#pragma once

#include <memory>
#include <string>

#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"
// Last: Xlib defines macros (None, Bool, Status) that other headers trip over.
#include "tests/support/x11/XSession.h"

// A desktop of its own for the tests of this process, made before its QApplication: a
// private X server, a private session bus (a path socket, which reaches into the namespace
// LAN), tint2 holding the X11 system tray, and dunst serving notifications when asked for.
// The process's DISPLAY, DBUS_SESSION_BUS_ADDRESS and QT_QPA_PLATFORM point at it.
class DesktopSession {
  public:
    // The one session of the process, started at the first call; SkipReason() says why not.
    static DesktopSession& Get();
    const std::string& SkipReason() const { return skipReason_; }

    XSession& X() { return *x_; }
    // dunst serving org.freedesktop.Notifications on the bus; true once it owns the name.
    bool StartNotifications();
    void StopNotifications();
    // Writes every Notify call on the bus to the file, as dbus-monitor prints it.
    std::unique_ptr<BackgroundProcess> WatchNotifyCalls(const std::string& file) const;
    // Runs dunstctl on the bus; its standard output.
    std::string Dunstctl(const std::string& args) const;

  private:
    DesktopSession();
    std::string Environment() const;  // "env DISPLAY=... DBUS_SESSION_BUS_ADDRESS=..."

    std::string skipReason_;
    TempDir dir_;
    std::string bus_;
    std::unique_ptr<XSession> x_;
    std::unique_ptr<BackgroundProcess> busDaemon_;
    std::unique_ptr<BackgroundProcess> tray_;
    std::unique_ptr<BackgroundProcess> notifications_;
};
