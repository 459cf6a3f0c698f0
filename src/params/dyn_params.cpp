/*
 * Decides which parameters an effect or modulation source node has, and creates, finds and repairs
 * the child nodes that hold them. One static table maps a node type to its descriptor ids; new
 * nodes are filled from it, while sync_dyn_params() takes its target set from a default tree
 * instead. A child is recognised by its type and its type id, not by its position. ValueTree is a
 * handle to shared data, so functions that take a tree by value still edit the caller's node.
 */
#include "params/dyn_params.h"

#include "core/tree_helpers.h"
#include "vocabulary/state_ids.h"

#include <vector>

namespace zent {
namespace {

struct ParamSet {
    juce::Identifier node_type;
    juce::StringArray param_ids;
};

std::vector<ParamSet> make_param_sets() {
    // An effect's first three are its slot's mix, switch and level.
    const auto effect = [](const char* mix, const juce::StringArray& own) {
        // The mix id is a parameter because PHASER has its own, phaser_wet, where the other
        // effects share fx_dry_wet.
        juce::StringArray all{mix, "fx_on", "fx_gain_db"};
        all.addArray(own);
        return all;
    };

    const juce::StringArray envelope{"A", "D", "S", "R", "ratio_a", "ratio_dr", "adsr_amt"};
    const juce::StringArray amount_only("amt");

    // Seven ids of its own plus step_0 to step_31 make 39 children for a STEPS node.
    juce::StringArray steps{"rate", "factor", "sync_on", "retrigger", "per_voice", "amt", "n_steps"};
    for (int step = 0; step < NUM_STEP_PARAMS; ++step)
        steps.add(step_param_id(step));

    // clang-format off
    return {
        {ids::REVERB,    effect("fx_dry_wet", {"rev_size", "rev_damp", "rev_width"})},
        {ids::CLOUDS,    effect("fx_dry_wet", {"size", "type", "lush", "early"})},
        {ids::SHIMMER,   effect("fx_dry_wet", {"shimmer_size01", "shimmer_cutoff", "shimmer_reso01", "shimmer_pitch"})},
        {ids::DELAY,     effect("fx_dry_wet", {"fb", "delay_time", "delay_lp", "delay_hp", "delay_pp", "delay_sync"})},
        {ids::PHASER,    effect("phaser_wet", {"phaser_cen_freq", "phaser_lfo_rate", "phaser_lfo_depth", "phaser_fb_amt"})},
        {ids::CHORUS,    effect("fx_dry_wet", {"chorus_depth", "chorus_speed", "chorus_fb", "chorus_nbr"})},

        {ids::MAIN_ADSR, envelope},
        {ids::ADSR,      envelope},
        {ids::LFO,       {"rate", "factor", "sync_on", "bipolar", "retrigger", "cycle", "per_voice", "amt"}},
        {ids::RANDOM,    {"rate", "factor", "sync_on", "bipolar", "pulsed", "per_voice", "rnd_attack", "rnd_release", "amt"}},
        {ids::STEPS,     steps},
        {ids::STRIKE,    amount_only},
        {ids::CC,        amount_only},
        {ids::LIFT,      amount_only},
        {ids::PRESSURE,  amount_only},
        {ids::SLIDE,     amount_only},
        {ids::GLIDE,     amount_only},
        {ids::PB_WHEEL,  amount_only},
    };
    // clang-format on
}

} // namespace

juce::String step_param_id(int step) {
    return "step_" + juce::String(step);
}

const juce::StringArray& dyn_param_ids(const juce::Identifier& node_type) {
    // Built once, on the first call. Both statics live until the program ends, so callers may keep
    // the returned reference.
    static const auto sets = make_param_sets();
    static const juce::StringArray none;
    for (const auto& set : sets)
        if (set.node_type == node_type)
            return set.param_ids;
    return none;
}

juce::ValueTree make_node_with_dyn_params(const juce::Identifier& node_type) {
    auto node = new_tree_with_object_id(node_type);
    for (const auto& name : dyn_param_ids(node_type))
        add_dyn_param(node, name);
    return node;
}

juce::ValueTree make_dyn_param_node(const juce::String& name) {
    return new_tree_with_object_id(ids::DYN_PARAM).setProperty(ids::TYPE_ID, name, nullptr);
}

void add_dyn_param(juce::ValueTree parent, const juce::String& name) {
    parent.appendChild(make_dyn_param_node(name), nullptr);
}

juce::String get_type_id(const juce::ValueTree& tree) {
    // An invalid tree has no properties and so gives an empty string as well, which lets callers
    // skip a check.
    return tree[ids::TYPE_ID].toString();
}

juce::ValueTree find_dyn_param(const juce::ValueTree& owner, const juce::String& name) {
    for (const auto& child : owner)
        if (child.hasType(ids::DYN_PARAM) && get_type_id(child) == name)
            return child;
    return {};
}

juce::String find_dyn_param_object_id(const juce::ValueTree& owner, const juce::String& name) {
    return get_object_id(find_dyn_param(owner, name));
}

juce::StringArray collect_dyn_param_names(const juce::ValueTree& tree) {
    // Stops at a parameter node: its own name is the whole result, and anything below it is not
    // searched. Names found more than once stay in the list more than once.
    if (tree.hasType(ids::DYN_PARAM))
        return juce::StringArray(get_type_id(tree));

    juce::StringArray names;
    for (const auto& child : tree)
        names.addArray(collect_dyn_param_names(child));
    return names;
}

void sync_dyn_params(juce::ValueTree tree, const juce::ValueTree& default_tree) {
    // Starts as every name the node should have. The loop strikes out each name it finds, so what
    // is left at the end has to be added. Only direct children of the tree are looked at, though
    // the default tree is searched at all depths.
    auto missing = collect_dyn_param_names(default_tree);

    // Backwards, so that the last of several with one name is the one that stays.
    for (int index = tree.getNumChildren(); --index >= 0;) {
        auto child = tree.getChild(index);
        if (!child.hasType(ids::DYN_PARAM))
            continue;

        const auto name = get_type_id(child);
        // True for a name the type does not have and also for one already struck out by a later
        // child. With children amt, rate, amt, the last amt and rate are kept and the first amt is
        // removed here. Going backwards also means that a removal shifts only children already
        // visited.
        if (!missing.contains(name)) {
            tree.removeChild(index, nullptr);
            continue;
        }

        missing.removeString(name);
        // The registry skips parameter nodes without an object id, so a kept node must get one. An
        // existing id is left alone because other data may refer to it.
        if (get_object_id(child).isEmpty())
            child.setProperty(ids::OBJECT_ID, juce::Uuid().toString(), nullptr);
    }

    // These go at the end, so a repaired node may list its parameters in another order than a new
    // one.
    for (const auto& name : missing)
        add_dyn_param(tree, name);
}

} // namespace zent
