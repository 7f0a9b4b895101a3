/*
 * Starts helper programs with posix_spawnp and reads their output through pipes. RunProcess is
 * one-shot: its input goes through a stdin pipe, standard output and error share one pipe that is
 * read to end of file, then the child is reaped. BackgroundProcess keeps output and error on
 * separate pipes; WaitForError and Finish poll them, collecting standard error into error_ across
 * both calls. Finish and the destructor reap the child, Finish setting pid_ to -1 so it is reaped
 * once. All pipes are O_CLOEXEC, so only the copies duplicated onto 0, 1 and 2 reach the child.
 */
#include "tests/support/Subprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace {

// The pointers point into argv's strings, so the result is usable only while argv lives unchanged;
// exec needs the closing nullptr.
std::vector<char*> Argv(const std::vector<std::string>& argv) {
    std::vector<char*> result;
    for (const std::string& a : argv)
        result.push_back(const_cast<char*>(a.c_str()));
    result.push_back(nullptr);
    return result;
}

// Retries when a signal interrupts the wait; -1 when waiting fails or the child ended by a signal,
// else its exit code.
int WaitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Appends what fd holds now to text; false at end of file.
bool ReadSome(int fd, std::string& text) {
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    return n > 0 || (n < 0 && (errno == EINTR || errno == EAGAIN));
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& input) {
    int in[2];
    int out[2];
    // A failed pipe gives the default result: exit code -1, empty output.
    if (::pipe2(in, O_CLOEXEC) != 0)
        return {};
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    pid_t pid = -1;
    auto args = Argv(argv);
    // posix_spawnp returns an error number instead of setting errno. The parent then closes the
    // child's ends, so out[0] reaches end of file once every holder of the write end has closed
    // it.
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    ProcessResult result;
    if (spawned != 0) {
        ::close(in[1]);
        ::close(out[0]);
        result.output = "cannot start " + argv[0];
        return result;
    }
    // Inputs are short command batches: they fit the pipe, so write first, then read.
    std::size_t written = 0;
    // A failed write stops the loop; closing in[1] then gives the child end of file on its input.
    while (written < input.size()) {
        const ssize_t n = ::write(in[1], input.data() + written, input.size() - written);
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    ::close(in[1]);
    while (ReadSome(out[0], result.output)) {
    }
    ::close(out[0]);
    // Reaped only after output reached end of file.
    result.exitCode = WaitFor(pid);
    return result;
}

BackgroundProcess::BackgroundProcess(const std::vector<std::string>& argv) {
    int out[2];
    int err[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    if (::pipe2(err, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Input is /dev/null, so the program gets end of file at once instead of waiting on the test's
    // own input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    auto args = Argv(argv);
    const int spawned = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    out_ = out[0];
    err_ = err[0];
    if (spawned != 0) {
        // No child, so the destructor has nothing to kill or reap.
        pid_ = -1;
        throw std::runtime_error("cannot start " + argv[0]);
    }
}

// Sends SIGTERM and then waits for the child to end.
BackgroundProcess::~BackgroundProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        WaitFor(pid_);
    }
    if (out_ >= 0)
        ::close(out_);
    if (err_ >= 0)
        ::close(err_);
}

// Text already in error_ from earlier reads returns true at once. A poll timeout or interruption
// just loops back to the deadline check.
bool BackgroundProcess::WaitForError(const std::string& text, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (error_.find(text) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd fds{err_, POLLIN, 0};
        if (::poll(&fds, 1, static_cast<int>(left.count())) <= 0)
            continue;
        if (!ReadSome(err_, error_))
            return false;
    }
    return true;
}

// A negative descriptor in a pollfd is ignored by poll, so a stream at end of file drops out. The
// loop ends when both streams are at end of file or the deadline passes; a stream still open then
// means the program is terminated and reported with -1.
ProcessResult BackgroundProcess::Finish(std::chrono::milliseconds timeout) {
    ProcessResult result;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool outOpen = true;
    bool errOpen = true;
    while (outOpen || errOpen) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd fds[2] = {{outOpen ? out_ : -1, POLLIN, 0}, {errOpen ? err_ : -1, POLLIN, 0}};
        if (::poll(fds, 2, static_cast<int>(left.count())) <= 0)
            continue;
        if (fds[0].revents)
            outOpen = ReadSome(out_, result.output);
        if (fds[1].revents)
            errOpen = ReadSome(err_, error_);
    }
    if (outOpen || errOpen) {
        ::kill(pid_, SIGTERM);
        WaitFor(pid_);
        pid_ = -1;
        result.exitCode = -1;
        return result;
    }
    result.exitCode = WaitFor(pid_);
    pid_ = -1;
    return result;
}
