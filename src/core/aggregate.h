#pragma once

#include "core/var_convert.h"

// An aggregate is a record stored in one var: the array { "AGGREGATE", key, value, key, value, ... }.
// Copies of the var share the array, so a change shows at once in every tree that stores it, with no notification and
// no undo step. A var that holds no array has no entries. Nothing here locks.

namespace zent {

juce::var new_aggregate();

/// The position of the key in the array, or -1.
int aggregate_index_of(const juce::var& aggregate, const juce::Identifier& key);

bool aggregate_has(const juce::var& aggregate, const juce::Identifier& key);

/// Void when the key or its value is missing.
juce::var aggregate_get(const juce::var& aggregate, const juce::Identifier& key);

/// Replaces or appends the entry. A var that holds no array becomes a new aggregate first.
void aggregate_set(juce::var& aggregate, const juce::Identifier& key, juce::var value);

/// A missing key overwrites `out` too: with zero, false or an empty value.
template <typename T>
void aggregate_read(const juce::var& aggregate, T& out, const juce::Identifier& key) {
    out = from_var<T>(aggregate_get(aggregate, key));
}

template <typename T>
void aggregate_write(juce::var& aggregate, const T& value, const juce::Identifier& key) {
    aggregate_set(aggregate, key, to_var(value));
}

} // namespace zent
