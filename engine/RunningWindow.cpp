/*
 * Walks /proc for another process whose settings file, by the window's rule, is the given path.
 * Each numeric entry's executable comes from its exe link. Cheap file-name checks screen it out
 * before the two candidate paths are resolved and compared with the wanted path under the same
 * normalisation, and the first match ends the walk.
 */
#include "engine/RunningWindow.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/Settings.h"

namespace engine {
namespace {

std::string Normalised(const std::string& path) {
    std::error_code error;
    // Resolves links and dot parts of the existing prefix; on error the text is compared as given.
    const std::filesystem::path full = std::filesystem::weakly_canonical(path, error);
    return error ? path : full.string();
}

std::string FileName(const std::string& path) {
    return path.substr(path.rfind('/') + 1);  // npos + 1 is 0: the whole text
}

std::string ExecutableOf(const std::string& pid) {
    std::string path(512, '\0');
    const std::string link = "/proc/" + pid + "/exe";
    const ssize_t n = ::readlink(link.c_str(), path.data(), path.size());
    // A link that fills the whole buffer may be cut short, so it counts as unreadable, as does any
    // process whose link cannot be read. readlink writes no terminator, hence the resize to n.
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size())
        return {};
    path.resize(static_cast<std::size_t>(n));
    // An executable replaced since it started (a rebuild, an upgrade) still names its path.
    constexpr std::string_view kDeleted = " (deleted)";
    if (path.ends_with(kDeleted))
        path.resize(path.size() - kDeleted.size());
    return path;
}

}  // namespace

std::optional<pid_t> FindWindowUsing(const std::string& settingsPath) {
    const std::string wanted = Normalised(settingsPath);
    const std::string wantedName = FileName(wanted);
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return std::nullopt;
    const pid_t self = ::getpid();
    std::optional<pid_t> found;
    while (const dirent* entry = ::readdir(proc)) {
        const std::string pid = entry->d_name;
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // Skips the calling process, so it is never reported as the window using the file.
        if (std::atoi(pid.c_str()) == self)
            continue;
        const std::string exe = ExecutableOf(pid);
        if (exe.empty())
            continue;
        const std::string beside = SettingsPathForExecutable(exe);
        // Only names that can match are worth a look at the file system.
        const bool besideMayMatch = FileName(beside) == wantedName;
        const bool perUserMayMatch = ProgramName(exe) + ".ini" == wantedName;
        if (!besideMayMatch && !perUserMayMatch)
            continue;
        if ((besideMayMatch && Normalised(beside) == wanted) ||
            (perUserMayMatch && Normalised(ResolveSettingsPath(exe)) == wanted)) {
            found = static_cast<pid_t>(std::atoi(pid.c_str()));
            break;
        }
    }
    ::closedir(proc);
    return found;
}

}  // namespace engine
