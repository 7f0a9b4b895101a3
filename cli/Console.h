#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace cli {

// Where nudgerctl talks to its user: results on standard output, one line each; failures
// on standard error, one line each, prefixed with the program name; and, only when
// standard error is a terminal, a status line (progress) that is redrawn in place and
// cleared before any other line is written. Safe to use from several threads. Nothing it
// writes carries a control character it did not put there itself: texts pass through
// RepairOutsideText, keeping only line feeds (in Data and Out) and tabs.
class Console {
  public:
    Console();
    Console(std::FILE* out, std::FILE* err, bool errIsTerminal, bool inIsTerminal);

    void SetQuiet(bool quiet) { quiet_ = quiet; }

    // A result line (not written with --quiet).
    void Out(std::string_view line);
    // Output that must appear even with --quiet (what a command was asked to print).
    void Data(std::string_view text);
    // "nudgerctl: <message>" on standard error; line breaks inside the message become
    // blanks, so every failure takes exactly one line.
    void Error(std::string_view message);
    // The same for a remark that is no failure; not written with --quiet.
    void Note(std::string_view message);

    bool HasStatusLine() const { return errIsTerminal_; }
    void Status(std::string_view text);
    void ClearStatus();

    // Asks a yes/no question on the terminal; false (no) when no terminal asks for it or
    // the answer is anything but yes.
    bool Ask(std::string_view question);
    bool CanAsk() const { return errIsTerminal_ && inIsTerminal_; }

  private:
    void ClearStatusLocked();

    std::mutex mutex_;
    std::FILE* out_;
    std::FILE* err_;
    bool errIsTerminal_;
    bool inIsTerminal_;
    bool quiet_ = false;
    bool statusShown_ = false;
};

// The message as one line: CR and LF become blanks, trailing blanks go.
std::string OneLine(std::string_view message);

}  // namespace cli
