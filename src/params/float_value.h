#pragma once

#include "core/signal.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

namespace zent {

/// One continuous value that the editor and the engine share: a real value, its position 0..1 along a range, and the
/// signals that announce changes.
///
/// The getters and conversions are lock-free and may be called from any thread. The setters, the gestures and both
/// signals belong to the message thread.
class FloatValue : private juce::AsyncUpdater {
public:
    ~FloatValue() override;

    /// In the unit of range(), and always within it.
    virtual float get_value() const = 0;
    float get_value01() const;
    virtual float get_default_value01() const = 0;

    /// For changes that the user did not make: a value that lives in the tree records no undo step.
    virtual void set_value01(float value01) = 0;

    /// For the user's edits: undoable, and signalled before it returns.
    virtual void set_value01_now(float value01) = 0;

    virtual void begin_gesture();
    virtual void end_gesture();

    const juce::NormalisableRange<float>& range() const { return value_range; }
    float from01(float value01) const;
    float to01(float value) const;

    /// The name of the undo transaction for an edit of this value.
    const juce::String& get_undo_name() const { return undo_name; }

    /// The descriptor's id.
    const juce::String& get_type_id() const { return type_id; }

    /// The key in the parameter registry: a host parameter's id, or the object id of the value's node.
    const juce::String& get_id() const { return id; }

    void set_text_functions(int decimals);

    std::function<juce::String(float)> value_to_text;
    std::function<float(const juce::String&)> text_to_value;

    /// A receiver may hear of one change more than once.
    Signal<float> _on_value01_changed{"FloatValue::_on_value01_changed"};
    Signal<bool> _on_gesture_changed{"FloatValue::_on_gesture_changed"};

protected:
    /// `name` is what the undo history calls the value.
    FloatValue(juce::NormalisableRange<float> range, juce::String id, juce::String type_id, const juce::String& name);

    /// Emits _on_value01_changed on a later turn of the message loop, with the value as it is then.
    void post_change();

private:
    /// One word, so that two readers never pair one's real value with the other's position.
    struct alignas(8) Conversion {
        float value;
        float value01;
    };

    void handleAsyncUpdate() override;

    mutable std::atomic<Conversion> last_conversion;
    const juce::NormalisableRange<float> value_range;
    const juce::String id;
    const juce::String type_id;
    const juce::String undo_name;
};

} // namespace zent
