#pragma once

#include <string>
#include <vector>

// How an operation that can fail reports how it went: its outcome, and what to tell the user
// as a string-table id with the texts of its placeholders (%1, %2, ...), never as a sentence.
// Each front end words the message in its language: engine::EnglishMessage for nudgerctl,
// the window's string table by id. It stands where an int code with an out-parameter, a bool
// with a string pointer or an English string beside a flag would.

// A message: a text id (core/base/MessageIds.h, engine/Texts.h, res/StringIds.h) and the
// texts that fill its placeholders.
struct Message {
    int id = 0;  // 0: nothing to say
    std::vector<std::string> args;

    explicit operator bool() const { return id != 0; }
    friend bool operator==(const Message&, const Message&) = default;
};

// Outcome is an enum whose first enumerator (value 0) means the operation did what it was
// asked; the others say what stopped it. A result with a value of its own derives from this.
template <typename Outcome>
struct Result {
    Outcome outcome{};
    Message message;  // why it stopped; none when there is nothing to say

    bool Succeeded() const { return outcome == Outcome{}; }
};
