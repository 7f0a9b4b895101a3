#pragma once

#include <string>
#include <vector>

#include "tests/support/XvfbServer.h"

// Last: Xlib defines macros (None, Bool, Status) that other headers trip over.
#include <X11/Xlib.h>

// A private X server and this process's own Xlib connection to it, for the tests and
// benchmarks that run the real program on a screen of their own.
class XSession {
  public:
    // screen and extraArgs as XvfbServer takes them.
    explicit XSession(const std::string& screen, const std::vector<std::string>& extraArgs = {});
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // True when the server runs and the connection is open.
    bool Running() const { return display_ != nullptr; }
    Display* Get() const { return display_; }
    const std::string& Name() const { return server_.Name(); }

    // The viewable top-level window titled exactly title, or 0.
    Window FindViewable(const std::string& title) const;

    // What a window manager sends when the window's close button is pressed.
    void SendDeleteWindow(Window window) const;

  private:
    XvfbServer server_;
    Display* display_ = nullptr;
};
