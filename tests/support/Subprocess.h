#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// Running helper programs (ip, tshark) from tests and benchmarks.

struct ProcessResult {
    int exitCode = -1;   // -1 when it could not start or did not exit normally
    std::string output;  // standard output and error together
};

// Runs argv[0] (looked up on PATH) with input on its standard input and waits for it.
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& input = {});

// A program running in the background with its standard output and error readable
// separately. The destructor terminates it if it still runs, and reaps it.
class BackgroundProcess {
  public:
    explicit BackgroundProcess(const std::vector<std::string>& argv);
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    // Reads standard error until it contains text; false when the time runs out or the
    // program ends first.
    bool WaitForError(const std::string& text, std::chrono::milliseconds timeout);
    // Waits for the program's end and returns its standard output; -1 exit code when it
    // did not end in time (it is then terminated).
    ProcessResult Finish(std::chrono::milliseconds timeout);
    const std::string& ErrorText() const { return error_; }
    // The process started; programs that exec the next one (ip netns exec, setpriv, env)
    // keep it, so it is also the last program's.
    pid_t Pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string error_;
};
