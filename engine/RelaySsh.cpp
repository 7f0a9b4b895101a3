/*
 * Builds and runs the ssh command that executes nudgerctl words on a relay, and turns a failed run
 * into one short line and a Message. RunOnRelay hands RelaySshCommand to CMD_Capture with the
 * deadline and quiet limit. RelayFailureLine then reads the run's results in a fixed order.
 */
#include "engine/RelaySsh.h"

#include "engine/Texts.h"

namespace engine {
namespace {

// A relay may print anything: a message box gets a line, not a page. The cut keeps whole
// UTF-8 characters.
std::string ShortLine(std::string line) {
    constexpr std::size_t kLongest = 300;
    if (line.size() <= kLongest)
        return line;
    std::size_t cut = kLongest;
    // Steps back over continuation bytes (10xxxxxx) so the cut lands on a character's first byte.
    // With a 2-byte character at bytes 299 and 300, cut becomes 299 and that character is dropped
    // whole.
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
        --cut;
    line.resize(cut);
    return line + "...";
}

}  // namespace

Command RelaySshCommand(const RelayDestination& destination, const RelayTimes& times,
                        const std::vector<std::string>& remoteWords) {
    Command command{"ssh",
                    {"-o", "BatchMode=yes", "-o",
                     "ConnectTimeout=" + std::to_string(times.connectTimeoutSeconds)}};
    if (destination.port) {
        command.arguments.push_back("-p");
        command.arguments.push_back(std::to_string(*destination.port));
    }
    // "--" ends ssh's options even for a destination a check let through by mistake.
    command.arguments.push_back("--");
    command.arguments.push_back(destination.target);
    command.arguments.insert(command.arguments.end(), remoteWords.begin(), remoteWords.end());
    return command;
}

CapturedRun RunOnRelay(const RelayDestination& destination, const RelayTimes& times,
                       const std::vector<std::string>& remoteWords, const OutputLineSink& onLine,
                       const std::function<bool()>& stopRequested,
                       std::chrono::milliseconds quietLimit) {
    CaptureLimits limits;
    limits.deadline = times.deadline;
    limits.quietLimit = quietLimit;
    return CMD_Capture(RelaySshCommand(destination, times, remoteWords), limits, onLine,
                       stopRequested);
}

std::string RelayFailureLine(const CapturedRun& run, const RelayTimes& times) {
    // Checks go from what ended the run to what it printed: not started, timed out, the last
    // standard error line, then the exit status. A timeout wins over any error text.
    if (!run.started)
        return "cannot start ssh (is OpenSSH's client installed?)";
    if (run.timedOut) {
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(times.deadline).count();
        return "no answer within " + std::to_string(seconds) + " s; ssh was stopped";
    }
    if (std::string line = CMD_LastLine(run.error); !line.empty())
        return ShortLine(std::move(line));
    // 127 is the shell's status for a command not found; it is read this way only when standard
    // error said nothing.
    if (run.exitCode == 127)
        return "nudgerctl was not found on the relay";
    return "ssh ended with status " + std::to_string(run.exitCode);
}

Message RelayFailure(const RelayDestination& destination, std::string_view line) {
    return {IDS_FMT_RELAY_FAILED, {destination.Text(), std::string(line)}};
}

}  // namespace engine
