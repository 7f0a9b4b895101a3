#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "core/Settings.h"
#include "core/base/AsciiCase.h"
#include "core/base/SystemError.h"

namespace {

constexpr const char* kFallbackName = "nudger.ini";

std::string DirectoryPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool EndsWithExe(const std::string& path) {
    return EndsWithIgnoringAsciiCase(path, ".exe");
}

enum class Beside { Usable, Absent, Unreadable };

// Beside the executable is usable when the file can be read there, or, when it is not
// there yet, when the directory lets it be created. A file that is there but cannot be
// read is worth a word: the user's hosts may be in it.
Beside CheckBesideExecutable(const std::string& path, int& error) {
    // As the read itself will be checked: with the effective ids.
    if (::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) == 0)
        return Beside::Usable;
    error = errno;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0)
        return Beside::Unreadable;
    if (errno != ENOENT) {
        error = errno;
        return Beside::Unreadable;
    }
    const std::string dir = DirectoryPart(path);
    return ::access(dir.empty() ? "." : dir.c_str(), W_OK | X_OK) == 0 ? Beside::Usable
                                                                       : Beside::Absent;
}

// An installed program's directory is shared by every user of the machine: settings kept
// beside it would be one file for all of them, and root could even create it there.
bool UnderSystemPrefix(const std::string& path) {
    return path.starts_with("/usr/") || path.starts_with("/opt/");
}

std::string ConfigHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;  // relative values are to be ignored
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0')
        return std::string(home) + "/.config";
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir)
        return std::string(user->pw_dir) + "/.config";
    return {};
}

}  // namespace

std::string GetExecutablePath() {
    std::string path(256, '\0');
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
        if (n < 0)
            return {};
        if (static_cast<std::size_t>(n) < path.size()) {
            path.resize(static_cast<std::size_t>(n));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::string SettingsPathForExecutable(const std::string& exe) {
    if (exe.size() < 5)
        return kFallbackName;
    if (EndsWithExe(exe))
        return exe.substr(0, exe.size() - 3) + "ini";
    return exe + ".ini";
}

SettingsLocation LocateSettingsFile(const std::string& exe) {
    SettingsLocation location;
    const std::string beside = SettingsPathForExecutable(exe);
    int error = 0;
    const Beside found =
        UnderSystemPrefix(beside) ? Beside::Absent : CheckBesideExecutable(beside, error);
    location.path = beside;
    if (found == Beside::Usable)
        return location;
    const std::string home = ConfigHome();
    if (home.empty())
        return location;
    const std::string dir = home + "/nudger";
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    location.path = dir + "/" + ProgramName(exe) + ".ini";
    if (found == Beside::Unreadable) {
        location.passedOver = beside;
        location.reason = GetSystemErrorText(error);
    }
    return location;
}

std::string ResolveSettingsPath(const std::string& exe) {
    return LocateSettingsFile(exe).path;
}

std::string GetExeDirectory() {
    return GetExeDirectory(GetExecutablePath());
}

std::string GetExeDirectory(const std::string& exe) {
    return DirectoryPart(exe);
}

std::string ProgramName(const std::string& exe) {
    std::string name = exe.substr(exe.rfind('/') + 1);  // npos + 1 is 0: the whole text
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name.empty() ? "nudger" : name;
}
