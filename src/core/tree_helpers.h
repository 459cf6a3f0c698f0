#pragma once

#include "core/var_convert.h"

#include <juce_data_structures/juce_data_structures.h>

// Object ids and typed properties of value trees. For the thread that owns the tree.

namespace zent {

/// Empty when the tree has no id or is invalid.
juce::String get_object_id(const juce::ValueTree& tree);

/// A new tree whose "object_id" is a random UUID of 32 hexadecimal digits.
juce::ValueTree new_tree_with_object_id(const juce::Identifier& type);

/// A new tree without an object id.
juce::ValueTree make_tree(const juce::Identifier& type);

/// Sets the property with no undo step; does nothing on an invalid tree.
template <typename T>
void vt_write(juce::ValueTree& tree, const T& value, const juce::Identifier& key) {
    if (tree.isValid())
        tree.setProperty(key, to_var(value), nullptr);
}

/// Leaves `out` as it is when the tree lacks the property.
template <typename T>
void vt_read(const juce::ValueTree& tree, const juce::Identifier& key, T& out) {
    if (const auto* value = tree.getPropertyPointer(key))
        out = from_var<T>(*value);
}

/// Zero, false or an empty value when the tree lacks the property.
template <typename T>
T vt_get(const juce::ValueTree& tree, const juce::Identifier& key) {
    return from_var<T>(tree.getProperty(key));
}

} // namespace zent
