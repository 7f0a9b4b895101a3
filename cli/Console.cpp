#include "cli/Console.h"

#include <unistd.h>

#include <cctype>

#include "core/OutsideText.h"

namespace cli {

Console::Console()
    : Console(stdout, stderr, ::isatty(STDERR_FILENO) == 1, ::isatty(STDIN_FILENO) == 1) {}

Console::Console(std::FILE* out, std::FILE* err, bool errIsTerminal, bool inIsTerminal)
    : out_(out), err_(err), errIsTerminal_(errIsTerminal), inIsTerminal_(inIsTerminal) {}

void Console::Out(std::string_view line) {
    if (quiet_)
        return;
    Data(std::string(line) + "\n");
}

void Console::Data(std::string_view text) {
    // Names and comments come from files, relays and look-ups: only the line feeds and tabs
    // this program writes reach the terminal, never a control sequence of theirs.
    const std::string safe = RepairOutsideText(text, "\n\t");
    std::lock_guard lock(mutex_);
    ClearStatusLocked();
    std::fwrite(safe.data(), 1, safe.size(), out_);
    // A reader at the other end of a pipe sees each line when it is found, not at the end.
    std::fflush(out_);
}

void Console::Error(std::string_view message) {
    std::lock_guard lock(mutex_);
    ClearStatusLocked();
    std::fflush(out_);
    const std::string line = "nudgerctl: " + RepairOutsideText(OneLine(message), "\t") + "\n";
    std::fwrite(line.data(), 1, line.size(), err_);
    std::fflush(err_);
}

void Console::Note(std::string_view message) {
    if (!quiet_)
        Error(message);
}

void Console::Status(std::string_view text) {
    if (!errIsTerminal_)
        return;
    std::lock_guard lock(mutex_);
    std::fflush(out_);
    // Carriage return and "erase to end of line": the line is redrawn in place.
    const std::string line = "\r\033[K" + RepairOutsideText(text, "\t");
    std::fwrite(line.data(), 1, line.size(), err_);
    std::fflush(err_);
    statusShown_ = true;
}

void Console::ClearStatus() {
    std::lock_guard lock(mutex_);
    ClearStatusLocked();
}

void Console::ClearStatusLocked() {
    if (!statusShown_)
        return;
    std::fputs("\r\033[K", err_);
    std::fflush(err_);
    statusShown_ = false;
}

bool Console::Ask(std::string_view question) {
    if (!CanAsk())
        return false;
    {
        std::lock_guard lock(mutex_);
        ClearStatusLocked();
        const std::string prompt = RepairOutsideText(OneLine(question), "\t") + " [y/N] ";
        std::fwrite(prompt.data(), 1, prompt.size(), err_);
        std::fflush(err_);
    }
    std::string answer;
    for (int c = std::fgetc(stdin); c != EOF && c != '\n'; c = std::fgetc(stdin))
        answer.push_back(static_cast<char>(c));
    while (!answer.empty() && std::isspace(static_cast<unsigned char>(answer.back())))
        answer.pop_back();
    return answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes" || answer == "YES";
}

std::string OneLine(std::string_view message) {
    std::string line;
    line.reserve(message.size());
    for (std::size_t i = 0; i < message.size(); ++i) {
        const char c = message[i];
        if (c == '\r' || c == '\n') {
            // A CR LF pair is one break.
            if (c == '\r' && i + 1 < message.size() && message[i + 1] == '\n')
                ++i;
            line.push_back(' ');
        } else {
            line.push_back(c);
        }
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

}  // namespace cli
