/*
 * Mirrors a node's "value" in an atomic float. Writes from here limit the value, update the copy
 * and then the property; changes from elsewhere, such as undo, arrive through the listener, which
 * reads the property again.
 */
#include "params/cached_value.h"

#include "params/param_range.h"
#include "vocabulary/state_ids.h"

namespace zent {

CachedValue::CachedValue(juce::ValueTree node, juce::UndoManager* undo_manager, juce::NormalisableRange<float> limits,
                         float default_to_use)
    : tree(std::move(node)), undo(undo_manager), range(std::move(limits)), default_value(default_to_use) {
    if (tree.isValid() && !tree.hasProperty(ids::VALUE))
        tree.setProperty(ids::VALUE, static_cast<double>(default_value), nullptr);

    cached = read();
    tree.addListener(this);
}

CachedValue::~CachedValue() {
    tree.removeListener(this);
}

void CachedValue::set(float value) {
    write(value, undo);
}

void CachedValue::set_without_undo(float value) {
    write(value, nullptr);
}

float CachedValue::read() const {
    return limit_stored_value(tree[ids::VALUE], range, default_value);
}

void CachedValue::write(float value, juce::UndoManager* undo_or_null) {
    const float limited = limit_stored_value(value, range, default_value);
    // The copy changes first, so listeners that the property write calls already read the new
    // value from `get`. In a range up to 1, setting 5 while the copy holds 1 writes nothing.
    // Without a valid node, the copy alone carries the value.
    if (cached.exchange(limited) != limited && tree.isValid())
        tree.setProperty(ids::VALUE, static_cast<double>(limited), undo_or_null);
}

void CachedValue::valueTreePropertyChanged(juce::ValueTree& changed, const juce::Identifier& property) {
    if (property != ids::VALUE || changed != tree)
        return;

    cached = read();
    if (on_change)
        on_change();
}

} // namespace zent
