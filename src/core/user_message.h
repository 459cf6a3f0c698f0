#pragma once

#include "core/signal.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <map>
#include <vector>

namespace zent {

/// One line of information or error for the user. Every post is current for its own display time, which nothing
/// cancels or restarts; its end clears the text of its kind, whichever post set it. Information waits behind a current
/// error, and the end of an information text leaves a current error standing.
///
/// Any thread but the audio thread may post. All else, the signal included, belongs to the message thread.
class UserMessage : private juce::AsyncUpdater, private juce::Timer {
public:
    struct Msg {
        juce::String text; ///< Empty to clear the display.
        bool is_error = false;

        bool operator==(const Msg&) const = default;
    };

    /// A steady time in ms; only its differences count.
    using Clock = std::function<double()>;

    explicit UserMessage(Clock clock = &juce::Time::getMillisecondCounterHiRes);
    ~UserMessage() override;

    void post_info(const juce::String& text) { post({text, false}); }
    void post_error(const juce::String& text) { post({text, true}); }

    /// An error that must not pass while nothing shows the messages, as one found before any editor opens. It is
    /// posted at once while a display is connected to `_on_message`, and else when the next one calls
    /// `post_to_new_display`; either way once. The message thread, or a thread that holds the message manager's lock.
    void post_error_for_display(const juce::String& text);

    /// Called by a display once it is connected. Without one, what waits keeps waiting.
    void post_to_new_display();

    /// Ends the display times that are due by the clock. The channel's own timer calls it, and so may the owner of a
    /// clock that is not the real one.
    void end_due_display_times();

    /// What to show from now on.
    Signal<Msg> _on_message;

    int error_display_ms = 10000;
    int info_display_ms = 10000;

private:
    enum Kind { info, error };

    void post(Msg message);

    /// Both return what `Signal::emit` does: 1 if a handler destroyed the channel.
    int make_current(const Msg& message);
    int expire(Kind kind);

    void handleAsyncUpdate() override;
    void timerCallback() override { end_due_display_times(); }
    void wake_for_next_end();

    Clock clock;
    juce::String info_text;
    juce::String error_text;
    /// By the time they are due; equal times keep the order of their posts.
    std::multimap<double, Kind> display_ends;

    juce::CriticalSection posted_lock;
    std::vector<Msg> posted;
    std::vector<Msg> awaiting_display; ///< Guarded by `posted_lock`.
};

} // namespace zent
