/*
 * Creates value trees, with or without a random object id, and reads that id back as text.
 */
#include "core/tree_helpers.h"

#include "vocabulary/state_ids.h"

namespace zent {

juce::String get_object_id(const juce::ValueTree& tree) {
    return tree.getProperty(ids::OBJECT_ID).toString();
}

juce::ValueTree new_tree_with_object_id(const juce::Identifier& type) {
    juce::ValueTree tree(type);
    // Without an undo manager, no undo step can take the id away again.
    tree.setProperty(ids::OBJECT_ID, juce::Uuid().toString(), nullptr);
    return tree;
}

juce::ValueTree make_tree(const juce::Identifier& type) {
    return juce::ValueTree(type);
}

} // namespace zent
