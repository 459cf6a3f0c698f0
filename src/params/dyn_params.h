#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace zent {

// Effects and modulation sources keep their parameters as "DYN_PARAM" children of their own node. Nothing here records
// an undo step. Message thread.

/// The steps of a step sequencer that have a parameter.
inline constexpr int NUM_STEP_PARAMS = 32;

/// "step_7"
juce::String step_param_id(int step);

/// The descriptor ids of an effect or source type, in the order of its children; empty for any other type.
const juce::StringArray& dyn_param_ids(const juce::Identifier& node_type);

/// A node of an effect or source type with its full parameter set, all with fresh object ids and no values yet.
juce::ValueTree make_node_with_dyn_params(const juce::Identifier& node_type);

/// A parameter node for the descriptor id `name`, with a fresh object id.
juce::ValueTree make_dyn_param_node(const juce::String& name);

/// Appends such a node to `parent`.
void add_dyn_param(juce::ValueTree parent, const juce::String& name);

/// The node's "type_id"; empty if it has none.
juce::String get_type_id(const juce::ValueTree& tree);

/// The first direct child of `owner` that is the parameter `name`; invalid if there is none.
juce::ValueTree find_dyn_param(const juce::ValueTree& owner, const juce::String& name);

/// That child's object id; empty if there is none.
juce::String find_dyn_param_object_id(const juce::ValueTree& owner, const juce::String& name);

/// The descriptor ids of the parameters anywhere in `tree`, depth first.
juce::StringArray collect_dyn_param_names(const juce::ValueTree& tree);

/// Gives a stored node exactly the parameters of its type's default node, each with an object id. Those it already has
/// keep their ids and values; of several with one name the last stays.
void sync_dyn_params(juce::ValueTree tree, const juce::ValueTree& default_tree);

} // namespace zent
