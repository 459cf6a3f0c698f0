/*
 * Works by recursion, in place: a ValueTree passed by value still refers to the caller's node.
 */
#include "state/object_ids.h"

#include "vocabulary/state_ids.h"

namespace zent {

juce::ValueTree renew_object_ids(juce::ValueTree tree) {
    tree.setProperty(ids::OBJECT_ID, juce::Uuid().toString(), nullptr);
    for (const auto& child : tree)
        renew_object_ids(child);
    return tree;
}

} // namespace zent
