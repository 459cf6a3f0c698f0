#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace zent {

/// Gives the tree and every node beneath it a fresh "object_id", without undo. Returns the same tree.
juce::ValueTree renew_object_ids(juce::ValueTree tree);

} // namespace zent
