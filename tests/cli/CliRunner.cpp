/*
 * Runs nudgerctl, or a replacement program, as a child process and collects what it writes before
 * a deadline. The command line can be prefixed with `ip netns exec` and a wrapper. RunCtl feeds
 * standard input and reads standard output and standard error over three pipes with poll.
 * RunCtlOnTerminal puts the child on a pseudo-terminal and can type the input once a prompt
 * appears. Both runners build the command line with FullArgv and end with Reap, which kills the
 * child if the deadline passed. Lines and MagicPayload are text and byte helpers for the tests.
 */
#include "tests/cli/CliRunner.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "core/base/Address.h"
#include "tests/support/TestLan.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Example: ns "n1", wrapper {"setpriv", "--reuid=65534"} and args {"list"} give "ip netns exec n1
// setpriv --reuid=65534 <built nudgerctl> list". An empty program falls back to the built binary.
std::vector<std::string> FullArgv(const CtlRun& run) {
    std::vector<std::string> argv;
    if (!run.ns.empty())
        argv = {"ip", "netns", "exec", run.ns};
    argv.insert(argv.end(), run.wrapper.begin(), run.wrapper.end());
    argv.push_back(run.program.empty() ? NudgerctlPath() : run.program);
    argv.insert(argv.end(), run.args.begin(), run.args.end());
    return argv;
}

// The pointers point into the strings of argv, so argv must outlive the result and must not be
// resized. The final nullptr is the terminator that exec and spawn require.
std::vector<char*> CArgv(std::vector<std::string>& argv) {
    std::vector<char*> result;
    for (std::string& a : argv)
        result.push_back(a.data());
    result.push_back(nullptr);
    return result;
}

// The program's full path, found before a fork: the child of a threaded process may only
// call exec itself.
std::string OnPath(const std::string& program) {
    // A name with a slash is already a path and is used as it is, as execvp would do.
    if (program.find('/') != std::string::npos)
        return program;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/sbin:/usr/bin:/sbin:/bin";
    std::size_t start = 0;
    // Tries each colon-separated directory in order. If none holds an executable, the bare name
    // comes back, execv fails and the child exits with 127.
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return program;
}

// Returns -1 if waitpid fails for any reason other than EINTR, if the child was killed here, or if
// it ended by a signal. Otherwise it returns the child's own exit status.
int Reap(pid_t pid, bool kill) {
    if (kill)
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return !kill && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::string NudgerctlPath() {
    return std::string(NUDGER_BINARY_DIR) + "/ui/nudgerctl";
}

CtlResult RunCtl(const CtlRun& run) {
    int in[2], out[2], err[2];
    // Every pipe end closes on exec, so the child keeps only the dup2 copies on 0, 1 and 2. The
    // other ends cannot hold a pipe open in the child.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::vector<std::string> argv = FullArgv(run);
    std::vector<char*> cargv = CArgv(argv);
    pid_t pid = -1;
    // posix_spawnp searches PATH for cargv[0], for example "ip" or "setpriv". It returns an error
    // number rather than setting errno.
    const int spawned = posix_spawnp(&pid, cargv[0], &actions, nullptr, cargv.data(), environ);
    // After the spawn the parent closes the child's ends, so its reads see end of file once the
    // child has closed its outputs.
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    // When the spawn fails, this default result is returned: exitCode -1 and empty out and err.
    CtlResult result;
    if (spawned != 0) {
        ::close(in[1]);
        ::close(out[0]);
        ::close(err[0]);
        return result;
    }
    // Standard input is written while the output is read, so neither side can block.
    std::size_t written = 0;
    int inFd = in[1];
    // With no input, standard input is closed at once, so a child that reads it sees end of file
    // instead of waiting.
    if (run.input.empty()) {
        ::close(inFd);
        inFd = -1;
    }
    // The deadline is absolute and the time left is recomputed on each pass, so interruptions and
    // partial reads never extend the total timeout.
    const Clock::time_point deadline = Clock::now() + run.timeout;
    // The loop ends once standard output and standard error have both reached end of file, whether
    // or not the input was fully written.
    int open = 2;
    bool late = false;
    while (open > 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // The time left is truncated to milliseconds, so 0.4 ms left counts as 0 and the child is
        // treated as late and killed.
        if (left.count() <= 0) {
            late = true;
            break;
        }
        pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {inFd, POLLOUT, 0}};
        // With no input pipe open, the count of 2 leaves the third entry out. A poll failure other
        // than EINTR ends the loop without setting late, so Reap waits for the child without
        // killing it.
        if (::poll(fds, inFd >= 0 ? 3 : 2, static_cast<int>(left.count())) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            // POLLHUP and POLLERR are read as well, so a closed pipe gives a read of 0 and is
            // closed here.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                (i == 0 ? out[0] : err[0]) = -1;
                // A stream is dropped at end of file or on a read error other than EINTR. Its
                // descriptor is set to -1 so the final cleanup skips it.
                --open;
            }
        }
        if (inFd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = ::write(inFd, run.input.data() + written, run.input.size() - written);
            if (n > 0)
                written += static_cast<std::size_t>(n);
            // A partial write advances written and the rest goes on a later pass. A failed write
            // gives up on the remaining input.
            if (n <= 0 || written == run.input.size()) {
                ::close(inFd);
                inFd = -1;
            }
        }
    }
    // Closes whatever is still open, which happens after a timeout or a poll failure.
    for (int fd : {out[0], err[0], inFd})
        if (fd >= 0)
            ::close(fd);
    result.exitCode = Reap(pid, late);
    return result;
}

