/*
 * Loads a patch file into a tree and decodes single parts of it on request, without setting up the
 * plug-in's state. `read` comes first and replaces the tree; the getters then build fresh records
 * from it at each call, so nothing they return is shared with the extractor. A missing lane record
 * comes back as null, which callers must check.
 */
#include "patches/patch_extractor.h"

#include "core/file_input.h"
#include "lanes/lane_src_resolver.h"
#include "params/lane_params.h"
#include "params/parameter_layout.h"
#include "storage/tree_reader.h"
#include "vocabulary/lane_ids.h"
#include "vocabulary/product.h"
#include "vocabulary/state_ids.h"

namespace zent {
namespace {

// A missing child gives an invalid tree, and looking further in that gives another, so one
// `isValid` on the result covers both steps.
juce::ValueTree find_lane_state(const juce::ValueTree& patch) {
    return patch.getChildWithName(ids::PARTS).getChildWithName(ids::TARVO_LANE_SOURCE_STATE);
}

template <class Record>
std::shared_ptr<Record> read_record(const juce::ValueTree& lane_state, const juce::Identifier& key, int lane) {
    const auto& stored = lane_state[lane_property(key, lane)];
    // Only an array is taken as a record; a property that is missing or of another type gives
    // null.
    return stored.isArray() ? std::make_shared<Record>(record_from_var<Record>(stored)) : nullptr;
}

juce::Colour display_colour(const juce::ValueTree& lane_state, int lane) {
    // Only the description is read, which spares decoding the samples.
    const auto desc = aggregate_get(lane_state[lane_property(ids::TARVO_LANE_SOURCES, lane)], ids::LANE_SRC_DESC);
    auto colour = record_from_var<LaneSrcDesc>(desc).clr;
    // The order matters: the override replaces the source's own colour, and the timbre then tints
    // whichever of the two came out.
    if (const auto override_clr = read_record<OverrideClr>(lane_state, ids::TARVO_OVERRIDE_CLRS, lane))
        colour = override_clr->or_else(colour);
    if (const auto timbre = read_record<TimbreParams>(lane_state, ids::TARVO_LANE_TIMBRE_PARAMS, lane))
        colour = timbre->tint_colour(colour);
    return colour;
}

} // namespace

PatchExtractor::PatchExtractor(std::shared_ptr<LaneSrcResolver> resolver) : resolver(std::move(resolver)) {}

bool PatchExtractor::read(const juce::File& file) {
    const auto fail = [&](const char* reason) {
        error = reason + file.getFullPathName();
        return false;
    };

    // Cleared before the first check, so that a missing or unreadable file does not leave the
    // previous patch's tree behind.
    tree = {};
    if (!file.existsAsFile())
        return fail("File does not exist: ");

    const auto bytes = read_file_bytes(file, MAX_TREE_FILE_BYTES);
    if (!bytes)
        return fail("Could not read file: ");

    tree = read_tree(*bytes);
    if (!tree.isValid())
        return fail("Invalid file format: ");
    // A file can be a valid tree and still not be a patch, so the root type is checked separately.
    if (!tree.hasType(PLUGIN_STATE_TYPE))
        return fail("Wrong file format: ");

    error.clear();
    return true;
}

juce::ValueTree PatchExtractor::lane_state_tree() const {
    return ok() ? find_lane_state(tree) : juce::ValueTree();
}

std::shared_ptr<LaneSrc> PatchExtractor::get_lane_src(int lane) const {
    auto source = read_record<LaneSrc>(lane_state_tree(), ids::TARVO_LANE_SOURCES, lane);
    // The lookup is not part of what `read_record` decodes here, so it is brought up to date
    // before the source is handed out.
    if (source)
        source->org_act.update_lookup();
    return source;
}

std::shared_ptr<LaneSrc> PatchExtractor::get_resolved_lane_src(int lane) const {
    const auto source = get_lane_src(lane);
    return source ? resolver->resolve(source) : nullptr;
}

std::shared_ptr<TimbreParams> PatchExtractor::get_timbre_params(int lane) const {
    return read_record<TimbreParams>(lane_state_tree(), ids::TARVO_LANE_TIMBRE_PARAMS, lane);
}

std::shared_ptr<OverrideClr> PatchExtractor::get_override_clr(int lane) const {
    return read_record<OverrideClr>(lane_state_tree(), ids::TARVO_OVERRIDE_CLRS, lane);
}

// Leaves the lookup as decoded. That is enough for `is_env_homogenized`, which reads a single
// flag; whoever evaluates the envelope goes through `get_activation`.
std::shared_ptr<Activation> PatchExtractor::build_activation(int lane) const {
    return read_record<Activation>(lane_state_tree(), ids::TARVO_LANE_ENVS, lane);
}

std::shared_ptr<Activation> PatchExtractor::get_activation(int lane) const {
    auto env = build_activation(lane);
    if (env)
        env->update_lookup();
    return env;
}

bool PatchExtractor::is_env_homogenized(int lane) const {
    const auto env = build_activation(lane);
    return env && env->is_homogenized;
}

bool PatchExtractor::has_lane_samples() const {
    // Without a lane state the answer is yes, so false means that every lane was looked at and
    // none had samples.
    if (!lane_state_tree().isValid())
        return true;

    for (int lane = 0; lane < NUM_LANES; ++lane)
        if (const auto source = get_lane_src(lane); source && source->has_samples())
            return true;
    return false;
}

// All lanes at once, where the other getters decode one record of one lane. Null when the tree
// holds no lane state.
std::shared_ptr<LaneSrcState> PatchExtractor::get_lane_src_state() const {
    const auto lane_state = find_lane_state(tree);
    if (!lane_state.isValid())
        return nullptr;

    auto state = std::make_shared<LaneSrcState>(lane_src_state_from_vt(lane_state));
    for (const auto& env : state->envs)
        env->update_lookup();
    return state;
}

// Gives one colour per lane, so that the index is the lane, as in `get_lane_gains`.
juce::Array<juce::Colour> PatchExtractor::get_display_data() const {
    const auto lane_state = find_lane_state(tree);
    juce::Array<juce::Colour> colours;
    for (int lane = 0; lane < NUM_LANES; ++lane)
        colours.add(display_colour(lane_state, lane));
    return colours;
}

// When linked, all lanes that are on share one gain; otherwise each has its own. A lane that is
// off counts as 0 either way: with a linked gain of 0.8 and only lane 1 off, the list begins 0.8,
// 0, 0.8 if there are three lanes or more.
juce::Array<float> PatchExtractor::get_lane_gains() const {
    const juce::String setting = "grain_gain";
    const bool linked = get_param(link_switch_id(setting)) > 0.5f;

    juce::Array<float> gains;
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        const bool is_on = get_param(lane_on_id(lane)) >= 0.5f;
        gains.add(is_on ? get_param(linked ? linked_param_id(setting) : lane_param_id(lane, setting)) : 0.0f);
    }
    return gains;
}

float PatchExtractor::get_param(const juce::String& id) const {
    return get_param_value(id, tree);
}

} // namespace zent
