/*
 * Queues messages from posting threads, makes them current on the message thread and ends their
 * display times by a timer. `posted_lock` guards just the two queues; the texts and `display_ends`
 * have no lock and rely on staying on the message thread.
 */
#include "core/user_message.h"

#include <cmath>

namespace zent {

UserMessage::UserMessage(Clock time_ms) : clock(std::move(time_ms)) {}

// The display times still pending end with the channel: a deferred call that kept the texts alive would outlive the
// message loop at exit.
UserMessage::~UserMessage() {
    cancelPendingUpdate();
    stopTimer();
}

void UserMessage::post(Msg message) {
    // A post on the message thread is queued too, so that it cannot overtake an earlier one from another thread.
    {
        const juce::ScopedLock lock(posted_lock);
        posted.push_back(std::move(message));
    }
    if (juce::MessageManager::existsAndIsCurrentThread())
        handleAsyncUpdate();
    else
        triggerAsyncUpdate();
}

void UserMessage::post_error_for_display(const juce::String& text) {
    {
        const juce::ScopedLock lock(posted_lock);
        awaiting_display.push_back({text, true});
    }
    post_to_new_display();
}

void UserMessage::post_to_new_display() {
    if (!_on_message.is_connected())
        return;

    // Swapped out under the lock and posted after it, so each waiting message leaves the queue
    // once and no handler runs while the lock is held.
    std::vector<Msg> messages;
    {
        const juce::ScopedLock lock(posted_lock);
        messages.swap(awaiting_display);
    }
    for (auto& message : messages)
        post(std::move(message));
}

void UserMessage::handleAsyncUpdate() {
    std::vector<Msg> messages;
    {
        const juce::ScopedLock lock(posted_lock);
        messages.swap(posted);
    }
    // A nonzero result means that a handler destroyed this object, so no member may be touched
    // after it.
    for (const auto& message : messages)
        if (make_current(message) != 0)
            return;
}

int UserMessage::make_current(const Msg& message) {
    const Kind kind = message.is_error ? error : info;
    (kind == error ? error_text : info_text) = message.text;
    display_ends.emplace(clock() + (kind == error ? error_display_ms : info_display_ms), kind);
    // The timer is set before the signal goes out, since a handler may destroy the channel.
    // Information that arrives during an error is stored but not emitted.
    wake_for_next_end();
    return kind == error || error_text.isEmpty() ? _on_message.emit(message) : 0;
}

void UserMessage::end_due_display_times() {
    // With 10000 ms each, errors posted at 0 and 4000 end at 10000 and 14000; the first end
    // already clears the second's text.
    while (!display_ends.empty() && display_ends.begin()->first <= clock()) {
        const Kind kind = display_ends.begin()->second;
        display_ends.erase(display_ends.begin());
        if (expire(kind) != 0)
            return;
    }
    wake_for_next_end();
}

int UserMessage::expire(Kind kind) {
    (kind == error ? error_text : info_text).clear();
    // The end of an error brings up the information that waited behind it, or an empty text that
    // clears the display.
    return error_text.isEmpty() ? _on_message.emit({info_text, false}) : 0;
}

void UserMessage::wake_for_next_end() {
    if (display_ends.empty())
        return stopTimer();
    // Rounded up, as a timer counts whole milliseconds: 0.4 ms left waits 1 ms instead of waking
    // too early. The upper limit keeps the value within an int; a wake before the end just sets
    // the timer again.
    const double wait_ms = std::ceil(display_ends.begin()->first - clock());
    startTimer(static_cast<int>(juce::jlimit(1.0, 1.0e9, wait_ms)));
}

} // namespace zent
