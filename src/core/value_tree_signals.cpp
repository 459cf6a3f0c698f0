/*
 * Listens to one value tree and passes each JUCE callback on as a signal with the same arguments.
 */
#include "core/value_tree_signals.h"

namespace zent {

// JUCE keeps listeners with the `ValueTree` object itself, so the member is registered, not the
// parameter. An invalid tree is not registered, and giving `_tree` a valid one later starts no
// signals.
ValueTreeSignals::ValueTreeSignals(juce::ValueTree tree) : _tree(std::move(tree)) {
    if (_tree.isValid())
        _tree.addListener(this);
}

ValueTreeSignals::~ValueTreeSignals() {
    _tree.removeListener(this);
}

void ValueTreeSignals::valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& property) {
    // The second signal is skipped when `emit` returns nonzero: a handler has then destroyed this
    // object, and `_tree` is gone.
    if (_on_property_changed.emit(tree, property) == 0 && tree.hasType(_tree.getType()))
        _on_same_type_property_changed.emit(tree, property);
}

void ValueTreeSignals::valueTreeChildAdded(juce::ValueTree& parent, juce::ValueTree& child) {
    _on_child_added.emit(parent, child);
}

void ValueTreeSignals::valueTreeChildRemoved(juce::ValueTree& parent, juce::ValueTree& child, int index) {
    _on_child_removed.emit(parent, child, index);
}

void ValueTreeSignals::valueTreeChildOrderChanged(juce::ValueTree& parent, int old_index, int new_index) {
    _on_child_order_changed.emit(parent, old_index, new_index);
}

void ValueTreeSignals::valueTreeParentChanged(juce::ValueTree& tree) {
    _on_parent_changed.emit(tree);
}

void ValueTreeSignals::valueTreeRedirected(juce::ValueTree& tree) {
    _on_redirected.emit(tree);
}

} // namespace zent
