#pragma once

#include "core/signal.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>

namespace zent {

class FloatValue;
class ZentUndoManager;

/// A widget's line to one value: it brings the value's changes to the message thread, and writes the user's changes as
/// gestures with an undo step each. Values are in real units. Message thread, though the value may emit on any.
class FloatValueSyncer : public Receiver, private juce::AsyncUpdater {
public:
    /// `undo` may be null.
    FloatValueSyncer(std::shared_ptr<FloatValue> value, ZentUndoManager* undo);

    /// Ends a gesture that is still open.
    ~FloatValueSyncer() override;

    /// One whole gesture.
    void set_value(float real_value);

    void begin_gesture();
    void set_value_in_gesture(float real_value);

    /// Does nothing unless this syncer began a gesture.
    void end_gesture();

    const std::shared_ptr<FloatValue> value;

    /// At once for a change on the message thread. Of several changes on other threads, only the last.
    Signal<float> _on_float_value_changed{"FloatValueSyncer::_on_float_value_changed"};

private:
    void handleAsyncUpdate() override;

    ZentUndoManager* const undo;
    std::atomic<float> latest01{0.0f};
    bool in_gesture = false;
};

} // namespace zent
