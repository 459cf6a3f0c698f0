/*
 * Keeps keyed entries in a flat array, where reads and writes share one linear scan of the odd
 * positions and a write either replaces the value after the key or appends a pair.
 */
#include "core/aggregate.h"

#include "vocabulary/state_ids.h"

namespace zent {

juce::var new_aggregate() {
    return juce::Array<juce::var>{juce::var(ids::AGGREGATE.toString())};
}

int aggregate_index_of(const juce::var& aggregate, const juce::Identifier& key) {
    if (const auto* elements = aggregate.getArray())
        for (int i = 1; i < elements->size(); i += 2)
            if (text_of(elements->getReference(i)) == key.toString())
                return i;
    return -1;
}

bool aggregate_has(const juce::var& aggregate, const juce::Identifier& key) {
    return aggregate_index_of(aggregate, key) >= 0;
}

juce::var aggregate_get(const juce::var& aggregate, const juce::Identifier& key) {
    const int index = aggregate_index_of(aggregate, key);
    // A found index proves that the array exists, and the bounds-checked operator[] gives a void
    // var for a key at the very end.
    return index < 0 ? juce::var() : (*aggregate.getArray())[index + 1];
}

void aggregate_set(juce::var& aggregate, const juce::Identifier& key, juce::var value) {
    if (!aggregate.isArray())
        aggregate = new_aggregate();
    auto& elements = *aggregate.getArray();

    if (const int index = aggregate_index_of(aggregate, key); index >= 0) {
        // For a final key without a value, index + 1 equals the size, and set() then appends.
        elements.set(index + 1, value);
        return;
    }

    // Keys are only found at odd positions, so a missing marker or last value has to be made up first.
    if (elements.size() % 2 == 0)
        elements.add(elements.isEmpty() ? juce::var(ids::AGGREGATE.toString()) : juce::var());
    // The size is odd by now: { marker, a } has become { marker, a, void }, so the new key lands
    // at 3.
    elements.add(key.toString());
    elements.add(std::move(value));
}

} // namespace zent