CtlResult RunCtlOnTerminal(const CtlRun& run, const std::string& promptText) {
    std::vector<std::string> argv = FullArgv(run);
    // Resolved before forkpty because the child only calls execv, which does not search PATH.
    argv[0] = OnPath(argv[0]);
    std::vector<char*> cargv = CArgv(argv);
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (pid < 0)
        throw std::runtime_error("forkpty");
    // _exit leaves the parent's atexit handlers and buffered output alone in the child.
    if (pid == 0) {
        ::execv(cargv[0], cargv.data());
        ::_exit(127);
    }
    CtlResult result;
    bool typed = run.input.empty();
    // Without a prompt to wait for, the whole input is written before any output is read.
    if (typed == false && promptText.empty()) {
        [[maybe_unused]] const ssize_t n = ::write(master, run.input.data(), run.input.size());
        typed = true;
    }
    const Clock::time_point deadline = Clock::now() + run.timeout;
    bool late = false;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            late = true;
            break;
        }
        pollfd fd{master, POLLIN, 0};
        // The result of poll is only checked for errors; the read below blocks until data or end
        // of file arrives.
        if (::poll(&fd, 1, static_cast<int>(left.count())) < 0 && errno != EINTR)
            break;
        char buffer[4096];
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) {
            if (n < 0 && errno == EINTR)
                continue;
            break;  // EIO once the program has ended and closed the terminal
        }
        result.out.append(buffer, static_cast<std::size_t>(n));
        // The search covers all output so far, so a prompt split across two reads is still found.
        // The input is typed only once.
        if (!typed && result.out.find(promptText) != std::string::npos) {
            [[maybe_unused]] const ssize_t w = ::write(master, run.input.data(), run.input.size());
            typed = true;
        }
    }
    ::close(master);
    // A child that is still running at the deadline is killed and gets exitCode -1.
    result.exitCode = Reap(pid, late);
    return result;
}

// Example: "a\n\nb\n" gives {"a", "", "b"}. A final line feed adds no empty line, and "" gives no
// lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Six bytes of 0xFF followed by the six MAC bytes repeated 16 times, 102 bytes in all.
std::vector<std::uint8_t> MagicPayload(const std::string& macText) {
    MacBytes mac{};
    NET_ParseMacText(macText, mac);
    std::vector<std::uint8_t> payload(6, 0xFF);
    for (int i = 0; i < 16; ++i)
        payload.insert(payload.end(), mac.begin(), mac.end());
    return payload;
}
