#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/TempDir.h"

// A directory that the ordinary user nobody owns, for running a program as that user the
// way a user meets it: a copy of the program (with a file capability, as setcap gives
// one) and the files it reads and writes there.
class UserSandbox {
  public:
    // Empty when this process can prepare such runs, else a one-line reason to skip.
    static std::string SkipReason();

    UserSandbox();  // throws std::runtime_error with the failing step

    uid_t Uid() const { return uid_; }
    gid_t Gid() const { return gid_; }
    std::string File(const std::string& name) const { return dir_.File(name); }

    // Copies program into the directory under name, with fileCapability set on the copy
    // (for example "cap_net_raw+ep"; empty: none). The copy's path.
    std::string Install(const std::string& program, const std::string& name,
                        const std::string& fileCapability) const;
    // Writes a file the user owns.
    void Write(const std::string& name, const std::string& text) const;

    // The command line that starts a program as the user: nothing inherited from this
    // process's capabilities, or (withAmbientRaw) CAP_NET_RAW handed on as an ambient
    // capability, as a capability-granting wrapper does.
    static std::vector<std::string> AsUser(bool withAmbientRaw);

  private:
    TempDir dir_;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
};
