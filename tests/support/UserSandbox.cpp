/*
 * Prepares runs of programs as the user nobody: a temporary directory handed to that user, copies
 * of programs with optional file capabilities, files the user owns, and the setpriv prefix that
 * drops to the user. SkipReason tells whether this process can do so.
 */
#include "tests/support/UserSandbox.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "tests/support/Subprocess.h"

namespace {

constexpr const char* kUser = "nobody";
constexpr const char* kGroup = "nogroup";

bool OnPath(const std::string& program) {
    // command -v succeeds only when the shell finds the program.
    return RunProcess({"sh", "-c", "command -v " + program}).exitCode == 0;
}

}  // namespace

std::string UserSandbox::SkipReason() {
    // Root is needed to chown to nobody and to run setcap.
    if (::geteuid() != 0)
        return "needs root to run a program as another user";
    if (!::getpwnam(kUser) || !::getgrnam(kGroup))
        return std::string("no user ") + kUser + " or group " + kGroup;
    for (const char* tool : {"setcap", "setpriv", "getpcaps"}) {
        if (!OnPath(tool))
            return std::string(tool) + " is not installed (scripts/deps installs it)";
    }
    return {};
}

UserSandbox::UserSandbox() {
    const passwd* user = ::getpwnam(kUser);
    const group* grp = ::getgrnam(kGroup);
    if (!user || !grp)
        throw std::runtime_error("no user nobody");
    uid_ = user->pw_uid;
    gid_ = grp->gr_gid;
    // The user reaches the directory through the system's temporary directory.
    if (::chmod(dir_.Path().c_str(), 0755) != 0 || ::chown(dir_.Path().c_str(), uid_, gid_) != 0)
        throw std::runtime_error("cannot hand " + dir_.Path() + " to nobody");
}

std::string UserSandbox::Install(const std::string& program, const std::string& name,
                                 const std::string& fileCapability) const {
    const std::string copy = dir_.File(name);
    // copy_file with default options throws when the name already exists, so each name installs
    // once; the copy stays owned by this process's user and 0755 lets nobody run it.
    std::filesystem::copy_file(program, copy);
    if (::chmod(copy.c_str(), 0755) != 0)
        throw std::runtime_error("cannot make " + copy + " executable");
    if (!fileCapability.empty()) {
        const ProcessResult set = RunProcess({"setcap", fileCapability, copy});
        if (set.exitCode != 0)
            throw std::runtime_error("setcap " + fileCapability + " " + copy + ": " + set.output);
    }
    return copy;
}

void UserSandbox::Write(const std::string& name, const std::string& text) const {
    const std::string path = dir_.File(name);
    TempDir::WriteFile(path, text);
    if (::chown(path.c_str(), uid_, gid_) != 0)
        throw std::runtime_error("cannot hand " + path + " to nobody");
}

std::vector<std::string> UserSandbox::AsUser(bool withAmbientRaw) {
    std::vector<std::string> argv = {"setpriv", std::string("--reuid=") + kUser,
                                     std::string("--regid=") + kGroup, "--clear-groups"};
    if (withAmbientRaw) {
        // An ambient capability must also be inheritable, so both sets get net_raw.
        argv.push_back("--inh-caps=+net_raw");
        argv.push_back("--ambient-caps=+net_raw");
    }
    // "--" ends setpriv's options; the caller appends the program and its arguments.
    argv.push_back("--");
    return argv;
}
