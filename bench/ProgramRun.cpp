/*
 * Runs other programs as child processes and measures them. FindOnPath turns a name into an
 * executable path. RunProgram spawns that path without searching PATH, waits, and records wall
 * time, exit code, peak memory and, when asked, the output. Median reduces repeated timings to one
 * figure.
 */
#include "bench/ProgramRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "tests/support/TempDir.h"

extern char** environ;

std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    // The system directories go last so tools kept there are found even when PATH leaves them out.
    std::string dirs = std::string(path ? path : "") + ":/usr/sbin:/sbin";
    std::size_t start = 0;
    while (start < dirs.size()) {
        // find gives npos after the last colon; the min clamps it to the string's end.
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/" + program;
        // end == start means an empty PATH entry, which is skipped.
        if (end > start && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

ProgramRun RunProgram(const std::vector<std::string>& argv, bool capture) {
    ProgramRun run;
    if (argv.empty())
        return run;
    // The directory lives only for this call; the captured files are read before it goes.
    std::optional<TempDir> dir;
    if (capture)
        dir.emplace();
    const std::string outPath = capture ? dir->File("out") : "/dev/null";
    const std::string errPath = capture ? dir->File("err") : "/dev/null";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // Taken before the spawn, so starting the process is part of the time.
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // A failed spawn returns with exitCode -1 and no time.
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    // On Linux ru_maxrss is in kilobytes.
    run.maxRssKb = usage.ru_maxrss;
    run.ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (capture) {
        run.out = TempDir::ReadFile(outPath);
        run.err = TempDir::ReadFile(errPath);
    }
    return run;
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    // Works on its own copy; with an even count it takes the upper middle, e.g. {1,2,3,4} gives 3.
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}
