/*
 * Runs a program with its standard output and error on pipes, reading both through poll until they
 * close, a deadline or quiet limit passes, or a stop is asked. Standard output goes to a line sink
 * through Reader, or is kept as a bounded tail, as standard error always is. Once both pipes
 * close, ReapBy waits for the exit within the remaining limits. Every path that does not return an
 * exit code ends in KillAndReap, so no child is left unreaped.
 */
#include "net/CapturedCommand.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "net/SpawnSetup.h"
#include "net/UniqueFd.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// What is kept of a stream nobody reads line by line: enough for any answer nudgerctl
// gives, never all of a program that floods.
constexpr std::size_t kKeptBytes = 256 * 1024;

// Keeps the last kKeptBytes (262144): at 260000 bytes plus 10000 more, the first 7856 are erased.
void KeepTail(std::string& kept, std::string_view more) {
    kept.append(more);
    if (kept.size() > kKeptBytes)
        kept.erase(0, kept.size() - kKeptBytes);
}

// A child killed by SIGKILL (9) gives 137; a status that is neither exit nor signal gives -1.
int ExitCode(int status) {
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

// Waits for the program's end until the deadline or a stop; nullopt when it has not ended
// by then. The stop test is asked every 100 ms, as while the program writes.
std::optional<int> ReapBy(pid_t child, Clock::time_point deadline,
                          const std::function<bool()>& stopRequested, bool& stopped) {
    // Starting at now makes the first pass ask the stop test at once.
    Clock::time_point nextStopTest = Clock::now();
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            return ExitCode(status);
        // Any wait error other than EINTR, such as ECHILD, is reported as exit code -1.
        if (done < 0 && errno != EINTR)
            return -1;
        const Clock::time_point now = Clock::now();
        if (now >= deadline)
            return std::nullopt;
        if (stopRequested && now >= nextStopTest) {
            if (stopRequested()) {
                stopped = true;
                return std::nullopt;
            }
            nextStopTest = now + std::chrono::milliseconds(100);
        }
        ::usleep(5000);
    }
}

void KillAndReap(pid_t child) {
    // The whole session: ssh may have started a proxy command of its own.
    ::kill(-child, SIGKILL);
    ::kill(child, SIGKILL);
    int status = 0;
    // A blocking wait retried on EINTR, so the killed child is always reaped.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

class Reader {
  public:
    Reader(const OutputLineSink& onLine, CapturedRun& run) : onLine_(onLine), run_(run) {}

    // False when the sink asked to stop.
    bool Output(std::string_view bytes) {
        if (!onLine_) {
            KeepTail(run_.output, bytes);
            return true;
        }
        // pending_ carries a partial line from one read to the next.
        pending_.append(bytes);
        std::size_t start = 0;
        for (std::size_t end; (end = pending_.find('\n', start)) != std::string::npos;
             start = end + 1) {
            if (!onLine_(std::string_view(pending_).substr(start, end - start))) {
                pending_.clear();
                return false;
            }
        }
        pending_.erase(0, start);
        // Only the tail of an endless line is kept, bounding memory as KeepTail does.
        if (pending_.size() > kKeptBytes)
            pending_.erase(0, pending_.size() - kKeptBytes);  // a line without end
        return true;
    }
    // The last line, when the output did not end with a line feed.
    bool Finish() {
        if (!onLine_ || pending_.empty())
            return true;
        // Moving out and then clearing leaves pending_ empty, because a moved-from string's
        // contents are unspecified.
        const std::string last = std::move(pending_);
        pending_.clear();
        return onLine_(last);
    }

  private:
    const OutputLineSink& onLine_;
    CapturedRun& run_;
    std::string pending_;
};

}  // namespace

CapturedRun CMD_Capture(const Command& command, const CaptureLimits& limits,
                        const OutputLineSink& onLine, const std::function<bool()>& stopRequested) {
    CapturedRun run;
    std::optional<std::vector<char*>> argv = SpawnArguments(command);
    int outPipe[2], errPipe[2];
    if (!argv || ::pipe2(outPipe, O_CLOEXEC) != 0)
        return run;
    UniqueFd outRead(outPipe[0]), outWrite(outPipe[1]);
    if (::pipe2(errPipe, O_CLOEXEC) != 0)
        return run;
    UniqueFd errRead(errPipe[0]), errWrite(errPipe[1]);
    SpawnSetup setup;
    if (!setup.Prepare(outWrite.Get(), errWrite.Get()))
        return run;
    pid_t child = 0;
    if (posix_spawnp(&child, command.program.c_str(), setup.Actions(), setup.Attributes(),
                     argv->data(), environ) != 0)
        return run;
    run.started = true;
    // The parent's write ends must close, or the reads would never see end of file after the child
    // exits.
    outWrite.Reset();
    errWrite.Reset();

    Reader reader(onLine, run);
    const Clock::time_point deadline = Clock::now() + limits.deadline;
    Clock::time_point lastLine = Clock::now();
    bool kill = false;
    // Counts the pipes not yet at end of file; the loop ends when both are closed.
    int open = 2;
    while (open > 0 && !kill) {
        const Clock::time_point now = Clock::now();
        // The quiet limit runs from the last read that held a line feed on standard output;
        // standard error never resets it.
        if (now >= deadline ||
            (limits.quietLimit.count() > 0 && now - lastLine >= limits.quietLimit)) {
            run.timedOut = kill = true;
            break;
        }
        if (stopRequested && stopRequested()) {
            run.stopped = kill = true;
            break;
        }
        pollfd fds[2] = {{outRead.Get(), POLLIN, 0}, {errRead.Get(), POLLIN, 0}};
        // The 100 ms poll timeout sets how often the limits and the stop test are checked.
        if (::poll(fds, 2, 100) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            // A closed pipe has a negative descriptor, which poll ignores and leaves with no
            // events.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            // End of file, including hang-up with no data left, closes that stream; other read
            // errors close it too.
            if (n <= 0) {
                (i == 0 ? outRead : errRead).Reset();
                --open;
                continue;
            }
            const std::string_view bytes(buffer, static_cast<std::size_t>(n));
            if (i == 1) {
                KeepTail(run.error, bytes);
            } else {
                if (bytes.find('\n') != std::string_view::npos)
                    lastLine = Clock::now();
                if (!reader.Output(bytes))
                    run.stopped = kill = true;
            }
        }
    }
    // The last unterminated line goes to the sink only on a normal end; a sink refusing it still
    // lets the program be reaped.
    if (!kill && !reader.Finish())
        run.stopped = true;
    if (!kill && open == 0) {
        // Both streams closed: the program is ending, or has left something running (ssh
        // waiting on a stuck relay). The quiet limit and Stop hold while it does.
        Clock::time_point waitEnd = deadline;
        if (limits.quietLimit.count() > 0)
            waitEnd = std::min(waitEnd, lastLine + limits.quietLimit);
        bool stopped = false;
        if (const std::optional<int> exitCode = ReapBy(child, waitEnd, stopRequested, stopped)) {
            run.exitCode = *exitCode;
            return run;
        }
        (stopped ? run.stopped : run.timedOut) = true;
    }
    // Reached when killed, when poll failed, or when the reap ran out; exitCode then stays -1.
    KillAndReap(child);
    return run;
}

std::string CMD_LastLine(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    // For "a\nb \n\n", trailing blanks go first, leaving "a\nb"; the text after the last line feed
    // is "b".
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    const std::size_t start = text.find_last_of('\n');
    std::string_view line = start == std::string_view::npos ? text : text.substr(start + 1);
    while (!line.empty() && blank(line.front()))
        line.remove_prefix(1);
    return std::string(line);
}
