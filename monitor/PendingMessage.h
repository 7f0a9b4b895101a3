#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

// A message that a worker hands to the window and then waits on until the user has
// dismissed it. The handle is a cheap copy of shared state: the window may keep it in a
// queued event for as long as it likes, even past the worker's end, and dismissing late
// is harmless.
//
// The waiting side also gives up when the message is cancelled, which is how a window
// that closes while the message is still queued gets its worker joined.
class PendingMessage {
  public:
    explicit PendingMessage(std::string text);

    const std::string& Text() const;

    // Called by the window once the user has closed the message box (any thread).
    void Dismiss() const;

    // Ends the wait without a dismissal.
    void Cancel() const;

    // Blocks until Dismiss() or Cancel(); true when dismissed.
    bool WaitDismissed() const;

    bool IsDismissed() const;

  private:
    struct State {
        explicit State(std::string t) : text(std::move(t)) {}
        const std::string text;
        std::mutex mutex;
        std::condition_variable changed;
        bool dismissed = false;
        bool cancelled = false;
    };
    std::shared_ptr<State> state_;
};

// Shows a message to the user and arranges for Dismiss() once it has been closed. It is
// called on the thread that met the failure. On the window thread it may show the box
// modally and dismiss before returning; on a worker thread it must only queue the box for
// the window thread and return, since the worker then waits for the dismissal.
using MessageHandler = std::function<void(const PendingMessage& message)>;
