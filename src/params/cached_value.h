#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>
#include <functional>

namespace zent {

/// A copy of a node's "value" that any thread may read without touching the tree. All else is for the message thread.
///
/// The copy is always finite and within the range, whatever the property holds; the property itself is never corrected.
class CachedValue : private juce::ValueTree::Listener {
public:
    /// A node without "value" is given `default_value`, without an undo step. `undo` may be null.
    CachedValue(juce::ValueTree tree, juce::UndoManager* undo, juce::NormalisableRange<float> range,
                float default_value);
    ~CachedValue() override;

    float get() const { return cached.load(std::memory_order_relaxed); }

    /// Setting the value that is already there writes nothing.
    void set(float value);
    void set_without_undo(float value);

    const juce::ValueTree& get_tree() const { return tree; }

    /// Called whenever the property has changed, by whoever's hand.
    std::function<void()> on_change;

private:
    float read() const;
    void write(float value, juce::UndoManager* undo_or_null);
    void valueTreePropertyChanged(juce::ValueTree& changed, const juce::Identifier& property) override;

    juce::ValueTree tree;
    juce::UndoManager* const undo;
    const juce::NormalisableRange<float> range;
    const float default_value;
    std::atomic<float> cached{0.0f};

    JUCE_DECLARE_NON_COPYABLE(CachedValue)
};

} // namespace zent
