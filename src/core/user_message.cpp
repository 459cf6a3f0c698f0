#include "core/user_message.h"

namespace zent {

UserMessage::~UserMessage() {
    cancelPendingUpdate();
    stopTimer(info);
    stopTimer(error);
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

void UserMessage::handleAsyncUpdate() {
    std::vector<Msg> messages;
    {
        const juce::ScopedLock lock(posted_lock);
        messages.swap(posted);
    }
    for (const auto& message : messages)
        if (make_current(message) != 0)
            return;
}

int UserMessage::make_current(const Msg& message) {
    if (message.is_error) {
        error_text = message.text;
        startTimer(error, error_display_ms);
    } else {
        info_text = message.text;
        startTimer(info, info_display_ms);
    }
    return message.is_error || error_text.isEmpty() ? _on_message.emit(message) : 0;
}

void UserMessage::expire(Kind kind) {
    stopTimer(kind);
    (kind == error ? error_text : info_text).clear();
    if (error_text.isEmpty())
        _on_message.emit({info_text, false});
}

} // namespace zent
