/*
 * Each member works on the shared State behind the handle, so every copy of one message sees the
 * same flags. Dismiss and Cancel set a flag under the mutex and notify, and WaitDismissed sleeps
 * on the condition variable until either flag is set.
 */
#include "monitor/PendingMessage.h"

#include <utility>

PendingMessage::PendingMessage(std::string text)
    : state_(std::make_shared<State>(std::move(text))) {}

const std::string& PendingMessage::Text() const {
    return state_->text;
}

void PendingMessage::Dismiss() const {
    {
        std::lock_guard lock(state_->mutex);
        state_->dismissed = true;
    }
    state_->changed.notify_all();
}

void PendingMessage::Cancel() const {
    {
        std::lock_guard lock(state_->mutex);
        state_->cancelled = true;
    }
    state_->changed.notify_all();
}

bool PendingMessage::WaitDismissed() const {
    std::unique_lock lock(state_->mutex);
    state_->changed.wait(lock, [this] { return state_->dismissed || state_->cancelled; });
    // When both Dismiss and Cancel have happened, the dismissal decides the result.
    return state_->dismissed;
}

bool PendingMessage::IsDismissed() const {
    std::lock_guard lock(state_->mutex);
    return state_->dismissed;
}
