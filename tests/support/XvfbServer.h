#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A private X server (Xvfb) for one test or benchmark, on a display number no other server
// uses, reachable only through its local sockets. The object waits until the server serves
// clients there, and stops it when it goes. Plain POSIX: callers that need Xlib open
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
    // Starts the server on that display; true once it serves. pid_ stays set when it runs
    // but never served.
    bool Start(int number, const std::string& screen, const std::vector<std::string>& extraArgs);

    pid_t pid_ = -1;
    std::string name_;
};
