#pragma once

#include "core/signal.h"

#include <juce_data_structures/juce_data_structures.h>

namespace zent {

/// The changes of one tree and of all trees below it, as signals. An invalid tree emits nothing. Message thread.
class ValueTreeSignals : private juce::ValueTree::Listener {
public:
    explicit ValueTreeSignals(juce::ValueTree tree);
    ~ValueTreeSignals() override;

    juce::ValueTree _tree;

    Signal<juce::ValueTree&, const juce::Identifier&> _on_property_changed;

    /// Follows `_on_property_changed` when the changed tree is of the watched tree's type.
    Signal<juce::ValueTree&, const juce::Identifier&> _on_same_type_property_changed;

    Signal<juce::ValueTree&, juce::ValueTree&> _on_child_added;        ///< Parent, child.
    Signal<juce::ValueTree&, juce::ValueTree&, int> _on_child_removed; ///< Parent, child, its former index.
    Signal<juce::ValueTree&, int, int> _on_child_order_changed;        ///< Parent, old index, new index.
    Signal<juce::ValueTree&> _on_parent_changed;
    Signal<juce::ValueTree&> _on_redirected;

private:
    void valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded(juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved(juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreeChildOrderChanged(juce::ValueTree& parent, int old_index, int new_index) override;
    void valueTreeParentChanged(juce::ValueTree& tree) override;
    void valueTreeRedirected(juce::ValueTree& tree) override;
};

} // namespace zent
