#pragma once

#include <sys/types.h>

#include <array>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

// Stand-in programs for tests of started commands. The test executable itself stands in:
// a directory put first on PATH holds links named after the programs (ping, net, ...)
// that point to it, and when it starts under such a name it records how it was started
// (arguments, open descriptors, standard streams, session) into a file and exits with the
// code the test chose, before any test code runs.
struct StandInCall {
    std::vector<std::string> argv;               // argv[0] included
    std::vector<int> openDescriptors;            // as the program found them at start
    std::array<std::string, 3> standardStreams;  // targets of descriptors 0, 1, 2
    bool sessionLeader = false;                  // started in a session of its own
    bool hasTerminal = false;                    // could open /dev/tty
    std::string status;                          // its /proc/self/status (capability sets, ids)
    std::string parentStatus;                    // the /proc status of the process that started it
};

// The value after option in each call's arguments ("?" when a call has none), in call order:
// e.g. the -I address of every start of net.
std::vector<std::string> OptionValues(const std::vector<StandInCall>& calls,
                                      const std::string& option);

class StandInPrograms {
  public:
    // Puts links for the names first on PATH for the object's life. Construct it before
    // the test starts other threads: it changes the process environment.
    explicit StandInPrograms(const std::vector<std::string>& names);
    ~StandInPrograms();
    StandInPrograms(const StandInPrograms&) = delete;
    StandInPrograms& operator=(const StandInPrograms&) = delete;

    // The exit code the stand-ins give from now on, and how long they take.
    void SetExitCode(int code);
    void SetDelayMs(int ms);

    // Lets another user (uid, gid) run the stand-ins and record its starts: a test that
    // runs a program as an ordinary user.
    void AllowUser(uid_t uid, gid_t gid);

    // Every start so far, in the order they ended.
    std::vector<StandInCall> Calls() const;

  private:
    TempDir dir_;
    std::vector<std::string> names_;
    std::string oldPath_;
    bool hadPath_ = false;
};
