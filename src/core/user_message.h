#pragma once

#include "core/signal.h"

#include <juce_events/juce_events.h>
#include <vector>

namespace zent {

/// One line of information or error for the user. A text is current for its display time, or until a newer one of its
/// kind; information waits behind a current error.
///
/// Any thread but the audio thread may post. All else, the signal included, belongs to the message thread.
class UserMessage : private juce::AsyncUpdater, private juce::MultiTimer {
public:
    struct Msg {
        juce::String text; ///< Empty to clear the display.
        bool is_error = false;

        bool operator==(const Msg&) const = default;
    };

    ~UserMessage() override;

    void post_info(const juce::String& text) { post({text, false}); }
    void post_error(const juce::String& text) { post({text, true}); }

    /// What to show from now on.
    Signal<Msg> _on_message;

    int error_display_ms = 10000;
    int info_display_ms = 10000;

private:
    enum Kind { info, error };

    void post(Msg message);

    /// Returns what `Signal::emit` does: 1 if a handler destroyed the channel.
    int make_current(const Msg& message);
    void expire(Kind kind);

    void handleAsyncUpdate() override;
    void timerCallback(int kind) override { expire(static_cast<Kind>(kind)); }

    juce::String info_text;
    juce::String error_text;

    juce::CriticalSection posted_lock;
    std::vector<Msg> posted;
};

} // namespace zent
