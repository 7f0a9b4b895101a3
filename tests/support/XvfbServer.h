#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A private X server (Xvfb) for one test or benchmark, on a display number the server picks
// itself (-displayfd), reachable only through its local socket. The object waits until the
// server listens there, and stops it when it goes. Plain POSIX: callers that need Xlib open
// their own connection to Name().
class XvfbServer {
  public:
    // screen: the size of screen 0 as Xvfb takes it, e.g. "1280x1024x24"; extraArgs are
    // further server options (e.g. "-br" for a black root window).
    explicit XvfbServer(const std::string& screen, const std::vector<std::string>& extraArgs = {});
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // True once the server has started and accepts connections.
    bool Running() const { return !name_.empty(); }
    // The display name (":<number>"); empty when the server did not start.
    const std::string& Name() const { return name_; }

  private:
    pid_t pid_ = -1;
    std::string name_;
};
