#pragma once

#include <functional>
#include <string>

#include "tests/support/TempDir.h"

// A resolver of the test's own: code run through Run sees hosts (a hosts file's lines) as
// /etc/hosts and an nsswitch.conf that asks files only, on a thread with a mount namespace
// of its own (as `ip netns exec` shows a namespace's files), so that a look-up never
// depends on the machine's files or reaches a real resolver. Needs root (SkipReason).
class OwnHostsFile {
  public:
    explicit OwnHostsFile(const std::string& hosts = "127.0.0.1 localhost\n");

    // Empty where one can be made; otherwise why not.
    static std::string SkipReason();

    // Runs fn on a new thread that sees the files, and waits for it. An exception fn throws
    // is thrown again here.
    void Run(const std::function<void()>& fn) const;

  private:
    TempDir dir_;
};
